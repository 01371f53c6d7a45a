"""Writes a preview of the sample font with vorlith-fontconv and opens it with Pillow, a PNG
reader of its own: the picture must load, have the expected size and show the ramp's colours.
Usage: preview_in_pillow.py VORLITH_FONTCONV SAMPLE_FONT"""

import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image


def main(program, sample):
    with tempfile.TemporaryDirectory() as folder:
        font = Path(folder) / "sample.aaf"
        shutil.copyfile(sample, font)
        picture = Path(folder) / "preview.png"
        subprocess.run([program, "--preview", str(picture), "--text", "HH", "--scale", "2",
                        "--low", "102030", "--high", "F0E0D0", str(font)], check=True)
        with Image.open(picture) as image:
            image.load()
            assert image.format == "PNG", image.format
            assert image.size == (30, 24), image.size
            rgb = image.convert("RGB")
            assert rgb.getpixel((2, 8)) == (0xF0, 0xE0, 0xD0), rgb.getpixel((2, 8))
            assert rgb.getpixel((14, 8)) == (0x10, 0x20, 0x30), rgb.getpixel((14, 8))
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
