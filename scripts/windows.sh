# The Windows build under Wine: the cross-built tests, the zip, and the converter from the zip
# as a Windows user runs it. Sourced by scripts/test, not run.

VORLITH_WINDOWS_DIR="${VORLITH_WINDOWS_DIR:-$VORLITH_BUILD_DIR-win}"
source "$VORLITH_ROOT/scripts/windows-window.sh"
# The cross compilers, Wine, unzip for the zip, and what the window's checks need.
VORLITH_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 fonts-wine unzip "${VORLITH_WINDOW_PACKAGES[@]}")

# wine_start [DISPLAY]: a Wine of our own inside the build tree: no questions, quiet, and no
# display unless one is given. The first start sets the prefix up, which takes a while; later
# runs reuse it.
wine_start() {
    export WINEPREFIX="$VORLITH_WINDOWS_DIR/wine-prefix"
    export WINEDEBUG=-all
    # Wine takes the arguments' bytes in the locale's encoding: UTF-8, as the names here are.
    export LC_ALL=C.UTF-8
    # No Mono or Gecko installers to offer: nothing here needs .NET or a browser.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    unset DISPLAY WAYLAND_DISPLAY
    if [[ -n "${1:-}" ]]; then
        export DISPLAY="$1"
    fi
    log "starting Wine in $WINEPREFIX"
    wine wineboot --init >/dev/null 2>&1
    # Wine's own fonts (fonts-wine: Tahoma, which the dialog face "MS Shell Dlg 2" stands for,
    # and Marlett for the caption buttons), in the prefix's font folder where Wine looks for them.
    local fonts="$WINEPREFIX/drive_c/windows/Fonts" font
    if [[ -d "$fonts" ]]; then
        for font in /usr/share/wine/fonts/*.ttf; do
            if [[ -e "$font" && ! -e "$fonts/${font##*/}" ]]; then
                ln -s "$font" "$fonts/${font##*/}"
            fi
        done
    fi
}

wine_stop() {
    wineserver --kill >/dev/null 2>&1 || true
}

# "Z:\..." for a path of this machine, as Wine's drive Z: shows the root folder.
windows_path() {
    local path="$1"
    printf 'Z:%s' "${path//\//\\}"
}

# Whether `attrib` shows the read-only attribute on FILE (in the current folder).
has_read_only_attribute() {
    local line
    line="$(wine cmd /c attrib "$1" | tr -d '\r')"
    # The attribute letters stand in front of the path.
    [[ "${line%%[A-Z]:\\*}" == *R* ]]
}

# windows_user_checks ZIP VERSION LINUX_CONVERTER: unpacks the zip into a folder whose name has
# a space and non-ASCII letters and uses the converter there as a Windows user would.
windows_user_checks() {
    local zip="$1" version="$2" linux="$3"
    local place="$VORLITH_WINDOWS_DIR/user check/Polices de Vorlith été 字"
    rm -rf "$VORLITH_WINDOWS_DIR/user check"
    mkdir -p "$place"
    (cd "$place" && unzip -q "$zip")
    local folder="$place/vorlith-fontconv-$version-win64"
    local file
    for file in vorlith-fontconv.exe vorlith-fontconv-gui.exe README.md LICENSE vorlith-sample.aaf; do
        [[ -f "$folder/$file" ]] || fail "the zip holds no $file"
    done

    (
        set -e
        cd "$folder"
        local exe=./vorlith-fontconv.exe
        expect_equal "--version" "vorlith-fontconv $version" "$(wine "$exe" --version | tr -d '\r')"

        # Both ways, by relative names and by absolute Windows paths with backslashes.
        wine "$exe" vorlith-sample.aaf "sample sheet.bmp"
        wine "$exe" "$(windows_path "$folder/sample sheet.bmp")" "$(windows_path "$folder/sample é.aaf")"
        cmp vorlith-sample.aaf "sample é.aaf" || fail "the font did not come back byte for byte"
        "$linux" vorlith-sample.aaf linux-sheet.bmp
        cmp "sample sheet.bmp" linux-sheet.bmp || fail "the Windows sheet differs from the Linux one"

        # Fonts read or written are left read-only, and a second conversion writes over one.
        has_read_only_attribute vorlith-sample.aaf || fail "attrib shows the sample font writable"
        has_read_only_attribute "sample é.aaf" || fail "attrib shows the written font writable"
        wine "$exe" "sample sheet.bmp" "sample é.aaf"
        cmp vorlith-sample.aaf "sample é.aaf" || fail "the font written over its read-only self differs"

        # An error names the output as typed, in UTF-8 on a pipe, and readable on a console.
        local missing status=0 errors shown
        missing="$(windows_path "$folder/nowhere/ü.bmp")"
        errors="$(wine "$exe" vorlith-sample.aaf "$missing" 2>&1 >/dev/null | tr -d '\r')" || status=$?
        expect_equal "exit status of a refused write" 1 "$status"
        expect_equal "error line" "vorlith-fontconv: $missing: Cannot write the output file!" "${errors%%$'\n'*}"
        # Wine draws its console on a terminal with escape sequences; the name has no space in it.
        shown="$(script -qec "wine $exe vorlith-sample.aaf 'nowhere\\ü.bmp'" /dev/null | tr -d '\r')" || true
        [[ "$shown" == *'nowhere\ü.bmp'* ]] || fail "the console showed: $shown"
        if ls -A | grep -q '\.tmp$'; then
            fail "a temporary file was left behind"
        fi

        fill_from_checks "$exe" "$linux"
    )
}

