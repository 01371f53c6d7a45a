#include "sheet/LevelRamp.h"

#include <array>
#include <cstddef>

#include "sheet/Extended.h"

namespace vorlith {

namespace {

// x = i/9 and w = 1 - x for each level, the same for every ramp: worked out once, since the
// division is done step by step in software and a sheet read by colour tries many ramps.
struct LevelSteps {
    std::array<Extended, LevelCount> X;
    std::array<Extended, LevelCount> W;
};

const LevelSteps& Steps() {
    static const LevelSteps steps = [] {
        LevelSteps made{};
        for (int level = 0; level < LevelCount; ++level) {
            made.X[level] = Quotient(static_cast<std::uint32_t>(level), LevelCount - 1);
            made.W[level] = OneMinus(made.X[level]);
        }
        return made;
    }();
    return steps;
}

}  // namespace

std::uint8_t RampChannel(int level, std::uint8_t lo, std::uint8_t hi) {
    const Extended& x = Steps().X[static_cast<std::size_t>(level)];
    const Extended& w = Steps().W[static_cast<std::size_t>(level)];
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
