# Shared by scripts/run and scripts/test: installing what is missing and building.
# Sourced, not run.

VORLITH_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VORLITH_BUILD_DIR="${VORLITH_BUILD_DIR:-$VORLITH_ROOT/build}"

# What building and running the window need, on Debian: also FreeType and stb_truetype for
# --fill-from (the tests use DejaVu Sans), stb_image_write for --preview, Unicode's data for
# the letters made of a base letter and marks, and help2man for the manual pages that the
# build makes from the programs' --help; FriBidi for the display order of Hebrew lines.
VORLITH_BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev fonts-liberation fonts-dejavu-core
    libfreetype-dev libstb-dev libfribidi-dev pkgconf unicode-data help2man)
# What the tests add: both compilers, GoogleTest, an X server for the window's tests, the
# image tools that save a sheet again as other programs do (tests/resaved/), and Pillow,
# which also opens the previews with another program's PNG reader.
VORLITH_TEST_PACKAGES=(clang libgtest-dev libgmock-dev googletest xvfb xauth
    imagemagick graphicsmagick netpbm python3 python3-pil xdotool fonts-tlwg-loma-ttf)

log() {
    printf '== %s\n' "$*" >&2
}

fail() {
    echo "FAILED: $*" >&2
    return 1
}

# expect_equal WHAT EXPECTED ACTUAL
expect_equal() {
    if [[ "$2" != "$3" ]]; then
        fail "$1: expected [$2], got [$3]"
    fi
}

as_root() {
    if [[ $(id -u) -eq 0 ]]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "Installing packages needs root: run this script as root or install sudo." >&2
        return 1
    fi
}

# Installs those of the given Debian packages that are not installed yet; does nothing,
# not even apt-get update, when all are there.
install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [[ ${#missing[@]} -eq 0 ]]; then
        return 0
    fi
    if ! command -v apt-get >/dev/null; then
        echo "Missing packages (${missing[*]}) and no apt-get to install them." >&2
        return 1
    fi
    log "installing ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure_build DIR [CMAKE ARGS...]: a Ninja build tree in DIR. A tree left by another
# generator is set up afresh rather than refused.
configure_build() {
    local dir="$1"
    shift
    if [[ -f "$dir/CMakeCache.txt" ]] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
        log "$dir was made by another generator; configuring it afresh"
        rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
    fi
    log "configuring $dir"
    cmake -S "$VORLITH_ROOT" -B "$dir" -G Ninja "$@"
}

# build DIR [TARGETS...]: all targets when none are named.
build() {
    local dir="$1"
    shift
    local targets=()
    local target
    for target in "$@"; do
        targets+=(--target "$target")
    done
    log "building in $dir"
    cmake --build "$dir" "${targets[@]}" -j "$(nproc 2>/dev/null || echo 2)"
}
