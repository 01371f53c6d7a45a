#pragma once

// Levels of ink from an outline font's coverage.

#include <cstdint>

#include "font/FontModel.h"
#include "sheet/LevelRamp.h"

namespace vorlith {

// The rasteriser's smoothing at a glyph's edge, not ink that a reader would miss: a row of
// such levels alone is no row of ink lost.
inline constexpr Level FaintLevel = 2;

// Level = coverage x 9 / 255, rounded to the nearest.
inline Level LevelOfCoverage(std::uint8_t coverage) {
    return static_cast<Level>((coverage * (LevelCount - 1) + 127) / 255);
}

}  // namespace vorlith
