#pragma once

// Marks drawn as the makers of pixel fonts draw them, for a line too small for the outline
// font's own: a diaeresis of two dots with a gap, a ring with a hole, a caron and a circumflex
// that point opposite ways, a macron one row thick.

// At this pixel size and below, an outline font's marks are two or three rows that the
// rasteriser's greys blur into one another: the drawn forms are used.
inline constexpr int DrawnMarkSize = 16;

#include <optional>

#include "text/GlyphCompose.h"

namespace vorlith {

// Whether `mark`, as cropped levels, still shows what makes it that mark and not another:
// the two dots of a diaeresis apart, the hole of a ring, which way a caron, a circumflex or an
// acute points. A mark this file does not draw always does.
bool KeepsItsShape(char32_t mark, const TGlyph& ink);

// The mark drawn in full ink for a letter whose ink is `letterWidth` columns wide, its strokes
// `stroke` pixels wide (1 or 2, as the font's stems); empty for a mark this file does not draw.
std::optional<MarkInk> DrawnMark(char32_t mark, int letterWidth, int stroke);

}  // namespace vorlith
