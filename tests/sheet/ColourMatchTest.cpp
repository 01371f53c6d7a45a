#include "sheet/ColourMatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sheet/SheetFormat.h"

namespace vorlith {
namespace {

// A program that saves 5 bits a channel may cut each 8-bit channel or round it; either value
// is the level's, and a colour between levels is none of them.
TEST(MatchColours, FiveBitChannelsMatchCutOrRounded) {
    LevelRamp ramp;
    ramp.LowColor = 0x000000;
    ramp.HighColor = 0x30A0F0;
    MakeLevelColors(ramp);
    const auto cut = [](TColor c) { return MakeColor(RedOf(c) >> 3, GreenOf(c) >> 3, BlueOf(c) >> 3); };
    const auto rounded = [](TColor c) {
        return MakeColor((RedOf(c) * 31 + 127) / 255, (GreenOf(c) * 31 + 127) / 255, (BlueOf(c) * 31 + 127) / 255);
    };
    BmpPicture picture;
    picture.Form.BitCount = 16;
    picture.Form.ChannelBits = {5, 5, 5};
    std::vector<std::uint8_t> expected;
    for (int level = 0; level < LevelCount; ++level) {
        for (const TColor stored : {cut(ramp.LevelColors[level]), rounded(ramp.LevelColors[level])}) {
            picture.Pixels.push_back(stored);
            expected.push_back(static_cast<std::uint8_t>(level));
        }
    }
    picture.Pixels.push_back(MakeColor(31, 31, 31));
    expected.push_back(FrameIndex);
    picture.Pixels.push_back(MakeColor(1, 30, 2));
    expected.push_back(UnknownIndex);

    const ColourMatch match = MatchColours(picture, ramp.LowColor, ramp.HighColor, false);
    ASSERT_TRUE(match.Ok) << match.Problem;
    EXPECT_FALSE(match.Found);
    EXPECT_EQ(match.Indices, expected);
    EXPECT_EQ(match.Unmatched, 1u);
}

}  // namespace
}  // namespace vorlith
