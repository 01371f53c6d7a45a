# The Windows window under Wine on a virtual display: its in-process tests, and the real
# program driven with xdotool as a user drives it. Sourced by scripts/windows.sh, not run.

# An X server without a screen, xdotool to type and press keys, ImageMagick's import for
# screenshots.
VORLITH_WINDOW_PACKAGES=(xvfb xauth xdotool imagemagick)
# Seconds to wait for a window, a dialog or a file before giving up.
VORLITH_WINDOW_TIMEOUT="${VORLITH_WINDOW_TIMEOUT:-30}"

# window_display_start: an Xvfb of our own on the first free display; sets VORLITH_XVFB_DISPLAY.
window_display_start() {
    local number
    for number in $(seq 91 130); do
        [[ -e "/tmp/.X11-unix/X$number" || -e "/tmp/.X$number-lock" ]] || break
    done
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    VORLITH_XVFB_PID=$!
    VORLITH_XVFB_DISPLAY=":$number"
    local waited=0
    until DISPLAY="$VORLITH_XVFB_DISPLAY" xdotool getmouselocation >/dev/null 2>&1; do
        ((waited++ < 50)) || fail "Xvfb did not start on $VORLITH_XVFB_DISPLAY" || return 1
        sleep 0.2
    done
    log "virtual display $VORLITH_XVFB_DISPLAY"
}

window_display_stop() {
    if [[ -n "${VORLITH_XVFB_PID:-}" ]]; then
        kill "$VORLITH_XVFB_PID" 2>/dev/null || true
        wait "$VORLITH_XVFB_PID" 2>/dev/null || true
        VORLITH_XVFB_PID=
    fi
}

# Wine on the virtual display. With no window manager there, Wine draws the windows' frames
# itself and does not wait for one to map them.
window_wine_start() {
    wine_start "$VORLITH_XVFB_DISPLAY"
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
}

# window_wine_dpi DPI: the screen's dots per inch for the programs Wine starts from now on.
window_wine_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wineserver --kill >/dev/null 2>&1 || true
    wineserver --wait >/dev/null 2>&1 || true
    VORLITH_WINDOW_DPI="$1"
}

# The title as an xdotool pattern (a regular expression) that matches it whole.
title_pattern() {
    printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g')"
}

# window_screenshot NAME: the whole virtual screen into the check's folder.
window_screenshot() {
    import -window root "$VORLITH_WINDOW_WORK/$1.png" 2>/dev/null || true
}

# window_fail MESSAGE: a screenshot of how the screen was, then the failure.
window_fail() {
    window_screenshot failure
    fail "$1 (screenshot: $VORLITH_WINDOW_WORK/failure.png)"
}

# wait_for_window TITLE: prints the X id of the window showing TITLE once it is there.
wait_for_window() {
    local id
    id="$(timeout "$VORLITH_WINDOW_TIMEOUT" xdotool search --sync --onlyvisible --name "$(title_pattern "$1")" |
        head -n 1)" || true
    [[ -n "$id" ]] || { window_fail "no window \"$1\" within ${VORLITH_WINDOW_TIMEOUT}s"; return 1; }
    printf '%s' "$id"
}

# wait_until_gone TITLE
wait_until_gone() {
    local waited=0
    while xdotool search --onlyvisible --name "$(title_pattern "$1")" >/dev/null 2>&1; do
        ((waited++ < VORLITH_WINDOW_TIMEOUT * 5)) || { window_fail "\"$1\" did not close"; return 1; }
        sleep 0.2
    done
}

# wait_for_file PATH: until PATH exists (outputs are put in place whole, from a temporary file).
wait_for_file() {
    local waited=0
    until [[ -f "$1" ]]; do
        ((waited++ < VORLITH_WINDOW_TIMEOUT * 5)) || { window_fail "$1 was not written"; return 1; }
        sleep 0.2
    done
}

# press KEY...: keys to the window that has the focus, with a moment for the window to act.
press() {
    xdotool key --delay 80 "$@"
    sleep 0.3
}

# choose_file TITLE PATH: in the file dialog TITLE, types PATH into the name field and confirms.
choose_file() {
    local title="$1" path="$2"
    wait_for_window "$title" >/dev/null || return 1
    # The dialog fills its folder list before it takes typing.
    sleep 1
    xdotool type --delay 15 -- "$path"
    press Return
    wait_until_gone "$title"
}

