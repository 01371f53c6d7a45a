#include "sheet/LevelRamp.h"

#include "sheet/Extended.h"

namespace vorlith {

std::uint8_t RampChannel(int level, std::uint8_t lo, std::uint8_t hi) {
    const Extended x = Quotient(static_cast<std::uint32_t>(level), LevelCount - 1);
    const Extended w = OneMinus(x);
    const Extended a = Multiply(w, lo);
    const Extended b = Multiply(x, hi);
    const Extended s = Add(b, a);
    // s stays below 256 for levels 0 to 9.
    return static_cast<std::uint8_t>(Truncate(s));
}

void MakeLevelColors(LevelRamp& ramp) {
    const TColor low = ramp.LowColor;
    const TColor high = ramp.HighColor;
    for (int level = 0; level < LevelCount; ++level) {
        ramp.LevelColors[level] =
            MakeColor(RampChannel(level, RedOf(low), RedOf(high)), RampChannel(level, GreenOf(low), GreenOf(high)),
                      RampChannel(level, BlueOf(low), BlueOf(high)));
    }
}

}  // namespace vorlith
