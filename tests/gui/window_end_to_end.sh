#!/usr/bin/env bash
# The real window on a virtual display, driven as a user drives it: started with the sample
# font as its argument (as a file manager starts it), an output chosen in the real save
# dialog, "Go!"; then the sheet back through the real open and save dialogs. Both files must
# be those the command line writes. Needs Xvfb and xdotool (installed by scripts/test).
# Then the Translate window: a Polish text loaded, filled from DejaVu Sans, accepted, and the
# sheet "Go!" writes has the letters the text needs.
# Usage: window_end_to_end.sh GUI CLI SAMPLE.aaf [TRUETYPE.ttf]
# VORLITH_WINDOW_SCALE=1.5 runs the window at that scale (QT_SCALE_FACTOR), on the same
# 1024 x 768 screen; VORLITH_WINDOW_SHOTS=DIR keeps screenshots of the windows there.
set -euo pipefail
gui="$(realpath "$1")" cli="$(realpath "$2")" sample="$(realpath "$3")" truetype="${4:-}"
scale="${VORLITH_WINDOW_SCALE:-1}"
shots="${VORLITH_WINDOW_SHOTS:-}"

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

work="$(mktemp -d)"
display=""
cleanup() {
    [[ -n "${window_pid:-}" ]] && kill "$window_pid" 2>/dev/null || true
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    if [[ -n "$display" ]] && command -v import >/dev/null; then
        DISPLAY="$display" import -window root "${TMPDIR:-/tmp}/vorlith-window-failure.png" 2>/dev/null &&
            echo "the screen is in ${TMPDIR:-/tmp}/vorlith-window-failure.png" >&2
    fi
    exit 1
}

# A display of our own.
for number in $(seq 90 140); do
    if [[ ! -e "/tmp/.X11-unix/X$number" && ! -e "/tmp/.X$number-lock" ]]; then
        display=":$number"
        break
    fi
done
[[ -n "$display" ]] || fail "no free display"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done

# The title as a regular expression that matches it alone.
title_pattern() {
    printf '^%s$' "$(printf '%s' "$1" | sed 's/[][()*.+?^$|\\{}]/\\&/g')"
}

# The id of the window with this exact title, once it is shown.
window_named() {
    local id
    for _ in $(seq 100); do
        id="$(xdotool search --onlyvisible --name "$(title_pattern "$1")" 2>/dev/null | head -n 1)" || true
        if [[ -n "$id" ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "no window \"$1\" appeared"
}

# Clicks a point of the main window's client area, given at scale 1.
click_at() {
    xdotool mousemove --window "$main" "$(awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s }')" \
        "$(awk -v v="$2" -v s="$scale" 'BEGIN { printf "%d", v * s }')" click 1
}

# shot NAME WINDOW: the window's picture into the screenshots' folder, if one was given.
shot() {
    [[ -n "$shots" ]] && command -v import >/dev/null || return 0
    mkdir -p "$shots"
    import -window "$2" "$shots/$1.png" 2>/dev/null || true
}

# Types a file name into the file dialog with this title and confirms it.
answer_dialog() {
    local dialog
    dialog="$(window_named "$1")"
    xdotool windowfocus --sync "$dialog"
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
    # A completion list may take the first Return, as it does for a user.
    local try
    for try in 1 2 3; do
        xdotool key Return
        for _ in $(seq 10); do
            xdotool search --onlyvisible --name "$(title_pattern "$1")" >/dev/null 2>&1 || return 0
            sleep 0.1
        done
    done
    fail "the dialog \"$1\" stayed open"
}

wait_for_file() {
    for _ in $(seq 100); do
        [[ -s "$1" ]] && return 0
        sleep 0.1
    done
    fail "no $1 was written"
}

cp "$sample" "$work/sample.aaf"
"$cli" "$work/sample.aaf" "$work/cli.bmp"

# Started in the work folder, where its dialogs open, so that the user types bare names.
(cd "$work" && exec env -u QT_QPA_PLATFORM QT_SCALE_FACTOR="$scale" "$gui" "$work/sample.aaf") >"$work/gui.log" 2>&1 &
window_pid=$!
main="$(window_named "Vorlith font converter")"
sleep 0.5

# The font from the command line is loaded: "Output file", then "Go!".
click_at 290 48
answer_dialog "Select output bitmap file" window.bmp
click_at 291 110
wait_for_file "$work/window.bmp"
shot window "$main"
sleep 0.3
cmp "$work/cli.bmp" "$work/window.bmp" || fail "the window's sheet differs from the command line's"

# And back: "Input file", "Output file", "Go!".
click_at 290 16
answer_dialog "Select input file (bitmap or font)" window.bmp
click_at 290 48
answer_dialog "Select output font file" back.aaf
click_at 291 110
wait_for_file "$work/back.aaf"
sleep 0.3
cmp "$sample" "$work/back.aaf" || fail "the font did not come back byte for byte"
echo "both ways through the real window and its dialogs"

[[ -n "$truetype" ]] || exit 0
printf 'Zażółć gęślą jaźń\nPchnąć w tę łódź jeża\n' >"$work/polish.txt"
status=0
"$cli" --coverage --encoding cp1250 "$work/sample.aaf" "$work/polish.txt" >/dev/null 2>&1 || status=$?
[[ $status -ne 0 ]] || fail "the sample font already has the Polish letters"

click_at 290 16
answer_dialog "Select input file (bitmap or font)" sample.aaf
# The second text line opens the Translate window; its controls answer to their letters.
click_at 270 88
translate="$(window_named "Translate")"
xdotool windowfocus --sync "$translate"
sleep 0.5
xdotool key alt+c
xdotool type --delay 20 cp1250
xdotool key alt+l
answer_dialog "Select a text in UTF-8" polish.txt
xdotool windowfocus --sync "$translate"
xdotool key alt+f
answer_dialog "Select a TrueType font to fill from" "$truetype"
xdotool windowfocus --sync "$translate"
sleep 0.5
shot translate-fill "$translate"
xdotool key alt+a
sleep 0.5
# Out of the way of the main window, as a user would drag it.
xdotool windowmove "$translate" 0 470
sleep 0.3
click_at 290 48
answer_dialog "Select output bitmap file" filled.bmp
click_at 291 110
wait_for_file "$work/filled.bmp"
sleep 0.3
"$cli" --coverage --encoding cp1250 "$work/filled.bmp" "$work/polish.txt" >"$work/coverage.txt" 2>&1 ||
    fail "the filled sheet still lacks letters: $(cat "$work/coverage.txt")"
echo "filled through the Translate window: $(tail -n 1 "$work/coverage.txt")"
