#!/usr/bin/env python3
"""Edits one glyph of a glyph sheet as a modder would, and writes it as a proper sheet again.

    edit_sheet.py SHEET OUT

SHEET must be a sheet as the converter writes it (640 x 480, 4 bits, 12 colours, 40-byte info
header). Four pixels of 'A' (cell column 5, row 3) get other levels: three across the gap under
the top bar and one in the empty row above the feet. OUT keeps SHEET's headers and palette, so
it is a proper sheet whose font differs from SHEET's in 'A' alone. The edit is fixed, so the
same SHEET always gives the same OUT.
"""
import struct
import sys

# (x, y, level): picture coordinates, as a paint program shows them.
EDITS = [(186, 117, 9), (187, 117, 5), (188, 117, 1), (185, 125, 3)]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    data = bytearray(open(sys.argv[1], 'rb').read())
    if len(data) < 102 or data[:2] != b'BM':
        sys.exit('%s: not a BMP file' % sys.argv[1])
    offBits, = struct.unpack_from('<I', data, 10)
    biSize, width, height, planes, bits = struct.unpack_from('<IiiHH', data, 14)
    clrUsed, = struct.unpack_from('<I', data, 46)
    if (biSize, width, height, planes, bits, clrUsed) != (40, 640, 480, 1, 4, 12):
        sys.exit('%s: not a sheet as the converter writes it' % sys.argv[1])
    for x, y, level in EDITS:
        at = offBits + (479 - y) * 320 + x // 2
        if x % 2 == 0:
            data[at] = (level << 4) | (data[at] & 0x0F)
        else:
            data[at] = (data[at] & 0xF0) | level
    open(sys.argv[2], 'wb').write(data)


if __name__ == '__main__':
    main()
