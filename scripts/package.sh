# The Debian package: built by cpack from the build tree, installed on this machine with
# apt-get, tried as a user would and removed again. Sourced by scripts/test, not run.

# dpkg-shlibdeps finds the package's library dependencies; desktop-file-validate checks the entry;
# lintian checks the package as Debian checks its own; help2man makes the manual pages (the
# build does it, scripts/common.sh has it too).
VORLITH_PACKAGE_PACKAGES=(dpkg-dev file desktop-file-utils lintian help2man)

# package_field DEB FIELD
package_field() {
    dpkg-deb --field "$1" "$2"
}

# Every check ends in `|| return 1`: the caller removes the package whatever happens, which
# keeps `set -e` from stopping here.
package_user_checks() {
    local version="$1"
    expect_equal "installed --version" "vorlith-fontconv $version" "$(vorlith-fontconv --version)" || return 1
    local work status=0
    work="$(mktemp -d)"
    cp /usr/share/doc/vorlith-fontconv/examples/vorlith-sample.aaf "$work/sample.aaf" &&
        vorlith-fontconv "$work/sample.aaf" "$work/sheet.bmp" &&
        vorlith-fontconv "$work/sheet.bmp" "$work/back.aaf" &&
        cmp "$work/sample.aaf" "$work/back.aaf" || status=1
    rm -rf "$work"
    [[ $status -eq 0 ]] || fail "the installed converter did not bring the sample font back" || return 1

    local entry=/usr/share/applications/vorlith-fontconv.desktop
    desktop-file-validate "$entry" || fail "desktop-file-validate refused $entry" || return 1
    # The window from the entry's own Exec line, given the sample font as a file manager gives
    # a file for %f: still up after a few seconds means it started.
    local exec_line
    exec_line="$(sed -n 's/^Exec=//p' "$entry")"
    [[ "$exec_line" == *' %f' ]] || fail "the entry's Exec line takes no file: $exec_line" || return 1
    exec_line="${exec_line//%f//usr/share/doc/vorlith-fontconv/examples/vorlith-sample.aaf}"
    status=0
    env -u QT_QPA_PLATFORM xvfb-run -a timeout 5 $exec_line >/dev/null 2>&1 || status=$?
    expect_equal "window started from the desktop entry (124: still running when stopped)" 124 "$status" || return 1
}

# lintian as Debian runs it on its own packages: an error (E:) fails the step; warnings and
# the rest are shown, for the package is clean of them too and should stay so, but a newer
# lintian's new warning is no reason to refuse a package that installs and works.
package_lintian() {
    local deb="$1" report status=0
    log "checking $(basename "$deb") with lintian"
    report="$(lintian --info --fail-on error "$deb" 2>&1)" || status=$?
    # As root lintian warns that it runs as root; that says nothing of the package.
    report="$(printf '%s\n' "$report" | grep -v -e '^running with root privileges is not recommended!$' -e '^$' || true)"
    [[ -z "$report" ]] || printf '%s\n' "$report" >&2
    if [[ $status -ne 0 ]] || grep -q '^E: ' <<<"$report"; then
        fail "lintian found errors in $deb (status $status)"
    fi
}

step_debian_package() {
    log "packing the Debian package"
    (cd "$VORLITH_BUILD_DIR" && cpack -G DEB >/dev/null)
    local version deb depends
    version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$VORLITH_BUILD_DIR/CMakeCache.txt")"
    deb="$VORLITH_BUILD_DIR/vorlith-fontconv_${version}_$(dpkg --print-architecture).deb"
    [[ -f "$deb" ]] || fail "cpack made no $deb"
    expect_equal "package version" "$version" "$(package_field "$deb" Version)"
    depends="$(package_field "$deb" Depends)"
    local needed
    for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libstdc++6 libc6; do
        [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] ||
            fail "the package does not depend on $needed: $depends"
    done
    local listing file
    listing="$(dpkg-deb --contents "$deb")"
    for file in /usr/bin/vorlith-fontconv /usr/bin/vorlith-fontconv-gui \
        /usr/share/applications/vorlith-fontconv.desktop /usr/share/mime/packages/vorlith-fontconv.xml \
        /usr/share/icons/hicolor/scalable/apps/vorlith-fontconv.svg \
        /usr/share/doc/vorlith-fontconv/LICENSE /usr/share/doc/vorlith-fontconv/README.md \
        /usr/share/doc/vorlith-fontconv/examples/vorlith-sample.aaf \
        /usr/share/doc/vorlith-fontconv/changelog.gz /usr/share/doc/vorlith-fontconv/copyright \
        /usr/share/man/man1/vorlith-fontconv.1.gz /usr/share/man/man1/vorlith-fontconv-gui.1.gz; do
        [[ "$listing" == *" .$file"* ]] || fail "the package holds no $file"
    done
    package_lintian "$deb"

    log "installing $deb"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=300 "$deb" >/dev/null
    local status=0
    package_user_checks "$version" || status=1
    log "removing the package again"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q -o DPkg::Lock::Timeout=300 vorlith-fontconv >/dev/null
    return $status
}
