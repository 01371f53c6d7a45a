#pragma once

// The two fonts of the windows' tests of another font opened beside the loaded one.

#include "font/FontModel.h"

namespace vorlith::test {

// A glyph 4 x 6, its bottom row of `level`.
inline TSHeader BottomBar(Level level) {
    TSHeader header;
    header.Resize(4, 6);
    for (int k = 0; k < 4; ++k) {
        header.Glyph[5][k] = level;
    }
    return header;
}

// A line of 6 rows with only A.
inline FontModel LoadedLine() {
    FontModel font;
    font.MaxHeight = 6;
    font.HorzGap = 1;
    font.VertGap = 1;
    font.SpaceWidth = 3;
    font.Headers['A'] = BottomBar(9);
    return font;
}

// Made for iso-8859-2: another A, Ś at 0xA6 (0x8C in cp1250), ś at 0xB6 (0x9C), and a Z two
// rows taller than the line.
inline FontModel OtherLine() {
    FontModel font = LoadedLine();
    font.Headers['A'] = BottomBar(3);
    font.Headers[0xA6] = BottomBar(9);
    font.Headers[0xB6] = BottomBar(8);
    font.Headers['Z'].Resize(2, 8);
    font.Headers['Z'].Glyph[0][0] = 9;
    return font;
}

}  // namespace vorlith::test
