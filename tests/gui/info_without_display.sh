#!/usr/bin/env bash
# The window program's --help and --version print and exit without a display (help2man runs
# them so while the package is built): no DISPLAY, no WAYLAND_DISPLAY, no platform plugin
# chosen, and the real X platform asked for, which would fail if a window were opened.
# Usage: info_without_display.sh GUI VERSION
set -euo pipefail
gui="$1" version="$2"
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 10 "$gui" "$@"
}
help="$(run --help)" || { echo "FAILED: --help exited with $?"; exit 1; }
[[ "$help" == "Usage: vorlith-fontconv-gui [FILE]"* ]] || { echo "FAILED: --help printed: $help"; exit 1; }
got="$(run --version)" || { echo "FAILED: --version exited with $?"; exit 1; }
[[ "$got" == "vorlith-fontconv-gui $version" ]] || { echo "FAILED: --version printed: $got"; exit 1; }
# And without the option the window does need a display: the check above means something.
if run >/dev/null 2>&1; then
    echo "FAILED: the window started without a display, so the check proves nothing"
    exit 1
fi
echo "--help and --version answered without a display"