# fill_from_checks EXE LINUX_CONVERTER, in the unpacked zip's folder: --fill-from draws a few
# Polish letters from DejaVu Sans with stb_truetype, --coverage then finds them, and the glyphs
# are as wide as those the Linux converter draws with FreeType, their levels close.
fill_from_checks() {
    local exe="$1" linux="$2"
    local dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    local codes=0xB9,0x9C,0xBF,0xB3,0xEA,0x9F  # ą ś ż ł ę ź
    local help windows_out linux_out
    help="$(wine "$exe" --help | tr -d '\r')"
    [[ "$help" == *'--fill-from F.ttf    draw glyphs'* ]] || fail "--help does not list --fill-from"
    windows_out="$(wine "$exe" --fill-from "$(windows_path "$dejavu")" --encoding cp1250 --codes "$codes" \
        vorlith-sample.aaf "filled ą.aaf" | tr -d '\r')" || fail "--fill-from failed under Wine"
    linux_out="$("$linux" --fill-from "$dejavu" --encoding cp1250 --codes "$codes" vorlith-sample.aaf linux-filled.aaf)"
    printf 'ąśżłęź\n' >polish.txt
    expect_equal "--coverage after --fill-from" "All 6 characters covered, 6 uses." \
        "$(wine "$exe" --coverage --encoding cp1250 "filled ą.aaf" polish.txt | tr -d '\r')"
    # The first line names the size and the baseline row, the others each glyph's width.
    expect_equal "the fill's first line" "${linux_out%%$'\n'*}" "${windows_out%%$'\n'*}"
    paste <(sed 1d <<<"$windows_out") <(sed 1d <<<"$linux_out") | awk -F'\t' '{
        split($1, w, "  "); split($2, l, "  "); d = w[3] - l[3]
        if (w[2] != l[2] || d > 1 || d < -1) { print "FAILED: widths differ: " $1 " | " $2; bad = 1 }
    } END { exit bad }' >&2 || return 1
    # Sheets of both, compared pixel by pixel (two to a byte, 4 bits each): the palette and
    # the frame are the same, so the differing pixels are levels of the new glyphs.
    "$linux" "filled ą.aaf" windows-filled.bmp
    "$linux" linux-filled.aaf linux-filled.bmp
    local difference
    difference="$({ cmp -l windows-filled.bmp linux-filled.bmp || true; } | awk '
    function octal(text, i, value) {
        for (i = 1; i <= length(text); i++) value = value * 8 + substr(text, i, 1)
        return value
    }
    function pixel(a, b, d) {
        d = a > b ? a - b : b - a
        if (d > 0) n++
        if (d > max) max = d
        sum += d
    }
    {
        a = octal($2); b = octal($3)
        pixel(int(a / 16), int(b / 16)); pixel(a % 16, b % 16)
    } END { printf "%d %d %d", n, max, sum }')"
    local pixels levels sum
    read -r pixels levels sum <<<"$difference"
    log "--fill-from under Wine (stb_truetype) against Linux (FreeType): $pixels pixels differ, by $sum levels in all, by at most $levels"
    (( sum <= 3 * pixels )) || fail "the Windows glyphs differ from the Linux ones by $sum levels in $pixels pixels"
}

