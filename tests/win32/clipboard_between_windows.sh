#!/usr/bin/env bash
# A glyph copied in one running Win32 window and pasted in another under one Wine: the second
# gets the exact levels and size, through the program's private clipboard format. The copying
# window stays until the paste is done. Run on the virtual display of scripts/windows.sh.
# Usage: clipboard_between_windows.sh WINE PEER.exe FONT.aaf
set -euo pipefail
wine="$1" peer="$(realpath "$2")" font="$(realpath "$3")"

work="$(mktemp -d)"
cleanup() {
    touch "$work/done"
    [[ -n "${copy_pid:-}" ]] && wait "$copy_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}

# Each window reads a font of its own: a font once loaded is left read-only.
cp "$font" "$work/copy.aaf"
cp "$font" "$work/paste.aaf"
"$wine" "$peer" copy "$(windows_path "$work/copy.aaf")" 65 "$(windows_path "$work/done")" >"$work/copied" &
copy_pid=$!
for _ in $(seq 600); do
    grep -q 'format' "$work/copied" 2>/dev/null && break
    kill -0 "$copy_pid" 2>/dev/null || fail "the copying window ended: $(cat "$work/copied")"
    sleep 0.1
done
tr -d '\r' <"$work/copied" >"$work/copied.txt"
grep -qx 'private format' "$work/copied.txt" || fail "A was not copied: $(cat "$work/copied.txt")"

# Code 1 is empty in the sample font: the glyph comes whole, in its own size.
"$wine" "$peer" paste "$(windows_path "$work/paste.aaf")" 1 >"$work/pasted" || fail "the pasting window failed"
kill -0 "$copy_pid" 2>/dev/null || fail "the copying window did not stay"
tr -d '\r' <"$work/pasted" >"$work/pasted.txt"
diff "$work/copied.txt" "$work/pasted.txt" >&2 || fail "the pasted glyph differs from the copied one"
head -n 1 "$work/pasted.txt" | grep -qv '^0 x 0$' || fail "nothing was pasted"

touch "$work/done"
wait "$copy_pid" || fail "the copying window did not end when told"
copy_pid=""
echo "clipboard between Win32 windows: $(head -n 1 "$work/pasted.txt") glyph, exact levels"
