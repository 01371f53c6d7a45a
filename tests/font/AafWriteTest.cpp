/*
 * Compares the bytes from WriteAaf with layouts worked out by hand and reads them back through
 * ReadAaf. A model is filled with glyphs, written, and the result is checked as a whole or field
 * by field. The pixel offsets get most of the attention, because they have to follow from the
 * glyph sizes alone.
 */
#include <gtest/gtest.h>

#include "font/AafFile.h"
#include "font/BigEndian.h"
#include "support/AafBuilder.h"

namespace vorlith {
namespace {

// Skips the file header, `code` records of 8 bytes and the record's width and height words; code 1
// is read at AafHeaderSize + 12.
std::uint32_t WrittenOffset(const std::vector<std::uint8_t>& bytes, int code) {
    return ReadLong(bytes, AafHeaderSize + 8 * static_cast<std::size_t>(code) + 4);
}

TEST(WriteAaf, EmptyModelIsSignatureAndZeros) {
    // 12 header bytes and 256 records of 8 make 2060, with no pixels after them.
    std::vector<std::uint8_t> expected(2060, 0);
    expected[0] = expected[1] = 'A';
    expected[2] = expected[3] = 'F';
    EXPECT_EQ(WriteAaf(FontModel()), expected);
}

TEST(WriteAaf, MatchesTheFileMadeByHand) {
    FontModel font;
    font.MaxHeight = 10;
    font.HorzGap = 1;
    font.SpaceWidth = 4;
    font.VertGap = 0x1234;
    test::PutPatternGlyph(font, 0, 2, 3);
    test::PutPatternGlyph(font, 'M', 9, 12);
    test::PutPatternGlyph(font, 255, 1, 1);

    std::vector<std::uint8_t> expected =
        test::AafBuilder().Metrics(10, 1, 4, 0x1234).Char(0, 2, 3).Char('M', 9, 12).Char(255, 1, 1).Bytes();
    EXPECT_EQ(WriteAaf(font), expected);
}

TEST(WriteAaf, OffsetsAreRunningSumsNotTheModelsOffsets) {
    FontModel font;
    test::PutPatternGlyph(font, 0, 2, 3);
    test::PutPatternGlyph(font, 1, 4, 5);
    // Stale offsets, which would show up in the file if they were copied instead of summed.
    for (TSHeader& header : font.Headers) header.Offset = 999;

    std::vector<std::uint8_t> bytes = WriteAaf(font);
    // 2060 + 2 * 3 + 4 * 5 = 2086.
    EXPECT_EQ(bytes.size(), 2086u);
    EXPECT_EQ(WrittenOffset(bytes, 0), 0u);
    EXPECT_EQ(WrittenOffset(bytes, 1), 6u);
    for (int code = 2; code < CharCount; ++code) EXPECT_EQ(WrittenOffset(bytes, code), 26u) << code;
}

TEST(WriteAaf, WidthWithoutHeightWritesNoPixels) {
    FontModel font;
    test::PutPatternGlyph(font, 0, 2, 3);
    font.Headers[1].Resize(3, 0);
    font.Headers[2].Resize(0, 4);
    test::PutGlyph(font, 3, 1, 1, {7});

    std::vector<std::uint8_t> bytes = WriteAaf(font);
    ASSERT_EQ(bytes.size(), 2060u + 6 + 1);
    EXPECT_EQ(ReadWord(bytes, 12 + 8), 3);
    EXPECT_EQ(ReadWord(bytes, 12 + 8 + 2), 0);
    EXPECT_EQ(ReadWord(bytes, 12 + 16), 0);
    EXPECT_EQ(ReadWord(bytes, 12 + 16 + 2), 4);
    // 3 x 0 and 0 x 4 hold no pixels, so codes 1 to 3 share the offset left by the 6 pixels of
    // code 0.
    for (int code : {1, 2, 3}) EXPECT_EQ(WrittenOffset(bytes, code), 6u) << code;
    EXPECT_EQ(WrittenOffset(bytes, 255), 7u);
    EXPECT_EQ(bytes.back(), 7);
}

TEST(WriteAaf, ReadsBackAsTheSameModel) {
    FontModel font;
    font.MaxHeight = 65535;
    font.HorzGap = 300;
    font.SpaceWidth = 1;
    font.VertGap = 0;
    for (int code = 0; code < CharCount; code += 3)
        test::PutPatternGlyph(font, code, static_cast<std::uint16_t>(code % 17), static_cast<std::uint16_t>(code % 23));
    font.Headers[7].Resize(40, 0);

    FontModel readBack;
    ASSERT_TRUE(ReadAaf(WriteAaf(font), readBack).Ok());
    // The model read back carries the file's offsets, so the same running sums go into `font`
    // before the comparison.
    std::uint32_t offset = 0;
    for (TSHeader& header : font.Headers) {
        header.Offset = offset;
        offset += std::uint32_t{header.Width} * header.Height;
    }
    EXPECT_TRUE(readBack == font);
}

}  // namespace
}  // namespace vorlith
