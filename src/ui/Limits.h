#pragma once

// The ranges a user may give, in one table: the command line's options, both windows' fields and
// --help all take them from here.

#include <string>

#include "sheet/SheetFormat.h"
#include "text/GlyphFill.h"
#include "text/GlyphSource.h"

namespace vorlith {

struct IntRange {
    int Min = 0;
    int Max = 0;
};

// The metrics of the font properties: a space and a gap are at most a cell's glyph wide.
inline constexpr IntRange SpaceWidthRange{1, MaxGlyphSide};
inline constexpr IntRange GapRange{0, MaxGlyphSide};  // the horizontal and the vertical gap

// A fill from a TrueType font: the sizes that the fill itself searches when it matches the font's
// capitals, so that any size it chooses can be typed back; a row of the tallest line a sheet
// holds; the pixels that the rasterisers add to the stems or take from them.
inline constexpr IntRange FillSizeRange{SmallestFillSize, LargestFillSize};
inline constexpr IntRange BaselineRange{0, MaxGlyphSide - 1};
inline constexpr IntRange WeightRange{static_cast<int>(GlyphStyle::MinEmbolden),
                                      static_cast<int>(GlyphStyle::MaxEmbolden)};

// "1 to 30", as help texts and messages write a range.
inline std::string RangeText(IntRange range) { return std::to_string(range.Min) + " to " + std::to_string(range.Max); }

}  // namespace vorlith
