#!/usr/bin/env bash
# A glyph copied in one running window and pasted in another, on one virtual display: the
# second gets the exact levels and size, through the program's private clipboard format. The
# copying window stays until the paste is done, as the owner of an X clipboard must.
# Usage: clipboard_between_windows.sh PEER FONT.aaf
set -euo pipefail
peer="$(realpath "$1")" font="$(realpath "$2")"
command -v Xvfb >/dev/null || { echo "no Xvfb: skipped"; exit 77; }
# A build with LeakSanitizer checks each window as it ends, but for the D-Bus library's own.
export LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/xcb-leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

work="$(mktemp -d)"
cleanup() {
    exec 3>&- 2>/dev/null || true
    [[ -n "${copy_pid:-}" ]] && kill "$copy_pid" 2>/dev/null || true
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

for number in $(seq 141 190); do
    if [[ ! -e "/tmp/.X11-unix/X$number" && ! -e "/tmp/.X$number-lock" ]]; then
        display=":$number"
        break
    fi
done
[[ -n "${display:-}" ]] || fail "no free display"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display" QT_QPA_PLATFORM=xcb
for _ in $(seq 100); do
    [[ -e "/tmp/.X11-unix/X${display#:}" ]] && break
    sleep 0.1
done

# Each window reads a font of its own: a font once loaded is left read-only.
cp "$font" "$work/copy.aaf"
cp "$font" "$work/paste.aaf"
mkfifo "$work/input"
"$peer" copy "$work/copy.aaf" 65 <"$work/input" >"$work/copied" &
copy_pid=$!
exec 3>"$work/input"
for _ in $(seq 200); do
    grep -q 'format$' "$work/copied" 2>/dev/null && break
    kill -0 "$copy_pid" 2>/dev/null || fail "the copying window ended: $(cat "$work/copied")"
    sleep 0.1
done
grep -qx 'private format' "$work/copied" || fail "A was not copied: $(cat "$work/copied")"

# Code 1 is empty in the sample font: the glyph comes whole, in its own size.
"$peer" paste "$work/paste.aaf" 1 >"$work/pasted" || fail "the pasting window failed"
kill -0 "$copy_pid" 2>/dev/null || fail "the copying window did not stay"
diff "$work/copied" "$work/pasted" >&2 || fail "the pasted glyph differs from the copied one"
head -n 1 "$work/pasted" | grep -qv '^0 x 0$' || fail "nothing was pasted"

exec 3>&-
wait "$copy_pid" || fail "the copying window did not end when told"
copy_pid=""
echo "clipboard between windows: $(head -n 1 "$work/pasted") glyph, exact levels"
