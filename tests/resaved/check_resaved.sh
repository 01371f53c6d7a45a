#!/usr/bin/env bash
# Converts back a sheet that real programs saved again, through the real command line:
#
#   check_resaved.sh CONVERTER SAMPLE_AAF
#
# Makes a sheet of SAMPLE_AAF, edits one glyph in it (edit_sheet.py) and converts the edited
# sheet back: that font is the expected one. Then each program's copy of the edited sheet
# (made now by resave.sh cheap, or kept under tests/data/resaved/) must give that very font:
#   proper  passes the sheet header test: converts with nothing on standard error;
#   index   its palette still holds the sheet's 12 entries in order: converts with one note;
#   colour  its palette was reordered or is gone: refused without metrics, with a hint to
#           --metrics-from and no output; with --metrics-from the expected font, one note.
# Each copy's form is checked too, so that a row tests what the table says it does.
# Prints a line per file and exits 1 when any fails, 77 (skipped) when a cheap tool is missing.
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source-path=SCRIPTDIR
source "$here/tools.sh"
if [[ $# -ne 2 ]]; then
    echo "usage: check_resaved.sh CONVERTER SAMPLE_AAF" >&2
    exit 2
fi
converter="$(realpath "$1")"
sample="$(realpath "$2")"
kept="$here/../data/resaved"

missing="$(MissingCheapTools)"
if [[ -n $missing ]]; then
    echo "SKIP: needs the Debian packages ${missing//$'\n'/ } (scripts/test installs them)"
    exit 77
fi
python="$(PythonWithPil)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Where the glyph 'A' got an off colour in the refusal row, inside its frame.
offX=187
offY=122

# name | where from | how read | its form, as bmpform.py prints it
ROWS="
edited                       | made | proper | 640x480 4-bit header=40 none bottom-up palette=12 used=12 fourth=00 order=kept
gimp-export                  | kept | proper | 640x480 4-bit header=124 none bottom-up palette=12 used=12 fourth=00 order=kept
gimp-rle                     | kept | index  | 640x480 4-bit header=124 rle4 bottom-up palette=12 used=12 fourth=00 order=kept
gimp-rle-no-colour-space     | kept | index  | 640x480 4-bit header=40 rle4 bottom-up palette=12 used=12 fourth=00 order=kept
imagemagick-plain            | made | index  | 640x480 4-bit header=124 none bottom-up palette=16 used=16 fourth=00 order=kept
imagemagick-bmp3             | made | index  | 640x480 4-bit header=40 none bottom-up palette=16 used=16 fourth=00 order=kept
imagemagick-bmp2             | made | index  | 640x480 4-bit header=12 none bottom-up palette=16 used=0 fourth=none order=kept
imagemagick-rle              | made | index  | 640x480 8-bit header=124 rle8 bottom-up palette=256 used=256 fourth=00 order=kept
graphicsmagick-plain         | made | index  | 640x480 4-bit header=40 none bottom-up palette=16 used=16 fourth=00 order=kept
pillow-save                  | made | index  | 640x480 8-bit header=40 none bottom-up palette=12 used=12 fourth=00 order=kept
pygame                       | kept | index  | 640x480 8-bit header=40 none bottom-up palette=12 used=12 fourth=FF order=kept
ffmpeg                       | kept | index  | 640x480 8-bit header=40 none bottom-up palette=256 used=0 fourth=00 order=kept
gimp-rgb                     | kept | colour | 640x480 24-bit header=124 none bottom-up palette=none
gimp-rgba                    | kept | colour | 640x480 32-bit header=124 bitfields bottom-up masks=FF0000/FF00/FF/FF000000 palette=none
gimp-rgba-no-colour-space    | kept | colour | 640x480 32-bit header=56 bitfields bottom-up masks=FF0000/FF00/FF/FF000000 palette=none
gimp-indexed-optimum         | kept | colour | 640x480 4-bit header=124 none bottom-up palette=11 used=11 fourth=00 order=first-11-kept
imagemagick-truecolor        | made | colour | 640x480 24-bit header=124 none bottom-up palette=none
imagemagick-alpha            | made | colour | 640x480 32-bit header=124 bitfields bottom-up masks=FF0000/FF00/FF/FF000000 palette=none
imagemagick-via-png          | made | colour | 640x480 4-bit header=124 none bottom-up palette=16 used=16 fourth=00 order=other
graphicsmagick-truecolor     | made | colour | 640x480 24-bit header=40 none bottom-up palette=none
pillow-rgb                   | made | colour | 640x480 24-bit header=40 none bottom-up palette=none
pillow-rgba                  | made | colour | 640x480 32-bit header=40 none bottom-up palette=none
netpbm-default               | made | colour | 640x480 4-bit header=40 none bottom-up palette=16 used=0 fourth=00 order=other
netpbm-8bit                  | made | colour | 640x480 8-bit header=40 none bottom-up palette=256 used=0 fourth=00 order=other
netpbm-24bit                 | made | colour | 640x480 24-bit header=40 none bottom-up palette=none
netpbm-os2                   | made | colour | 640x480 4-bit header=12 none bottom-up palette=16 used=0 fourth=none order=other
"

passed=0
failed=0
Pass() {
    echo "PASS $1: $2"
    passed=$((passed + 1))
}
Fail() {
    echo "FAIL $1: $2"
    failed=$((failed + 1))
}

# Convert NAME BMP [OPTIONS...]: runs the converter on BMP into a folder of its own, leaving
# $status, $err (standard error) and $out (the output's path).
Convert() {
    local name="$1" bmp="$2"
    shift 2
    local folder="$work/out/$name"
    rm -rf "$folder"
    mkdir -p "$folder"
    out="$folder/out.aaf"
    err="$("$converter" "$@" "$bmp" "$out" 2>&1 >/dev/null)"
    status=$?
}

# Why the last conversion is not a success with one note line for BMP, or nothing.
NotOneNote() {
    local bmp="$1"
    if [[ $status -ne 0 ]]; then
        echo "exit $status, expected 0; stderr: $(OneLine "$err")"
    elif [[ $(printf '%s\n' "$err" | wc -l) -ne 1 || "$err" != "vorlith-fontconv: $bmp: note: "?* ]]; then
        echo "expected one line 'vorlith-fontconv: $bmp: note: ...' on stderr, got: $(OneLine "$err")"
    elif ! cmp -s "$out" "$work/expected.aaf"; then
        echo "the font differs from the edited sheet's"
    fi
}

# Why the last conversion is not a refusal that leaves nothing behind, or nothing.
NotRefused() {
    if [[ $status -ne 1 ]]; then
        echo "exit $status, expected 1"
    elif [[ -n $(find "$(dirname "$out")" -mindepth 1 -print -quit) ]]; then
        echo "refused, but left $(find "$(dirname "$out")" -mindepth 1 -printf '%f ')"
    fi
}

# Verdict NAME WHY PASSED: a FAIL line with WHY, or where WHY is empty a PASS line with PASSED.
Verdict() {
    if [[ -n $2 ]]; then
        Fail "$1" "$2"
    else
        Pass "$1" "$3"
    fi
}

Trim() {
    local text="${1#"${1%%[![:space:]]*}"}"
    echo "${text%"${text##*[![:space:]]}"}"
}

OneLine() {
    echo "${1//$'\n'/ | }"
}

CheckProper() {
    local name="$1" bmp="$2" why=
    Convert "$name" "$bmp"
    if [[ $status -ne 0 || -n $err ]]; then
        why="exit $status, stderr: $(OneLine "$err")"
    elif ! cmp -s "$out" "$work/expected.aaf"; then
        why="the font differs from the edited sheet's"
    fi
    Verdict "$name" "${why:+read as a proper sheet: $why}" "read as a proper sheet, nothing on stderr"
}

CheckIndex() {
    local name="$1" bmp="$2" why
    Convert "$name" "$bmp"
    why="$(NotOneNote "$bmp")"
    Verdict "$name" "${why:+read by index: $why}" "read by index; ${err#*: note: }"
}

CheckColour() {
    local name="$1" bmp="$2" why
    Convert "$name" "$bmp"
    why="$(NotRefused)"
    if [[ -z $why && $err != *--metrics-from* ]]; then
        why="stderr does not mention --metrics-from"
    fi
    if [[ -z $why ]]; then
        Convert "$name" "$bmp" --metrics-from "$work/expected.aaf"
        why="$(NotOneNote "$bmp")"
        why="${why:+read by colour with --metrics-from: $why}"
    else
        why="without metrics: $why; stderr: $(OneLine "$err")"
    fi
    Verdict "$name" "$why" "refused without metrics, read by colour with them; ${err#*: note: }"
}

# A 24-bit copy with one pixel of 'A' in a colour that is none of the sheet's. Its metrics are
# given, so that the colour is the only thing wrong with it.
CheckOffColour() {
    local name=off-colour bmp="$work/resaved/off-colour.bmp" why second
    if ! convert "$work/resaved/imagemagick-truecolor.bmp" -fill '#010203' -draw "point $offX,$offY" \
        -type truecolor "$bmp"; then
        Fail "$name" "ImageMagick could not draw the pixel"
        return
    fi
    Convert "$name" "$bmp" --metrics-from "$work/expected.aaf"
    why="$(NotRefused)"
    second="$(printf '%s\n' "$err" | sed -n 2p)"
    if [[ -z $why && "$(printf '%s\n' "$err" | head -n 1)" != "vorlith-fontconv: $bmp: Not valid BMP for convert!" ]]; then
        why="first line is not 'vorlith-fontconv: $bmp: Not valid BMP for convert!'"
    elif [[ -z $why && ! ( $second =~ (^|[^0-9])$offX([^0-9]|$) && $second =~ (^|[^0-9])$offY([^0-9]|$) ) ]]; then
        why="second line does not name the pixel ($offX, $offY)"
    fi
    if [[ -z $why ]]; then
        # The off colour is nearest to the background's, which the pixel had before.
        Convert "$name" "$bmp" --nearest --metrics-from "$work/expected.aaf"
        why="$(NotOneNote "$bmp")"
        why="${why:+with --nearest: $why}"
    else
        why="refused: $why; stderr: $(OneLine "$err")"
    fi
    Verdict "$name" "$why" "refused naming the pixel ($second); with --nearest: ${err#*: note: }"
}

if ! MakeEditedSheet "$converter" "$sample" "$work"; then
    echo "FAIL: could not make the edited sheet from $sample"
    exit 1
fi
"$converter" "$work/sheet.bmp" "$work/unedited.aaf" && "$converter" "$work/edited.bmp" "$work/expected.aaf"
if [[ ! -f $work/expected.aaf ]] || cmp -s "$work/unedited.aaf" "$work/expected.aaf"; then
    echo "FAIL: the edited sheet does not convert back to a font with the edit in it"
    exit 1
fi

mkdir -p "$work/resaved"
cp "$work/edited.bmp" "$work/resaved/edited.bmp"
if ! bash "$here/resave.sh" cheap "$work/edited.bmp" "$work/resaved" >"$work/resave.log" 2>&1; then
    Fail resave.sh "$(tail -n 5 "$work/resave.log")"
fi
keptFresh=1
if [[ "$(sha256sum <"$work/edited.bmp" | cut -d' ' -f1)" != "$(cat "$kept/edited-sheet.sha256" 2>/dev/null)" ]]; then
    keptFresh=0
fi
for file in "$kept"/*.bmp.gz; do
    [[ -e $file ]] && gzip -dc "$file" >"$work/resaved/$(basename "$file" .gz)"
done

while IFS='|' read -r name from how form; do
    name="$(Trim "$name")" from="$(Trim "$from")" how="$(Trim "$how")" form="$(Trim "$form")"
    [[ -z $name ]] && continue
    bmp="$work/resaved/$name.bmp"
    if [[ ! -f $bmp ]]; then
        Fail "$name" "no such file was made or kept"
        continue
    fi
    if [[ $from == kept && $keptFresh -eq 0 ]]; then
        Fail "$name" "the kept files were made from another sheet (sample font or writer changed): run tests/resaved/make_data.sh CONVERTER"
        continue
    fi
    found="$("$python" "$here/bmpform.py" --sheet "$work/edited.bmp" "$bmp")"
    found="${found#"$bmp: "}"
    if [[ $found != "$form" ]]; then
        Fail "$name" "the program wrote '$found', the table says '$form'"
        continue
    fi
    case $how in
        proper) CheckProper "$name" "$bmp" ;;
        index) CheckIndex "$name" "$bmp" ;;
        colour) CheckColour "$name" "$bmp" ;;
    esac
done <<<"$ROWS"
CheckOffColour

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
