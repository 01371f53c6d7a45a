#!/usr/bin/env python3
"""Tells what form a BMP file has, in one line, for checking what a program saved.

    bmpform.py [--sheet SHEET] FILE...

Prints for each FILE: bits per pixel, info header size, compression, rows bottom-up or top-down,
the palette's length as stored (and biClrUsed), the fourth bytes of its entries, and with
--sheet whether its first 12 entries are SHEET's 12 in the same order ("kept"), whether there
are fewer than 12 and those are SHEET's first ones ("first-N-kept"), or neither ("other").
"""
import struct
import sys

COMPRESSIONS = {0: 'none', 1: 'rle8', 2: 'rle4', 3: 'bitfields', 4: 'jpeg', 5: 'png', 6: 'alphabitfields'}


def Palette(data):
    """The palette's entries as (blue, green, red, fourth byte), fourth None for 3-byte entries."""
    offBits, = struct.unpack_from('<I', data, 10)
    biSize, = struct.unpack_from('<I', data, 14)
    if biSize == 12:
        bits, = struct.unpack_from('<H', data, 24)
        entrySize, used = 3, 0
    else:
        bits, = struct.unpack_from('<H', data, 28)
        compression, = struct.unpack_from('<I', data, 30)
        used, = struct.unpack_from('<I', data, 46)
        entrySize = 4
    start = 14 + biSize
    if biSize == 40 and compression == 3:
        start += 12
    if bits > 8 and used == 0:
        return [], used
    count = used or (1 << bits)
    count = min(count, (offBits - start) // entrySize)
    entries = []
    for k in range(count):
        raw = data[start + k * entrySize:start + (k + 1) * entrySize]
        entries.append(tuple(raw) + ((None,) if entrySize == 3 else ()))
    return entries, used


def Form(data, sheetEntries):
    biSize, = struct.unpack_from('<I', data, 14)
    if biSize == 12:
        width, height, planes, bits = struct.unpack_from('<HHHH', data, 18)
        compression = 0
    else:
        width, height, planes, bits, compression = struct.unpack_from('<iiHHI', data, 18)
    entries, used = Palette(data)
    words = ['%dx%d' % (width, abs(height)), '%d-bit' % bits, 'header=%d' % biSize,
             COMPRESSIONS.get(compression, str(compression)), 'top-down' if height < 0 else 'bottom-up']
    if compression == 3 and biSize >= 40:
        masks = struct.unpack_from('<IIII' if biSize >= 56 else '<III', data, 54)
        words.append('masks=' + '/'.join('%X' % m for m in masks))
    if entries:
        words.append('palette=%d' % len(entries))
        words.append('used=%d' % used)
        fourth = sorted({e[3] for e in entries if e[3] is not None})
        words.append('fourth=' + ('none' if not fourth else ','.join('%02X' % f for f in fourth)))
        if sheetEntries:
            first = [e[:3] for e in entries[:12]]
            if first == [e[:3] for e in sheetEntries]:
                order = 'kept'
            elif first == [e[:3] for e in sheetEntries[:len(first)]]:
                order = 'first-%d-kept' % len(first)
            else:
                order = 'other'
            words.append('order=' + order)
    else:
        words.append('palette=none')
    return ' '.join(words)


def main():
    args = sys.argv[1:]
    sheetEntries = None
    if args[:1] == ['--sheet']:
        sheetEntries = Palette(open(args[1], 'rb').read())[0][:12]
        args = args[2:]
    if not args:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    for name in args:
        print('%s: %s' % (name, Form(open(name, 'rb').read(), sheetEntries)))


if __name__ == '__main__':
    main()
