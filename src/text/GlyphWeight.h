#pragma once

// How heavy a font's strokes are: the width of the vertical stems of its capitals and
// lower-case letters, so that letters rendered from an outline font can be made as heavy.

#include <optional>

#include "font/FontModel.h"
#include "text/CodePage.h"
#include "text/GlyphSource.h"

namespace vorlith {

// The letters measured: their stems stand upright a quarter of the way down and up.
inline constexpr char32_t StemLetters[] = {U'H', U'I', U'L', U'E', U'F', U'T', U'l', U'n', U'h', U'm'};

// In pixels, with partial levels counted by their share: the median over the stems found.
std::optional<double> FontStemWidth(const FontModel& font, const CodePage& page);
std::optional<double> SourceStemWidth(GlyphSource& source, int pixelSize, const GlyphStyle& style);

}  // namespace vorlith
