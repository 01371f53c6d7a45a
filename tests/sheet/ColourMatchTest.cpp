#include "sheet/ColourMatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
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

// However many colours a picture has, each pixel gets its own colour's index: runs of every
// length from one pixel on, stray colours near each level taken as that level, and the colours
// past what the match places a byte each as it counts them (256) met midway; the same when the
// picture is held by the places of its colours.
TEST(MatchColours, EveryPixelKeepsItsColoursIndexWithManyColours) {
    LevelRamp ramp;
    ramp.LowColor = 0x000000;
    ramp.HighColor = 0x00FF00;
    MakeLevelColors(ramp);
    for (const int strays : {0, 245, 246, 300, 1500}) {
        BmpPicture picture;
        picture.Form.BitCount = 24;
        picture.Form.ChannelBits = {8, 8, 8};
        std::vector<std::uint8_t> expected;
        const auto add = [&](TColor colour, int count, std::uint8_t index) {
            picture.Pixels.insert(picture.Pixels.end(), count, colour);
            expected.insert(expected.end(), count, index);
        };
        // The eleven colours first, in runs of 1 to 17 pixels, so that each is the commonest of
        // its kind; each stray a level's colour with a little red and blue, nearest that level.
        for (int i = 0; i < 11 * 17; ++i) {
            const int k = i % 11;
            add(k == FrameIndex ? 0xFFFFFF : ramp.LevelColors[k], 1 + i % 17, static_cast<std::uint8_t>(k));
        }
        for (int n = 0; n < strays; ++n) {
            const int level = n % LevelCount;
            const int near = 1 + n / LevelCount;
            const TColor levelColour = ramp.LevelColors[level];
            add(MakeColor(near % 16, GreenOf(levelColour), near / 16), 1 + n % 3, static_cast<std::uint8_t>(level));
            add(levelColour, 1 + n % 11, static_cast<std::uint8_t>(level));
        }
        const ColourMatch match = MatchColours(picture, ramp.LowColor, ramp.HighColor, true);
        ASSERT_TRUE(match.Ok) << strays << " strays: " << match.Problem;
        EXPECT_FALSE(match.Found) << strays << " strays";
        EXPECT_EQ(match.Indices, expected) << strays << " strays";

        // The same picture held as a decoder holds one of more than 256 colours: each pixel the
        // place of its colour in the order first met.
        BmpPicture placed;
        placed.Form = picture.Form;
        placed.WidePlaced = true;
        std::map<TColor, std::uint16_t> placeOf;
        for (const TColor colour : picture.Pixels) {
            const auto [at, isNew] = placeOf.try_emplace(colour, static_cast<std::uint16_t>(placed.Palette.size()));
            if (isNew) placed.Palette.push_back(colour);
            placed.WideIndices.push_back(at->second);
        }
        placed.PlaceCounts.assign(placed.Palette.size(), 0);
        for (const std::uint16_t place : placed.WideIndices) ++placed.PlaceCounts[place];
        const ColourMatch byPlace = MatchColours(placed, ramp.LowColor, ramp.HighColor, true);
        ASSERT_TRUE(byPlace.Ok) << strays << " strays: " << byPlace.Problem;
        EXPECT_EQ(byPlace.Unmatched, match.Unmatched) << strays << " strays";
        EXPECT_EQ(byPlace.Indices, expected) << strays << " strays";
    }
}

}  // namespace
}  // namespace vorlith
