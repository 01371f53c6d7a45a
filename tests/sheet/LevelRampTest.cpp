/*
 * Checks the colour ramp of a sheet at three depths: single channels, whole colours and the 64-bit
 * significand arithmetic of Extended. RampChannel is compared over the full range of its inputs,
 * once with integer division and once with the same steps done in long double, and then with fixed
 * rows of values. MakeLevelColors is checked on ramps whose ends are set first, as it derives
 * LevelColors from LowColor and HighColor. The last tests feed the arithmetic itself with ties,
 * carries and limits.
 */
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstdint>
#include <ostream>

#include "sheet/Extended.h"
#include "sheet/LevelRamp.h"

namespace vorlith {
namespace {

using Channels = std::array<int, LevelCount>;

// The ramp's steps on the hardware extended type, each result forced to memory so that the
// compiler can neither fuse nor reorder them.
std::uint8_t LongDoubleChannel(int level, int lo, int hi) {
    // The fraction is rounded here, before it is used, and both weights come from that rounded x.
    // Computing the weighted sum first and dividing by 9 last would give other results.
    volatile long double x = static_cast<long double>(level) / 9.0L;
    volatile long double w = 1.0L - x;
    volatile long double a = static_cast<long double>(lo) * w;
    volatile long double b = static_cast<long double>(hi) * x;
    volatile long double s = b + a;
    // The conversion drops the fraction, so a sum just under 255 becomes 254.
    return static_cast<std::uint8_t>(static_cast<long double>(s));
}

TEST(LevelRamp, EveryCombinationIsTheExactQuotientOrOneBelowAWholeOne) {
    int belowWhole = 0;
    for (int level = 0; level < LevelCount; ++level) {
        for (int lo = 0; lo < 256; ++lo) {
            for (int hi = 0; hi < 256; ++hi) {
                // The exact channel is numerator / 9. For lo 0 and hi 255, level 1 gives 255 / 9,
                // so 28, and level 3 gives 765 / 9, exactly 85.
                const int numerator = lo * (9 - level) + hi * level;
                const int quotient = numerator / 9;
                const int value = RampChannel(level, static_cast<std::uint8_t>(lo), static_cast<std::uint8_t>(hi));
                if (value == quotient) continue;
                // A difference is accepted only where the exact result is whole and the rounded
                // sum fell just short of it, as for 255 to 255 at level 1: 2295 / 9 is 255, the
                // ramp gives 254. The two end levels must be exact.
                ASSERT_TRUE(numerator % 9 == 0 && value == quotient - 1 && level >= 1 && level <= 8)
                    << "level " << level << " lo " << lo << " hi " << hi << " gave " << value;
                ++belowWhole;
            }
        }
    }
    // The count is needed as well: a ramp done in plain integer division would pass the loop but
    // leave this at 0.
    EXPECT_EQ(belowWhole, 9667);
}

TEST(LevelRamp, EveryCombinationMatchesTheHardwareExtendedType) {
    // Where long double has another width its steps round differently, so it can't serve as the
    // reference.
    if constexpr (LDBL_MANT_DIG != 64) {
        GTEST_SKIP() << "long double has no 64-bit significand here";
    } else {
        for (int level = 0; level < LevelCount; ++level) {
            for (int lo = 0; lo < 256; ++lo) {
                for (int hi = 0; hi < 256; ++hi) {
                    ASSERT_EQ(RampChannel(level, static_cast<std::uint8_t>(lo), static_cast<std::uint8_t>(hi)),
                              LongDoubleChannel(level, lo, hi))
                        << "level " << level << " lo " << lo << " hi " << hi;
                }
            }
        }
    }
}

// The ends are int so that they print as numbers; as bytes they would be streamed as characters.
struct ChannelRow {
    int Lo;
    int Hi;
    Channels Expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter, in place
// of a dump of its bytes.
void PrintTo(const ChannelRow& row, std::ostream* out) { *out << row.Lo << " to " << row.Hi; }

class RampChannelRows : public testing::TestWithParam<ChannelRow> {};

TEST_P(RampChannelRows, GivesTheExtendedPrecisionValues) {
    const ChannelRow& row = GetParam();
    for (int level = 0; level < LevelCount; ++level) {
        EXPECT_EQ(RampChannel(level, static_cast<std::uint8_t>(row.Lo), static_cast<std::uint8_t>(row.Hi)),
                  row.Expected[level])
            << "level " << level;
    }
}

// A falling ramp isn't the rising one reversed: 0 to 255 gives 170 at level 6, while 255 to 0
// gives 169 at level 3, though both quotients are exactly 170.
INSTANTIATE_TEST_SUITE_P(LevelRamp, RampChannelRows,
                         testing::Values(ChannelRow{0, 255, {0, 28, 56, 85, 113, 141, 170, 198, 226, 255}},
                                         ChannelRow{255, 0, {255, 226, 198, 169, 141, 113, 84, 56, 28, 0}},
                                         ChannelRow{255, 255, {255, 254, 255, 254, 255, 255, 255, 255, 255, 255}},
                                         ChannelRow{3, 3, {3, 2, 3, 3, 3, 3, 3, 3, 3, 3}},
                                         ChannelRow{10, 10, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
                                         ChannelRow{100, 100, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
                                         ChannelRow{128, 128, {128, 128, 128, 128, 128, 128, 128, 128, 128, 128}},
                                         ChannelRow{1, 28, {1, 4, 7, 10, 13, 16, 19, 21, 25, 28}},
                                         ChannelRow{1, 145, {1, 16, 32, 49, 64, 81, 97, 113, 128, 145}},
                                         ChannelRow{0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));

TEST(LevelRamp, StartUpRampRunsFromBlackToGreen) {
    // Neither end is set here, so the expected colours depend on the ends a new LevelRamp starts
    // with.
    LevelRamp ramp;
    MakeLevelColors(ramp);
    const std::array<TColor, LevelCount> expected = {0x000000, 0x001C00, 0x003800, 0x005500, 0x007100,
                                                     0x008D00, 0x00AA00, 0x00C600, 0x00E200, 0x00FF00};
    EXPECT_EQ(ramp.LevelColors, expected);
}

TEST(LevelRamp, WholeColoursRampPerChannel) {
    struct Row {
        TColor Low;
        TColor High;
        std::array<TColor, LevelCount> Expected;
    };
    const Row rows[] = {
        {0xFFFFFF,
         0x000000,
         {0xFFFFFF, 0xE2E2E2, 0xC6C6C6, 0xA9A9A9, 0x8D8D8D, 0x717171, 0x545454, 0x383838, 0x1C1C1C, 0x000000}},
        {0xFFFFFF,
         0xFFFFFF,
         {0xFFFFFF, 0xFEFEFE, 0xFFFFFF, 0xFEFEFE, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
        // red 1 to 28, green 3 to 3, blue 1 to 145: each channel keeps to its own byte.
        {0x010301,
         0x91031C,
         {0x010301, 0x100204, 0x200307, 0x31030A, 0x40030D, 0x510310, 0x610313, 0x710315, 0x800319, 0x91031C}},
    };
    for (const Row& row : rows) {
        LevelRamp ramp;
        // Filled with a colour that no row expects, so an entry left unwritten shows up.
        ramp.LevelColors.fill(0xABCDEF);
        ramp.LowColor = row.Low;
        ramp.HighColor = row.High;
        MakeLevelColors(ramp);
        EXPECT_EQ(ramp.LevelColors, row.Expected) << std::hex << row.Low << " to " << row.High;
    }
}

TEST(Extended, Multiply64GivesTheFullProduct) {
    struct Row {
        std::uint64_t A;
        std::uint64_t B;
        std::uint64_t High;
        std::uint64_t Low;
    };
    // The rows cover a zero factor, the largest product, one that just fits the low half, and 2^63
    // * 2, which is the smallest to reach the high half.
    const Row rows[] = {
        {0, UINT64_MAX, 0, 0},
        {UINT64_MAX, UINT64_MAX, 0xFFFFFFFFFFFFFFFEu, 1},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0xFFFFFFFE00000001u},
        {std::uint64_t{1} << 63, 2, 1, 0},
        {0x123456789ABCDEF0u, 0xFEDCBA9876543210u, 0x121FA00AD77D7422u, 0x236D88FE5618CF00u},
    };
    for (const Row& row : rows) {
        const UInt128 product = Multiply64(row.A, row.B);
        EXPECT_EQ(product.High, row.High) << std::hex << row.A << " * " << row.B;
        EXPECT_EQ(product.Low, row.Low) << std::hex << row.A << " * " << row.B;
    }
}

// Compares the representation, not the value, so a zero result must match {} in its exponent too.
bool Same(Extended a, Extended b) { return a.Significand == b.Significand && a.Exponent == b.Exponent; }

// The ramp's own operands never lie far enough apart to leave bits below the working scale;
// these do, and so check the rounding of the bits that fall off.
TEST(Extended, RoundsOnceFromTheExactResult) {
    constexpr std::uint64_t Top = std::uint64_t{1} << 63;
    // The value is Significand * 2^Exponent, so 2^63 * 2^-63 is 1, and one unit in its last place
    // is 2^-63.
    const Extended one{Top, -63};
    struct Row {
        const char* What;
        Extended Got;
        Extended Expected;
    };
    // {Top, -127} is 2^-64, half a unit in the last place of 1, which makes a tie. Just below 1
    // the spacing halves, so there the tie is 2^-65, {Top, -128}. A second operand of Top + 1 tips
    // the result off the tie by its lowest bit, which is lost if bits are dropped before rounding.
    const Row rows[] = {
        {"1/3", Quotient(1, 3), {0xAAAAAAAAAAAAAAABu, -65}},
        {"1/9", Quotient(1, 9), {0xE38E38E38E38E38Eu, -67}},
        {"9/9", Quotient(9, 9), one},
        {"1 + 2^-64, a tie, to even", Add(one, {Top, -127}), one},
        {"odd + half an ulp, a tie, up to even", Add({Top + 1, -63}, {Top, -127}), {Top + 2, -63}},
        {"1 + 2^-64 + 2^-127, above the tie", Add(one, {Top + 1, -127}), {Top + 1, -63}},
        {"1 - 2^-65, a tie, to even", OneMinus({Top, -128}), one},
        {"1 - 2^-65 - 2^-128, below the tie", OneMinus({Top + 1, -128}), {UINT64_MAX, -64}},
        {"1 - 1", OneMinus(one), {}},
        {"1 - 0", OneMinus({}), one},
        {"all ones + half an ulp carries", Add({UINT64_MAX, -63}, {Top, -127}), {Top, -62}},
        {"(2^64 - 1) * 3 rounds down", Multiply({UINT64_MAX, 0}, 3), {0xBFFFFFFFFFFFFFFFu, 2}},
        {"(2^63 + 1) * 3, a tie, up to even", Multiply({Top + 1, 0}, 3), {Top + (Top >> 1) + 2, 1}},
        {"x * 0", Multiply(one, 0), {}},
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(Same(row.Got, row.Expected))
            << row.What << ": got " << std::hex << row.Got.Significand << " * 2^" << std::dec << row.Got.Exponent;
    }
    // 1.5 * 2^63 * 2^-62 is 3, one half truncates to 0, and 2^64, too large for the result type,
    // gives the largest value.
    EXPECT_EQ(Truncate({Top + (Top >> 1), -62}), 3u);
    EXPECT_EQ(Truncate({Top, -64}), 0u);
    EXPECT_EQ(Truncate({Top, 1}), UINT64_MAX);
}

}  // namespace
}  // namespace vorlith
