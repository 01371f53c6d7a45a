#!/usr/bin/env bash
# The real window on a virtual display, driven as a user drives it: started with the sample
# font as its argument (as a file manager starts it), an output chosen in the real save
# dialog, "Go!"; then the sheet back through the real open and save dialogs. Both files must
# be those the command line writes. Needs Xvfb and xdotool (installed by scripts/test).
# Then the Translate window: a Polish text loaded, filled from DejaVu Sans, accepted, and the
# sheet "Go!" writes has the letters the text needs. Last the glyph editor: A opened, a stroke
# drawn with the mouse, undone and redone, Á made in its empty code of A and the acute of ó
# pasted over it, and the sheet "Go!" writes read back.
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

# The id of the window with this exact title, once it is shown, looked for TRIES times a tenth of
# a second apart (100 unless given); nothing, and false, where it did not show.
shown_window() {
    local id
    for _ in $(seq "${2:-100}"); do
        id="$(xdotool search --onlyvisible --name "$(title_pattern "$1")" 2>/dev/null | head -n 1)" || true
        if [[ -n "$id" ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The same, failing the test where the window did not show.
window_named() {
    shown_window "$1" || fail "no window \"$1\" appeared"
}

# Clicks a point of the main window's client area, given at scale 1.
click_at() {
    xdotool mousemove --window "$main" "$(awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s }')" \
        "$(awk -v v="$2" -v s="$scale" 'BEGIN { printf "%d", v * s }')" click 1
}

# Clicks a point that opens the window of this title, and gives its id: clicked again, as a user
# would, where a loaded machine lost the click while the main window was still taking the file
# that a dialog gave it (opening such a window twice only raises it).
click_opening() {
    local try
    for try in 1 2 3; do
        click_at "$1" "$2"
        shown_window "$3" 30 && return 0
    done
    fail "no window \"$3\" appeared"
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
translate="$(click_opening 270 88 "Translate")"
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

# The glyph editor, opened on A by "Edit...".
xdotool windowfocus --sync "$translate"
xdotool key alt+e
editor="$(window_named "Edit glyph")"
xdotool windowmove "$editor" 340 0
xdotool windowfocus --sync "$editor"
sleep 0.5
# The glyph on the screen, found by the colour of the line's guides (blue): the top guide runs
# across the whole picture on the frame's top edge, one glyph pixel left of the frame (for a
# glyph as tall as the line).
zoom=16
locate_glyph() {
    import -window "$editor" "$work/editor.png"
    read -r left top < <(convert "$work/editor.png" txt:- | awk -F'[,: ]+' '/#3060FF/ {print $1, $2}' |
        sort -n -k2,2 -k1,1 | head -n 1)
    [[ -n "${left:-}" ]] || fail "no glyph in the editor"
}
pixel() { echo $((left + zoom + $1 * zoom + zoom / 2)) $((top + 1 + $2 * zoom + zoom / 2)); }
drag() {
    read -r x0 y0 < <(pixel "$1" "$2")
    read -r x1 y1 < <(pixel "$3" "$4")
    xdotool mousemove --window "$editor" "$x0" "$y0" mousedown 1
    xdotool mousemove --window "$editor" $(((x0 + x1) / 2)) $(((y0 + y1) / 2))
    xdotool mousemove --window "$editor" "$x1" "$y1" mouseup 1
    sleep 0.3
}
code() {
    xdotool key alt+o
    xdotool type --delay 20 "$1"
    xdotool key Return
    sleep 0.3
}
locate_glyph
# Level 5 along the top row, one drag.
xdotool key 5
drag 0 0 5 0
sleep 0.3
xdotool search --name "$(title_pattern "*Vorlith font converter")" >/dev/null || fail "the stroke did not mark the font"
xdotool key ctrl+z
sleep 0.3
xdotool search --name "$(title_pattern "Vorlith font converter")" >/dev/null || fail "undo did not bring the font back"
xdotool key ctrl+y
sleep 0.3
xdotool search --name "$(title_pattern "*Vorlith font converter")" >/dev/null || fail "redo did not draw the stroke again"
# Á (193 in cp1250) of A and the acute of ó (243, filled from the TrueType font): A pasted, the
# acute selected in ó, copied and pasted over A where it stood.
xdotool key ctrl+c
code 193
xdotool key ctrl+v
code 243
locate_glyph
xdotool key s
drag 0 0 6 2
xdotool key ctrl+c
code 193
xdotool key ctrl+shift+v
sleep 0.3
# The main window in front of the editor again, as a click on it brings it.
xdotool windowraise "$main"
sleep 0.3
click_at 290 48
answer_dialog "Select output bitmap file" edited.bmp
click_at 291 110
wait_for_file "$work/edited.bmp"
sleep 0.3
xdotool search --name "$(title_pattern "Vorlith font converter")" >/dev/null || fail "the written font is still marked"
"$cli" "$work/edited.bmp" "$work/edited.aaf"
"$cli" "$work/filled.bmp" "$work/filled.aaf"
"$cli" --preview "$work/a-edited.png" --text A "$work/edited.aaf"
"$cli" --preview "$work/a-filled.png" --text A "$work/filled.aaf"
! cmp -s "$work/a-edited.png" "$work/a-filled.png" || fail "the stroke is not in the written font"
printf 'Á\n' >"$work/acute.txt"
"$cli" --coverage --encoding cp1250 "$work/edited.aaf" "$work/acute.txt" >"$work/acute-coverage.txt" 2>&1 ||
    fail "Á was not made: $(cat "$work/acute-coverage.txt")"
"$cli" --preview "$work/aacute.png" --encoding cp1250 --text Á "$work/edited.aaf"
"$cli" --preview "$work/a.png" --encoding cp1250 --text A "$work/edited.aaf"
! cmp -s "$work/aacute.png" "$work/a.png" || fail "Á is only A"
echo "edited in the glyph editor: a stroke undone and redone, Á made of A and the acute, written"
