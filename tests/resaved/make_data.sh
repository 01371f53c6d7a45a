#!/usr/bin/env bash
# Makes the re-saved sheets that the tests keep rather than make, since their programs are too
# heavy to install for every test run (GIMP, FFmpeg, pygame):
#
#   make_data.sh CONVERTER
#
# CONVERTER is a built vorlith-fontconv. It makes the edited sheet from the sample font exactly
# as check_resaved.sh does, saves it again with each heavy program (resave.sh heavy) and writes
# tests/data/resaved/NAME.bmp.gz, with the edited sheet's SHA-256 in edited-sheet.sha256 so
# that the test can tell when the kept files no longer match the sheet it makes. Needs
# gimp, ffmpeg and python3-pygame. Run it again after changing the sample font or the writer.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source-path=SCRIPTDIR
source "$here/tools.sh"
if [[ $# -ne 1 ]]; then
    echo "usage: make_data.sh CONVERTER" >&2
    exit 2
fi
data="$here/../data/resaved"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

MakeEditedSheet "$1" "$here/../../samples/vorlith-sample.aaf" "$work"
bash "$here/resave.sh" heavy "$work/edited.bmp" "$work/resaved"
mkdir -p "$data"
rm -f "$data"/*.bmp.gz
for file in "$work"/resaved/*.bmp; do
    gzip -9 -n -c "$file" >"$data/$(basename "$file").gz"
done
sha256sum <"$work/edited.bmp" | cut -d' ' -f1 >"$data/edited-sheet.sha256"
ls -l "$data"
