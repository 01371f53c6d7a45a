#pragma once

// Small fonts built in memory, for the tests of the flows and of both windows.

#include <cstdint>
#include <utility>
#include <vector>

#include "font/FontModel.h"

namespace vorlith::test {

// A font of a few glyphs with levels 0 to 9 and the given metrics; MaxHeight is the tallest
// glyph, as a sheet tells it.
inline FontModel SampleFont(std::uint16_t horzGap = 1, std::uint16_t vertGap = 2, std::uint16_t spaceWidth = 5) {
    FontModel font;
    const std::vector<std::pair<int, std::pair<std::uint16_t, std::uint16_t>>> glyphs = {
        {'A', {5, 7}}, {'B', {4, 12}}, {'g', {3, 9}}, {200, {30, 30}}, {0, {1, 1}}};
    for (const auto& [code, size] : glyphs) {
        TSHeader& header = font.Headers[static_cast<std::size_t>(code)];
        header.Resize(size.first, size.second);
        for (std::uint16_t row = 0; row < size.second; ++row) {
            for (std::uint16_t column = 0; column < size.first; ++column) {
                header.Glyph[row][column] = static_cast<Level>((code + row * 3 + column) % 10);
            }
        }
    }
    font.MaxHeight = 30;
    font.HorzGap = horzGap;
    font.VertGap = vertGap;
    font.SpaceWidth = spaceWidth;
    return font;
}

// Printable ASCII in a line of 12 rows, each glyph `width` x 12 with its ink in rows 2 to 9, whole
// or as a box's outline: the capitals stand on row 9.
inline FontModel AsciiBoxFont(std::uint16_t width, bool outline) {
    FontModel font;
    font.MaxHeight = 12;
    font.HorzGap = 1;
    font.VertGap = 2;
    font.SpaceWidth = 4;
    for (int code = '!'; code <= '~'; ++code) {
        TSHeader& header = font.Headers[static_cast<std::size_t>(code)];
        header.Resize(width, 12);
        for (int r = 2; r <= 9; ++r) {
            for (int k = 0; k < width; ++k) {
                const bool edge = k == 0 || k == width - 1 || r == 2 || r == 9;
                header.Glyph[r][k] = !outline || edge ? 9 : 0;
            }
        }
    }
    return font;
}

}  // namespace vorlith::test
