#pragma once

// The swatch strip in the main window's client pixels at 96 dpi; every range includes both ends.

namespace vorlith {

struct StripBox {
    int Left;
    int Top;
    int Right;
    int Bottom;
};

inline constexpr StripBox StripOutlineBox{10, 71, 245, 121};
inline constexpr int DigitTop = 80;
inline constexpr int SwatchTop = 100;
inline constexpr int SwatchSide = 12;
inline constexpr int FirstSwatchLevel = 1;
inline constexpr int LastSwatchLevel = 9;

constexpr int DigitLeft(int level) { return 25 * level - 2; }
constexpr int SwatchLeft(int level) { return 25 * level - 5; }

// Where a release picks an end colour: the inside of the outline with its right column and
// bottom row, but not its left column or top row.
constexpr bool InPickArea(int x, int y) { return x > 10 && x < 246 && y > 71 && y < 122; }

}  // namespace vorlith
