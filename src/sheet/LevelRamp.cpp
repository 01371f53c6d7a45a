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
    // The exact value is numerator / 9. At the ramp's ends the steps are exact. Between them,
    // where the quotient is not whole it lies at least 1/9 from a whole value, far beyond what
    // the steps' roundings can move it, so truncating gives the quotient; only a whole value may
    // come out one below, and only there are the steps taken.
    if (level == 0) return lo;
    if (level == LevelCount - 1) return hi;
    const int numerator = lo * (LevelCount - 1 - level) + hi * level;
    if (numerator % (LevelCount - 1) != 0) return static_cast<std::uint8_t>(numerator / (LevelCount - 1));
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
