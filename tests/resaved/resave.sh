#!/usr/bin/env bash
# Saves a glyph sheet again with the paint programs and image tools that Debian ships, each the
# way a user of that program would, without changing a pixel:
#
#   resave.sh cheap|heavy|all SHEET OUTDIR
#
# writes OUTDIR/NAME.bmp for each way (README.md beside this script lists them and what each
# file becomes). "cheap" are the tools the tests run every time (ImageMagick, GraphicsMagick,
# Pillow, netpbm); "heavy" are the ones whose outputs are kept under tests/data/resaved/
# (GIMP in batch mode, FFmpeg, pygame); make_data.sh makes those. Exits non-zero when a tool
# is missing or fails.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source-path=SCRIPTDIR
source "$here/tools.sh"

if [[ $# -ne 3 || ! "$1" =~ ^(cheap|heavy|all)$ ]]; then
    echo "usage: resave.sh cheap|heavy|all SHEET OUTDIR" >&2
    exit 2
fi
which="$1"
sheet="$(realpath "$2")"
out="$(realpath "$3")"
mkdir -p "$out"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

imagemagick() {
    convert "$sheet" "$out/imagemagick-plain.bmp"
    convert "$sheet" "BMP3:$out/imagemagick-bmp3.bmp"
    convert "$sheet" "BMP2:$out/imagemagick-bmp2.bmp"
    convert "$sheet" -compress RLE "$out/imagemagick-rle.bmp"
    convert "$sheet" -type truecolor "$out/imagemagick-truecolor.bmp"
    convert "$sheet" -alpha on "$out/imagemagick-alpha.bmp"
    # Edited as a PNG and saved back as a BMP.
    convert "$sheet" "$scratch/sheet.png"
    convert "$scratch/sheet.png" "$out/imagemagick-via-png.bmp"
}

graphicsmagick() {
    gm convert "$sheet" "$out/graphicsmagick-plain.bmp"
    gm convert "$sheet" -type TrueColor "$out/graphicsmagick-truecolor.bmp"
}

pillow() {
    "$(PythonWithPil)" - "$sheet" "$out" <<'EOF'
import sys
from PIL import Image
sheet, out = sys.argv[1], sys.argv[2]
Image.open(sheet).save(out + '/pillow-save.bmp')
Image.open(sheet).convert('RGB').save(out + '/pillow-rgb.bmp')
Image.open(sheet).convert('RGBA').save(out + '/pillow-rgba.bmp')
EOF
}

netpbm() {
    bmptopnm -quiet "$sheet" >"$scratch/sheet.ppm"
    ppmtobmp -quiet "$scratch/sheet.ppm" >"$out/netpbm-default.bmp"
    ppmtobmp -quiet -bpp 8 "$scratch/sheet.ppm" >"$out/netpbm-8bit.bmp"
    ppmtobmp -quiet -bpp 24 "$scratch/sheet.ppm" >"$out/netpbm-24bit.bmp"
    ppmtobmp -quiet -os2 "$scratch/sheet.ppm" >"$out/netpbm-os2.bmp"
}

# GIMP 2.10 in batch mode: File > Open, then File > Export As with the BMP dialog's choices.
# file-bmp-save2 takes: RLE encoded; then, against its name in the procedure browser, the box
# "Do not write color space information" (0, the dialog's default, writes the 124-byte header,
# 1 the 40-byte one); then the RGB format (3 = 24 bits, 4 = 32 bits with alpha).
gimp_batch() {
    local program
    program=$(cat <<EOF
(define (open-sheet)
  (car (gimp-file-load RUN-NONINTERACTIVE "$sheet" "$sheet")))
(define (export image name rle no-colour-space rgb-format)
  (let ((drawable (car (gimp-image-get-active-drawable image)))
        (path (string-append "$out/" name)))
    (file-bmp-save2 RUN-NONINTERACTIVE image drawable path path rle no-colour-space rgb-format)))
(let ((image (open-sheet)))
  (export image "gimp-export.bmp" 0 0 3))
(let ((image (open-sheet)))
  (export image "gimp-rle.bmp" 1 0 3))
(let ((image (open-sheet)))
  (export image "gimp-rle-no-colour-space.bmp" 1 1 3))
(let ((image (open-sheet)))
  (gimp-image-convert-rgb image)
  (export image "gimp-rgb.bmp" 0 0 3))
(let ((image (open-sheet)))
  (gimp-image-convert-rgb image)
  (gimp-layer-add-alpha (car (gimp-image-get-active-drawable image)))
  (export image "gimp-rgba.bmp" 0 0 4))
(let ((image (open-sheet)))
  (gimp-image-convert-rgb image)
  (gimp-layer-add-alpha (car (gimp-image-get-active-drawable image)))
  (export image "gimp-rgba-no-colour-space.bmp" 0 1 4))
(let ((image (open-sheet)))
  (gimp-image-convert-rgb image)
  (gimp-image-convert-indexed image CONVERT-DITHER-NONE CONVERT-PALETTE-GENERATE 256 FALSE TRUE "")
  (export image "gimp-indexed-optimum.bmp" 0 0 3))
(gimp-quit 0)
EOF
)
    # GIMP wants a home of its own for its settings; the user's is left alone.
    HOME="$scratch" gimp -i -d -f -b "$program" </dev/null >"$scratch/gimp.log" 2>&1 ||
        { cat "$scratch/gimp.log" >&2; return 1; }
}

ffmpeg_save() {
    ffmpeg -nostdin -loglevel error -y -i "$sheet" "$out/ffmpeg.bmp"
}

pygame_save() {
    SDL_VIDEODRIVER=dummy PYGAME_HIDE_SUPPORT_PROMPT=1 /usr/bin/python3 - "$sheet" "$out" <<'EOF'
import sys
import pygame
sheet, out = sys.argv[1], sys.argv[2]
pygame.image.save(pygame.image.load(sheet), out + '/pygame.bmp')
EOF
}

if [[ $which != heavy ]]; then
    imagemagick
    graphicsmagick
    pillow
    netpbm
fi
if [[ $which != cheap ]]; then
    gimp_batch
    ffmpeg_save
    pygame_save
fi
