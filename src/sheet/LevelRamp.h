#pragma once

#include <array>
#include <cstdint>

namespace vorlith {

// $00BBGGRR: red in bits 0-7, green 8-15, blue 16-23.
using TColor = std::uint32_t;

inline constexpr std::uint8_t RedOf(TColor c) { return c & 0xFF; }
inline constexpr std::uint8_t GreenOf(TColor c) { return (c >> 8) & 0xFF; }
inline constexpr std::uint8_t BlueOf(TColor c) { return (c >> 16) & 0xFF; }
inline constexpr TColor MakeColor(unsigned red, unsigned green, unsigned blue) {
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}

inline constexpr int LevelCount = 10;

struct LevelRamp {
    std::array<TColor, LevelCount> LevelColors{};
    TColor LowColor = 0x000000;
    TColor HighColor = 0x00FF00;
};

// The value of one channel at `level` (0 to 9) between `lo` and `hi`, computed as the
// 80-bit extended steps x = i/9, w = 1 - x, a = lo*w, b = hi*x, s = b + a, truncated.
std::uint8_t RampChannel(int level, std::uint8_t lo, std::uint8_t hi);

// Overwrites all ten LevelColors from LowColor and HighColor.
void MakeLevelColors(LevelRamp& ramp);

}  // namespace vorlith
