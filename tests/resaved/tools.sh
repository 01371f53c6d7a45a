# shellcheck shell=bash
# Finding the tools the re-saved sheets need. Sourced, not run.

# A python3 that has Pillow: Debian's own (python3-pil) comes first, since another python3
# earlier on PATH (a pyenv or venv one) does not see Debian's modules.
PythonWithPil() {
    local python
    for python in /usr/bin/python3 python3; do
        if command -v "$python" >/dev/null && "$python" -c 'import PIL' 2>/dev/null; then
            echo "$python"
            return 0
        fi
    done
    return 1
}

# The cheap tools that are missing, by Debian package, one a line; nothing when all are there.
MissingCheapTools() {
    command -v convert >/dev/null && convert -version 2>/dev/null | grep -q ImageMagick || echo imagemagick
    command -v gm >/dev/null || echo graphicsmagick
    command -v bmptopnm >/dev/null && command -v ppmtobmp >/dev/null || echo netpbm
    PythonWithPil >/dev/null || echo python3-pil
}

# MakeEditedSheet CONVERTER SAMPLE DIR: DIR/sheet.bmp, the sheet CONVERTER makes of the font
# SAMPLE, and DIR/edited.bmp, that sheet with one glyph edited (edit_sheet.py).
MakeEditedSheet() {
    local converter="$1" sample="$2" dir="$3" python
    python="$(PythonWithPil || echo python3)"
    "$converter" "$sample" "$dir/sheet.bmp" &&
        "$python" "$(dirname "${BASH_SOURCE[0]}")/edit_sheet.py" "$dir/sheet.bmp" "$dir/edited.bmp"
}
