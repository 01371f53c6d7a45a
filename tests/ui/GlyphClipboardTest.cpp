/*
 * Round trips and refusals of the clipboard's glyph coding: a glyph goes to bytes and back
 * unchanged, altered bytes give no glyph, and levels go out as a grey picture and return one grey
 * at a time.
 */
#include "ui/GlyphClipboard.h"

#include <gtest/gtest.h>

namespace vorlith::test {
namespace {

TEST(GlyphClipboard, ThePrivateFormatKeepsLevelsSizeAndPlace) {
    ClipGlyph glyph;
    glyph.Levels = TGlyph{{0, 9, 15}, {4, 5, 6}};
    glyph.X = -3;
    glyph.Y = 300;
    const std::vector<std::uint8_t> bytes = EncodeClipGlyph(glyph);
    const std::optional<ClipGlyph> back = DecodeClipGlyph(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Levels, glyph.Levels) << "a level past 9 too, as a font may hold one";
    EXPECT_FALSE(back->Whole);
    EXPECT_EQ(back->X, -3);
    EXPECT_EQ(back->Y, 300);

    glyph.Whole = true;
    glyph.Levels = TGlyph();
    ASSERT_TRUE(DecodeClipGlyph(EncodeClipGlyph(glyph)));
    EXPECT_TRUE(DecodeClipGlyph(EncodeClipGlyph(glyph))->Whole);
}

TEST(GlyphClipboard, BytesOfAnotherKindAreNoGlyph) {
    ClipGlyph glyph;
    glyph.Levels = TGlyph{{1, 2}, {3, 4}};
    const std::vector<std::uint8_t> good = EncodeClipGlyph(glyph);
    // After the first two, each case is the good bytes with one change: the last byte cut off, a
    // byte added at the end, or the byte at index 0, 4 or 10 replaced.
    std::vector<std::vector<std::uint8_t>> bad = {{}, {'V', 'G', 'L'}};
    bad.emplace_back(good.begin(), good.end() - 1);
    bad.push_back(good);
    bad.back().push_back(0);
    bad.push_back(good);
    bad.back()[0] = 'X';
    bad.push_back(good);
    bad.back()[4] = 2;
    bad.push_back(good);
    bad.back()[10] = 200;
    for (const auto& bytes : bad) {
        EXPECT_FALSE(DecodeClipGlyph(bytes)) << bytes.size() << " bytes";
    }
}

TEST(GlyphClipboard, LevelsGoOutAsEvenGreysAndComeBackAsTheNearest) {
    const TGlyph glyph{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
    const std::vector<std::uint8_t> grey = GreyPictureOf(glyph);
    ASSERT_EQ(grey.size(), 10u);
    EXPECT_EQ(grey[0], 255);
    EXPECT_EQ(grey[9], 0);
    for (std::size_t i = 0; i < grey.size(); ++i) {
        EXPECT_EQ(LevelOfGrey(grey[i]), i) << "level " << i;
        // Ten levels over 255 lie about 28 greys apart, so a shift of 12 stays under half a step.
        // Level 0 is already at 255 and is shifted down.
        EXPECT_EQ(LevelOfGrey(grey[i] + (i == 0 ? -12 : 12)), i) << "a grey a little off, level " << i;
    }
    EXPECT_EQ(LevelOfGrey(-5), 9);
    EXPECT_EQ(LevelOfGrey(400), 0);
}

}  // namespace
}  // namespace vorlith::test