# The cross build's configuration; its compile commands also serve clang-tidy.
configure_windows() {
    configure_build "$VORLITH_WINDOWS_DIR" -DCMAKE_TOOLCHAIN_FILE="$VORLITH_ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DVORLITH_GUI=OFF -DVORLITH_TESTS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
}

# The arguments that let clang-tidy read the cross build's sources as MinGW's g++ compiles them:
# its target, and the C++ library's headers, which clang does not find beside a g++ named
# -posix. Windows' own headers it finds for the target itself.
windows_tidy_arguments() {
    local compiler
    compiler="$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$VORLITH_WINDOWS_DIR"/CMakeFiles/*/CMakeCXXCompiler.cmake |
        head -n 1)"
    [[ -n "$compiler" ]] || fail "the cross build in $VORLITH_WINDOWS_DIR names no C++ compiler" || return 1
    printf -- '--extra-arg=--target=%s\n' "$("$compiler" -dumpmachine)"
    echo | "$compiler" -E -x c++ - -v 2>&1 | sed -n '/^#include <...> search starts here:$/,/^End of search list\.$/p' |
        sed -n 's|^ \(/.*/include/c++.*\)$|--extra-arg=-isystem\1|p'
}

step_windows() {
    configure_windows
    build "$VORLITH_WINDOWS_DIR"
    # Only DLLs that come with Windows: no C++ runtime, libgcc or winpthread of MinGW's.
    local dll exe
    for exe in vorlith-fontconv.exe vorlith-fontconv-gui.exe; do
        [[ -f "$VORLITH_WINDOWS_DIR/$exe" ]] || fail "the Windows build made no $exe"
        for dll in $(x86_64-w64-mingw32-objdump -p "$VORLITH_WINDOWS_DIR/$exe" | sed -n 's/^\s*DLL Name: //p'); do
            [[ "${dll,,}" =~ ^(kernel32|msvcrt|user32|advapi32|shell32|ole32|bcrypt|gdi32|comctl32|comdlg32|uxtheme|usp10|api-ms-win-.*)\.dll$ ]] ||
                fail "$exe needs $dll, which Windows does not ship"
        done
    done
    (
        wine_start
        trap wine_stop EXIT
        log "running the Windows tests under Wine"
        # The window's own tests need a display; they run on a virtual one below.
        ctest --test-dir "$VORLITH_WINDOWS_DIR" --output-on-failure --timeout 300 -LE window
        log "packing the Windows zip"
        (cd "$VORLITH_WINDOWS_DIR" && cpack -G ZIP >/dev/null)
        local version
        version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$VORLITH_WINDOWS_DIR/CMakeCache.txt")"
        log "using the converter from the zip under Wine"
        windows_user_checks "$VORLITH_WINDOWS_DIR/vorlith-fontconv-$version-win64.zip" "$version" \
            "$VORLITH_BUILD_DIR/vorlith-fontconv"
    )
    (
        window_display_start
        # The prefix is back at 96 dpi however the checks end, so that a failed run at 144 dpi
        # does not leave the next one's window tests at it.
        trap 'window_wine_dpi 96 || true; wine_stop; window_display_stop' EXIT
        window_wine_start
        log "running the window's tests under Wine on $VORLITH_XVFB_DISPLAY"
        # Here a display that paints nothing is a failure, not a reason to skip.
        VORLITH_WINDOW_TESTS=1 ctest --test-dir "$VORLITH_WINDOWS_DIR" --output-on-failure --timeout 300 -L window
        log "driving the window program as a user"
        windows_window_checks "$VORLITH_WINDOWS_DIR/vorlith-fontconv-gui.exe" \
            "$VORLITH_WINDOWS_DIR/vorlith-fontconv.exe" "$VORLITH_ROOT/samples/vorlith-sample.aaf"
        log "and again at 144 dpi, on the same 1024 x 768 screen"
        window_wine_dpi 144
        windows_window_checks "$VORLITH_WINDOWS_DIR/vorlith-fontconv-gui.exe" \
            "$VORLITH_WINDOWS_DIR/vorlith-fontconv.exe" "$VORLITH_ROOT/samples/vorlith-sample.aaf"
    )
}