# windows_window_checks EXE CLI SAMPLE: a font to a sheet and the sheet back to a font, in the
# window program EXE through its real dialogs; the sheet must be the command line's (CLI, the
# Windows converter), the font the sample's bytes.
windows_window_checks() {
    local exe="$1" cli="$2" sample="$3"
    VORLITH_WINDOW_WORK="$VORLITH_WINDOWS_DIR/window-check-${VORLITH_WINDOW_DPI:-96}"
    local work="$VORLITH_WINDOW_WORK"
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
    mkdir -p "$work"
    # Copies: the window leaves every font it reads read-only.
    cp "$sample" "$work/sample.aaf"
    cp "$sample" "$work/cli-input.aaf"
    chmod u+w "$work"/*.aaf
    wine "$cli" "$(windows_path "$work/cli-input.aaf")" "$(windows_path "$work/cli-sheet.bmp")" ||
        fail "the command line did not write its sheet" || return 1

    local main
    (cd "$work" && exec wine "$exe" >"$work/window.log" 2>&1) &
    local program=$!
    main="$(wait_for_window "Vorlith font converter")" || return 1
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    sleep 1
    window_screenshot start

    log "the window: the sample font to a sheet"
    # "Input file" has the focus; Tab goes on to "Output file" and "Go!".
    press space
    choose_file "Select input file (bitmap or font)" "$(windows_path "$work/sample.aaf")" || return 1
    press Tab space
    choose_file "Select output bitmap file" "$(windows_path "$work/window-sheet.bmp")" || return 1
    press Tab space
    wait_for_file "$work/window-sheet.bmp" || return 1
    window_screenshot font-to-sheet
    cmp "$work/window-sheet.bmp" "$work/cli-sheet.bmp" ||
        window_fail "the window's sheet differs from the command line's" || return 1

    log "the window: the sheet back to a font"
    # "Go!" keeps the focus after the conversion; back to "Input file".
    press shift+Tab shift+Tab space
    choose_file "Select input file (bitmap or font)" "$(windows_path "$work/window-sheet.bmp")" || return 1
    press Tab space
    choose_file "Select output font file" "$(windows_path "$work/window-font.aaf")" || return 1
    press Tab space
    wait_for_file "$work/window-font.aaf" || return 1
    window_screenshot sheet-to-font
    cmp "$work/window-font.aaf" "$sample" || window_fail "the font did not come back byte for byte" || return 1
    # The window's own picture, for a look (docs/window-windows.png is one such).
    import -window "$main" "$work/window.png" 2>/dev/null || true

    log "the window: the font properties from a click on the status bar"
    # The status bar runs along the bottom of the window, above the frame that Wine draws.
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove --window "$main" $((WIDTH / 2)) $((HEIGHT - 11 * ${VORLITH_WINDOW_DPI:-96} / 96)) click 1
    local properties
    properties="$(wait_for_window "Font properties")" || return 1
    sleep 0.5
    import -window "$properties" "$work/properties.png" 2>/dev/null || true
    # "OK" has the focus; Tab goes on to "Cancel", which leaves the metrics as they were.
    press Tab space
    wait_until_gone "Font properties" || return 1
    windows_translate_checks "$main" "$cli" || return 1
    windows_editor_checks "$main" "$cli" || return 1

    # Closed as a user closes it; the program ends with its window.
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    press alt+F4
    local waited=0
    while kill -0 "$program" 2>/dev/null; do
        ((waited++ < VORLITH_WINDOW_TIMEOUT * 5)) || { window_fail "the program did not end with its window"; return 1; }
        sleep 0.2
    done
    wait "$program" || fail "the window program ended with status $?"
}

# click_client WINDOW X Y: a click at the client pixel X, Y of WINDOW, whose client area is
# CLIENT_WIDTH x CLIENT_HEIGHT (the frame Wine draws itself is what is left of the X window),
# all at 96 dpi and scaled to the screen's.
click_client() {
    local dpi="${VORLITH_WINDOW_DPI:-96}"
    local window="$1" x=$(($2 * dpi / 96)) y=$(($3 * dpi / 96)) width=$(($4 * dpi / 96)) height=$(($5 * dpi / 96))
    local geometry outer_width outer_height
    geometry="$(xdotool getwindowgeometry --shell "$window")"
    outer_width="$(sed -n 's/^WIDTH=//p' <<<"$geometry")"
    outer_height="$(sed -n 's/^HEIGHT=//p' <<<"$geometry")"
    local border=$(((outer_width - width) / 2))
    local top=$((outer_height - height - border))
    xdotool mousemove --window "$window" $((border + x)) $((top + y)) click 1
    sleep 0.5
}

# windows_translate_checks MAIN CLI: the Translate window, opened from the main window's link:
# cp1250 chosen after its label's letter, a Polish text loaded through the real open dialog,
# filled from DejaVu Sans and accepted; then the main window writes the
# font (its input is the sheet read back), which must cover the text.
windows_translate_checks() {
    local main="$1" cli="$2" work="$VORLITH_WINDOW_WORK"
    log "the window: translating a Polish text"
    printf 'Zażółć gęślą jaźń\nŻółw pełznie po łące.\n' >"$work/polski tekst.txt"
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    # The link in Label3's place: client 258, 82 of the 332 x 143 window.
    click_client "$main" 270 88 332 143
    local translate
    translate="$(wait_for_window "Translate")" || return 1
    xdotool windowfocus --sync "$translate" 2>/dev/null || true
    sleep 0.5
    # The code page by its letter; cp1250 is the list's first (Wine's list takes only a first
    # letter typed, not a whole name).
    press alt+c Home
    press alt+l
    choose_file "Select a text in UTF-8" "$(windows_path "$work/polski tekst.txt")" || return 1
    xdotool windowfocus --sync "$translate" 2>/dev/null || true
    sleep 0.5
    press alt+f
    choose_file "Select a TrueType font to fill from" \
        "$(windows_path /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)" || return 1
    xdotool windowfocus --sync "$translate" 2>/dev/null || true
    sleep 0.5
    window_screenshot translate-fill
    press alt+a
    # The Translate window's own picture, for a look (docs/translate-window-windows.png is one
    # such), with the main window moved out of its way for a moment.
    local place
    place="$(xdotool getwindowgeometry --shell "$main")"
    xdotool windowmove "$main" 2000 0
    xdotool windowfocus --sync "$translate" 2>/dev/null || true
    sleep 1
    import -window "$translate" "$work/translate-window.png" 2>/dev/null || true
    window_screenshot translate
    xdotool windowmove "$main" "$(sed -n 's/^X=//p' <<<"$place")" "$(sed -n 's/^Y=//p' <<<"$place")"
    sleep 0.5
    # Closed as a user closes it (it is only hidden), which gives the main window the front.
    xdotool windowfocus --sync "$translate" 2>/dev/null || true
    press alt+F4
    wait_until_gone "Translate" || return 1
    # The main window writes the font with its new glyphs, which must cover the text.
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    # The input is the sheet read back, so Go! writes a font.
    click_client "$main" 290 48 332 143
    choose_file "Select output font file" "$(windows_path "$work/filled.aaf")" || return 1
    click_client "$main" 290 110 332 143
    wait_for_file "$work/filled.aaf" || return 1
    wine "$cli" --coverage --encoding cp1250 "$(windows_path "$work/filled.aaf")" \
        "$(windows_path "$work/polski tekst.txt")" >"$work/coverage.txt" 2>&1 ||
        window_fail "the filled sheet does not cover the text: $(tr -d '\r' <"$work/coverage.txt")" || return 1
}

# windows_editor_checks MAIN CLI: the glyph editor, opened on A by "Edit..." in the Translate
# window: a stroke drawn with the mouse, undone and redone by their keys; Á made in its empty
# code of A and the acute of ó (filled from DejaVu Sans) pasted over it; the font written by
# "Go!" and read back. As the Qt window's end-to-end run does.
windows_editor_checks() {
    local main="$1" cli="$2" work="$VORLITH_WINDOW_WORK"
    log "the window: editing glyphs"
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    click_client "$main" 270 88 332 143
    local translate editor
    translate="$(wait_for_window "Translate")" || return 1
    xdotool windowfocus --sync "$translate" 2>/dev/null || true
    sleep 0.5
    press alt+e
    editor="$(wait_for_window "Edit glyph")" || return 1
    xdotool windowfocus --sync "$editor" 2>/dev/null || true
    sleep 0.5
    # The glyph on the screen, found by the colour of the line's guides (blue): the line's top
    # guide runs across the picture from one glyph pixel left of the frame; the glyph stands
    # on the line's bottom.
    local zoom=16 left top
    locate() {
        import -window "$editor" "$work/editor.png" 2>/dev/null
        read -r left top < <(convert "$work/editor.png" txt:- | awk -F'[,: ]+' '/#3060FF/ {print $1, $2}' |
            sort -n -k2,2 -k1,1 | head -n 1)
        [[ -n "${left:-}" ]] || window_fail "no glyph in the editor"
    }
    pixel() { echo $((left + zoom + $1 * zoom + zoom / 2)) $((top + 1 + $2 * zoom + zoom / 2)); }
    drag() {
        local x0 y0 x1 y1
        read -r x0 y0 < <(pixel "$1" "$2")
        read -r x1 y1 < <(pixel "$3" "$4")
        # A moment between the events, for Wine to pass each on. (The editor is left where it
        # opened: Wine, drawing the frames itself, does not follow a window that X moves.)
        xdotool mousemove --window "$editor" "$x0" "$y0" sleep 0.2 mousedown 1 sleep 0.2
        xdotool mousemove --window "$editor" $(((x0 + x1) / 2)) $(((y0 + y1) / 2)) sleep 0.2
        xdotool mousemove --window "$editor" "$x1" "$y1" sleep 0.2 mouseup 1
        sleep 0.5
    }
    # Another code typed into the editor's field; Enter gives the canvas the keys again.
    code() {
        press alt+o
        xdotool type --delay 30 "$1"
        press Return
    }
    marked() { xdotool search --name "$(title_pattern "*Vorlith font converter")" >/dev/null 2>&1; }
    locate || return 1
    # Across the legs of A, a row of the line that every A has ink and paper in, one drag: the
    # canvas takes the focus and the keys.
    drag 1 9 5 9
    marked || window_fail "the stroke did not mark the font" || return 1
    press ctrl+z
    ! marked || window_fail "undo did not bring the font back" || return 1
    press ctrl+y
    marked || window_fail "redo did not draw the stroke again" || return 1
    window_screenshot editor-stroke
    # Á (193 in cp1250) of A and the acute of ó (243): A pasted, the acute selected in ó, copied
    # and pasted over A where it stood.
    press ctrl+c
    code 193
    press ctrl+v
    code 243
    locate || return 1
    press s
    drag 0 0 6 2
    press ctrl+c
    code 193
    press ctrl+shift+v
    import -window "$editor" "$work/editor-window.png" 2>/dev/null || true

    # Written by the main window: its input is the sheet read back, so "Go!" writes a font.
    xdotool windowraise "$main"
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    click_client "$main" 290 48 332 143
    choose_file "Select output font file" "$(windows_path "$work/edited.aaf")" || return 1
    click_client "$main" 290 110 332 143
    wait_for_file "$work/edited.aaf" || return 1
    sleep 0.5
    ! marked || window_fail "the written font is still marked" || return 1
    in_work() { windows_path "$work/$1"; }
    wine "$cli" --preview "$(in_work a-edited.png)" --text A "$(in_work edited.aaf)" >/dev/null 2>&1
    wine "$cli" --preview "$(in_work a-filled.png)" --text A "$(in_work filled.aaf)" >/dev/null 2>&1
    ! cmp -s "$work/a-edited.png" "$work/a-filled.png" || window_fail "the stroke is not in the written font" ||
        return 1
    printf 'Á\n' >"$work/acute.txt"
    wine "$cli" --coverage --encoding cp1250 "$(in_work edited.aaf)" "$(in_work acute.txt)" >"$work/acute-coverage.txt" 2>&1 ||
        window_fail "Á was not made: $(tr -d '\r' <"$work/acute-coverage.txt")" || return 1
    wine "$cli" --preview "$(in_work aacute.png)" --encoding cp1250 --text Á "$(in_work edited.aaf)" >/dev/null 2>&1
    wine "$cli" --preview "$(in_work a.png)" --encoding cp1250 --text A "$(in_work edited.aaf)" >/dev/null 2>&1
    ! cmp -s "$work/aacute.png" "$work/a.png" || window_fail "Á is only A" || return 1
    xdotool windowfocus --sync "$editor" 2>/dev/null || true
    press alt+F4
    xdotool windowfocus --sync "$translate" 2>/dev/null || true
    press alt+F4
    wait_until_gone "Translate" || return 1
    log "edited in the Win32 glyph editor: a stroke undone and redone, Á made of A and the acute, written"
}
