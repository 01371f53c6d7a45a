#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sheet/BmpPicture.h"
#include "sheet/LevelRamp.h"

namespace vorlith {

// The index a pixel gets when its colour is none of the sheet's.
inline constexpr std::uint8_t UnknownIndex = 0xFF;

// How a picture's colours were taken back to the sheet's indices: levels 0 to 9 by the ramp,
// 10 for the frame's white.
struct ColourMatch {
    bool Ok = false;
    std::string Problem;  // why no ramp can read the picture, when not Ok
    std::array<TColor, LevelCount> Levels{};
    TColor Low = 0;
    TColor High = 0;
    bool Found = false;  // the ramp was found in the picture rather than given
    // Index of each pixel, row by row from the top; UnknownIndex where no colour matched
    // (without `nearest`), else the nearest of the eleven.
    std::vector<std::uint8_t> Indices;
    std::size_t Unmatched = 0;  // pixels of none of the eleven colours
};

// Matches every pixel's colour, at the picture's own channel precision, against the frame's
// white and the ten levels of the ramp from `low` to `high`; where that ramp leaves pixels
// unmatched, against the ramp that the picture's own colours lie on (level 0 its commonest
// colour), if one leaves fewer.
// A picture held by index (ByIndex) or by places of two bytes (WidePlaced) is matched by them
// and its palette; its Pixels are not read.
// `spare` is a buffer the Indices may take over, so that a caller reading many pictures keeps
// its memory.
ColourMatch MatchColours(const BmpPicture& picture, TColor low, TColor high, bool nearest,
                         std::vector<std::uint8_t> spare = {});

// "#RRGGBB", red first.
std::string WebColour(TColor colour);

}  // namespace vorlith
