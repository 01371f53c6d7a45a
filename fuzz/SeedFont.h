#pragma once

// The small font that the sheet seeds and the structure-aware sheet target start from.

#include <cstdint>

#include "font/FontModel.h"

namespace vorlith::fuzz {

// A handful of glyphs of different shapes, zero sides among them, levels 0 to 9 and one 12.
inline FontModel SeedFont() {
    FontModel font;
    font.MaxHeight = 9;
    font.HorzGap = 1;
    font.VertGap = 2;
    font.SpaceWidth = 4;
    const int sizes[][3] = {{'A', 5, 9}, {'i', 1, 7}, {'_', 6, 1}, {'W', 30, 30}, {0, 3, 0}, {255, 0, 4}};
    for (const auto& size : sizes) {
        TSHeader& header = font.Headers[size[0]];
        header.Resize(static_cast<std::uint16_t>(size[1]), static_cast<std::uint16_t>(size[2]));
        int n = size[0];
        for (Level& level : header.Glyph.Levels()) level = static_cast<Level>(n++ % 10);
    }
    font.Headers['A'].Glyph[0][0] = 12;
    return font;
}

}  // namespace vorlith::fuzz
