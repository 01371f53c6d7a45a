#pragma once

// The small font of the glyph editor's tests, the flow's and the windows'.

#include "font/FontModel.h"

namespace vorlith::test {

// A line of 8 rows: A 4 x 6 with a bar, the acute ´ (0xB4) a mark of 8 rows, empty Á (0xC1),
// H 4 x 6 standing on the bottom.
inline FontModel EditFont() {
    FontModel font;
    font.MaxHeight = 8;
    font.HorzGap = 1;
    font.VertGap = 1;
    font.SpaceWidth = 3;
    font.Headers['A'].Resize(4, 6);
    for (int r = 0; r < 6; ++r) {
        font.Headers['A'].Glyph[r][0] = 9;
        font.Headers['A'].Glyph[r][3] = 9;
    }
    font.Headers['A'].Glyph[0][1] = font.Headers['A'].Glyph[0][2] = 9;
    font.Headers['A'].Glyph[3][1] = font.Headers['A'].Glyph[3][2] = 5;
    font.Headers[0xB4].Resize(3, 8);
    font.Headers[0xB4].Glyph[0][2] = 9;
    font.Headers[0xB4].Glyph[1][1] = 7;
    font.Headers['H'].Resize(4, 6);
    for (int r = 0; r < 6; ++r) {
        font.Headers['H'].Glyph[r][0] = font.Headers['H'].Glyph[r][3] = 9;
    }
    font.Headers['x'].Resize(3, 4);
    font.Headers['x'].Glyph[0][0] = 9;
    return font;
}

}  // namespace vorlith::test
