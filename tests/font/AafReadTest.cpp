/*
 * Tests reading the AAF font format, both from a whole file in memory and in stages: measuring
 * from the head, parsing the head, then taking the glyphs from a pixel source. AafBuilder makes
 * the files together with the model they should give, and writing the model back checks that
 * nothing was lost. Bad input must be told apart as not a font or as damaged. In both cases the
 * caller's model has to stay as it was, which is why these tests start from a font that is already
 * filled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

#include "font/AafFile.h"
#include "support/AafBuilder.h"

namespace vorlith {
namespace {

using test::AafBuilder;

// A model with something in every field, to show that a refused file leaves it alone.
FontModel EarlierFont() {
    FontModel font;
    font.MaxHeight = 11;
    font.HorzGap = 2;
    font.VertGap = 3;
    font.SpaceWidth = 5;
    test::PutPatternGlyph(font, 'A', 6, 11);
    // A glyph with a height but no width, so that a size without any pixels is also among the
    // things that must survive a refusal or vanish with a load.
    test::PutPatternGlyph(font, 'b', 0, 4);
    font.Headers['A'].Offset = 1234;
    return font;
}

// The metrics are given in file order: height, horizontal gap, space width, vertical gap. The
// glyphs need 6, 20 and 1 bytes and include the first and the last code.
AafBuilder SmallFont() { return AafBuilder().Metrics(5, 1, 3, 2).Char(0, 2, 3).Char(65, 4, 5).Char(255, 1, 1); }

TEST(ReadAaf, EmptyCharactersFileOfExactly2060Bytes) {
    std::vector<std::uint8_t> bytes = AafBuilder().Metrics(7, 1, 4, 2).Bytes();
    // 12 bytes of header, which are the signature and four 16-bit numbers, and then 256
    // descriptors of 8 bytes: width and height with 16 bits each and an offset with 32.
    ASSERT_EQ(bytes.size(), 2060u);

    // Starting from a filled model shows that the zeros below were put there by the reader.
    FontModel font = EarlierFont();
    ASSERT_TRUE(ReadAaf(bytes, font).Ok());

    for (const TSHeader& header : font.Headers) {
        EXPECT_EQ(header.Width, 0);
        EXPECT_EQ(header.Height, 0);
        EXPECT_EQ(header.Offset, 0u);
        EXPECT_TRUE(header.Glyph.empty());
    }
    EXPECT_EQ(font.MaxHeight, 7);
    EXPECT_EQ(font.HorzGap, 1);
    EXPECT_EQ(font.SpaceWidth, 4);
    EXPECT_EQ(font.VertGap, 2);
}

TEST(ReadAaf, HeaderHoldsSpaceWidthBeforeVertGap) {
    // The header is spelled out byte by byte instead of using AafBuilder, so the order of the
    // fields is checked independently of the builder. Numbers are stored high byte first: 0x00,
    // 0x0A is 10.
    std::vector<std::uint8_t> bytes = {'A', 'A', 'F', 'F', 0x00, 0x0A, 0x00, 0x01, 0x00, 0x04, 0x00, 0x02};
    bytes.resize(2060, 0);

    FontModel font;
    ASSERT_TRUE(ReadAaf(bytes, font).Ok());
    EXPECT_EQ(font.MaxHeight, 10);
    EXPECT_EQ(font.HorzGap, 1);
    EXPECT_EQ(font.SpaceWidth, 4);
    EXPECT_EQ(font.VertGap, 2);
    EXPECT_EQ(WriteAaf(font), bytes);
}

TEST(ReadAaf, FullSixteenBitMetrics) {
    FontModel font;
    // 0x1234 would come out as 0x3412 if the bytes were swapped, and 0x8001 would turn negative if
    // it passed through a signed 16-bit type.
    ASSERT_TRUE(ReadAaf(AafBuilder().Metrics(0xFFFF, 0x1234, 0x8001, 0xABCD).Bytes(), font).Ok());
    EXPECT_EQ(font.MaxHeight, 0xFFFF);
    EXPECT_EQ(font.HorzGap, 0x1234);
    EXPECT_EQ(font.SpaceWidth, 0x8001);
    EXPECT_EQ(font.VertGap, 0xABCD);
}

TEST(ReadAaf, ReadsEveryCharacterAndItsOffset) {
    AafBuilder builder = SmallFont();
    FontModel font = EarlierFont();
    ASSERT_TRUE(ReadAaf(builder.Bytes(), font).Ok());
    EXPECT_TRUE(font == builder.Model());
    // Row 4, column 3 is the bottom right pixel of the 4 x 5 glyph, so a mix-up of rows and
    // columns would show.
    EXPECT_EQ(font.Headers[65].Glyph[4][3], test::PatternLevel(65, 4, 3));
    EXPECT_EQ(font.Headers[65].Offset, 6u);
    // Offsets count from the start of the pixel area: the 6 bytes of code 0 and the 20 of code 65
    // lie before this glyph.
    EXPECT_EQ(font.Headers[255].Offset, 26u);
}

TEST(ReadAaf, RefusesAWrongSignatureAndLeavesTheModel) {
    // Wrong case, reversed halves, a single letter in the wrong case, a wrong last letter and no
    // letters at all: the four bytes have to match exactly.
    const std::vector<std::array<std::uint8_t, 4>> signatures = {
        {'a', 'a', 'f', 'f'}, {'F', 'F', 'A', 'A'}, {'A', 'a', 'F', 'F'}, {'A', 'A', 'F', 'E'}, {0, 0, 0, 0},
    };
    for (const auto& signature : signatures) {
        SCOPED_TRACE(std::string(signature.begin(), signature.end()));
        FontModel font = EarlierFont();
        EXPECT_EQ(ReadAaf(SmallFont().Signature(signature).Bytes(), font).Kind, OutcomeKind::NotAFont);
        EXPECT_TRUE(font == EarlierFont());
    }
}

TEST(ReadAaf, FewerThanFourBytesIsNotAFont) {
    const std::vector<std::uint8_t> bytes = {'A', 'A', 'F', 'F'};
    // The bytes are right as far as they go, but a signature that is not complete does not count.
    // From four bytes on, the same beginning is a damaged font, as the next test shows.
    for (std::size_t length = 0; length < 4; ++length) {
        SCOPED_TRACE(length);
        FontModel font = EarlierFont();
        EXPECT_EQ(ReadAaf(std::span(bytes).first(length), font).Kind, OutcomeKind::NotAFont);
        EXPECT_TRUE(font == EarlierFont());
    }
}

TEST(ReadAaf, CutShortIsDamagedAndLeavesTheModel) {
    std::vector<std::uint8_t> bytes = SmallFont().Bytes();
    // 2060 bytes of header and descriptors plus 6 + 20 + 1 pixels. The lengths below are chosen
    // against this layout, so a change to SmallFont means choosing them anew.
    ASSERT_EQ(bytes.size(), 2087u);
    // In the header, in the descriptors, at their end, inside a glyph, one byte before the end.
    for (std::size_t length : {4u, 11u, 12u, 500u, 2059u, 2060u, 2070u, 2086u}) {
        SCOPED_TRACE(length);
        FontModel font = EarlierFont();
        EXPECT_EQ(ReadAaf(std::span(bytes).first(length), font).Kind, OutcomeKind::Damaged);
        EXPECT_TRUE(font == EarlierFont());
    }
}

TEST(ReadAaf, HostileSizesAreDamagedBeforeAnythingIsAllocated) {
    AafBuilder everyCharHuge;
    // Each descriptor announces 65535 x 65535 = 4294836225 pixels with none behind it. The reader
    // has to compare the announced sum with the file's length before it reserves memory for a
    // glyph.
    for (int code = 0; code < CharCount; ++code) everyCharHuge.Descriptor(code, 65535, 65535);
    // 65535 x 65535 + 65535 x 2 + 1 is 2^32: a 32-bit sum would wrap to 0 and let it through.
    AafBuilder wrapsThirtyTwoBits =
        AafBuilder().Descriptor(0, 65535, 65535).Descriptor(1, 65535, 2).Descriptor(2, 1, 1);
    // Here some pixel bytes do follow, but 1000 are far fewer than the one glyph announces.
    AafBuilder oneHugeGlyph = AafBuilder().Descriptor(200, 65535, 65535).Trailing(std::vector<std::uint8_t>(1000));

    for (const AafBuilder* builder : {&everyCharHuge, &wrapsThirtyTwoBits, &oneHugeGlyph}) {
        FontModel font = EarlierFont();
        EXPECT_EQ(ReadAaf(builder->Bytes(), font).Kind, OutcomeKind::Damaged);
        EXPECT_TRUE(font == EarlierFont());
    }
}

TEST(ReadAaf, PixelsAreReadBackToBackWhateverTheOffsetsSay) {
    // Offsets with a gap, one past the end, and two characters pointing at the same bytes.
    AafBuilder builder = AafBuilder()
                             .Char(0, 2, 2, {1, 2, 3, 4})
                             .Char(1, 1, 3, {5, 6, 7})
                             .Char(2, 3, 1, {8, 9, 0})
                             .Offset(0, 1000)
                             .Offset(1, 0)
                             .Offset(2, 0)
                             .Offset(3, 0xFFFFFFFF);
    FontModel font;
    ASSERT_TRUE(ReadAaf(builder.Bytes(), font).Ok());

    // The pixels go to the characters in the order of their codes: four bytes to code 0, the next
    // three to code 1, the last three to code 2. The stored offsets play no part in this.
    EXPECT_EQ(font.Headers[0].Glyph, (TGlyph{{1, 2}, {3, 4}}));
    EXPECT_EQ(font.Headers[1].Glyph, (TGlyph{{5}, {6}, {7}}));
    EXPECT_EQ(font.Headers[2].Glyph, (TGlyph{{8, 9, 0}}));
    EXPECT_EQ(font.Headers[0].Offset, 1000u);
    EXPECT_EQ(font.Headers[1].Offset, 0u);
    EXPECT_EQ(font.Headers[2].Offset, 0u);
    // The offsets are kept as read, even an impossible one on a character without pixels, so that
    // writing the font can give them back.
    EXPECT_EQ(font.Headers[3].Offset, 0xFFFFFFFFu);
}

TEST(ReadAaf, GlyphsWithoutPixelsKeepTheirOtherSize) {
    // Codes 10 and 11 take no bytes from the pixel area, so the 7 and 8 of code 12 come first in
    // it.
    AafBuilder builder = AafBuilder().Char(10, 3, 0).Char(11, 0, 4).Char(12, 2, 1, {7, 8});
    FontModel font;
    ASSERT_TRUE(ReadAaf(builder.Bytes(), font).Ok());

    EXPECT_EQ(font.Headers[10].Width, 3);
    EXPECT_EQ(font.Headers[10].Height, 0);
    EXPECT_TRUE(font.Headers[10].Glyph.empty());
    EXPECT_EQ(font.Headers[11].Width, 0);
    EXPECT_EQ(font.Headers[11].Height, 4);
    // Four rows without columns are not the same as a glyph of 0 x 0; the height has to survive in
    // the glyph as well as in the header.
    EXPECT_EQ(font.Headers[11].Glyph, TGlyph(0, 4));
    EXPECT_EQ(font.Headers[12].Glyph, (TGlyph{{7, 8}}));
}

TEST(ReadAaf, LevelsAboveNineAreKeptAsTheyAre) {
    const std::vector<std::uint8_t> levels = {12, 200, 255, 0, 10, 9};
    std::vector<std::uint8_t> bytes = AafBuilder().Char(65, 3, 2, levels).Bytes();
    FontModel font;
    ASSERT_TRUE(ReadAaf(bytes, font).Ok());
    EXPECT_EQ(font.Headers[65].Glyph, (TGlyph{{12, 200, 255}, {0, 10, 9}}));
    // The levels are neither limited to 9 nor refused, as the written file must be the same as the
    // one read.
    EXPECT_EQ(WriteAaf(font), bytes);
}

TEST(ReadAaf, TrailingBytesAreIgnoredAndDroppedOnWrite) {
    std::vector<std::uint8_t> bytes = SmallFont().Bytes();
    std::vector<std::uint8_t> withTrailing = SmallFont().Trailing({'x', 'y', 0, 9}).Bytes();
    FontModel font;
    ASSERT_TRUE(ReadAaf(withTrailing, font).Ok());
    EXPECT_TRUE(font == SmallFont().Model());
    // Writing gives the file without the four extra bytes, so a round trip is identical only for
    // files that end with their last pixel.
    EXPECT_EQ(WriteAaf(font), bytes);
}

TEST(ReadAaf, RoundTripIsByteIdentical) {
    AafBuilder builder = AafBuilder().Metrics(30, 2, 9, 4);
    // Widths run from 0 to 30 and heights from 0 to 32 at different rhythms, which gives many
    // shapes, among them ones without pixels: code 31 is 0 x 23 and code 33 is 2 x 0.
    for (int code = 0; code < CharCount; ++code)
        builder.Char(code, static_cast<std::uint16_t>(code % 31), static_cast<std::uint16_t>((code * 5) % 33));
    // Replaces the 13 x 22 glyph the loop gave this code by one far wider than any other.
    builder.Char(44, 200, 3);
    std::vector<std::uint8_t> bytes = builder.Bytes();

    FontModel font;
    ASSERT_TRUE(ReadAaf(bytes, font).Ok());
    EXPECT_EQ(WriteAaf(font), bytes);
}

TEST(ReadAaf, ALoadReplacesTheWholeEarlierFont) {
    FontModel font = EarlierFont();
    ASSERT_TRUE(ReadAaf(SmallFont().Bytes(), font).Ok());
    EXPECT_TRUE(font == SmallFont().Model());
    // SmallFont has no 'b', so the earlier font's character must be gone and not merely left out
    // of the load.
    EXPECT_TRUE(font.Headers['b'].Glyph.empty());
}

}  // namespace
// What the reader needs of a file, from its head: the descriptors and the pixels they announce,
// never what lies after them; the refusals are those of ReadAaf over the whole file.
TEST(MeasureAaf, AsksForTheAnnouncedPixelsOnly) {
    const std::vector<std::uint8_t> font = SmallFont().Bytes();
    // Only the header and descriptors are handed over. The length of the whole file is passed as a
    // number, so the pixels need not be in memory to be measured.
    const std::span<const std::uint8_t> head = std::span(font).first(AafDescriptorsEnd);
    struct Row {
        const char* Name;
        std::uint64_t FileLength;
        OutcomeKind Kind;
    };
    for (const Row& row : {Row{"exact", font.size(), OutcomeKind::Done},
                           Row{"three gigabytes after", std::uint64_t{3} << 30, OutcomeKind::Done},
                           Row{"one byte short", font.size() - 1, OutcomeKind::Damaged}}) {
        SCOPED_TRACE(row.Name);
        std::uint64_t length = 0;
        EXPECT_EQ(MeasureAaf(head, row.FileLength, length).Kind, row.Kind);
        // After a refusal the length is not looked at; only the outcome counts.
        if (row.Kind == OutcomeKind::Done) {
            EXPECT_EQ(length, font.size());
        }
    }
    std::uint64_t length = 0;
    EXPECT_EQ(MeasureAaf({}, 0, length).Detail, "The file is empty.");
    // The signature is right, but the file ends within the descriptors.
    EXPECT_EQ(MeasureAaf(std::span(font).first(100), 100, length).Kind, OutcomeKind::Damaged);
    const std::vector<std::uint8_t> lower = {'a', 'a', 'f', 'f'};
    // Four bytes are enough to refuse a wrong signature, before the file's length or the absent
    // descriptors matter.
    EXPECT_EQ(MeasureAaf(lower, std::uint64_t{3} << 30, length).Kind, OutcomeKind::NotAFont);
}

// The pixel area handed out piece by piece, counting what was read and what passed over.
class CountingPixels : public AafPixelSource {
public:
    // The span does not own the bytes, so the vector behind it must outlive this object.
    explicit CountingPixels(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Read(std::span<std::uint8_t> target) override {
        // All or nothing: when too few bytes are left, nothing is copied, counted or used up.
        if (bytes_.size() < target.size()) return false;
        std::copy_n(bytes_.begin(), target.size(), target.begin());
        bytes_ = bytes_.subspan(target.size());
        ReadBytes += target.size();
        return true;
    }
    bool Skip(std::uint64_t count) override {
        // The 64-bit count is compared before it is narrowed to size_t below, so the cast cannot
        // lose anything.
        if (bytes_.size() < count) return false;
        bytes_ = bytes_.subspan(static_cast<std::size_t>(count));
        Skipped += count;
        return true;
    }
    // The reader passes this text on as the Detail of its outcome, which the test below compares.
    std::string Failure() const override { return "cut short"; }

    std::uint64_t ReadBytes = 0;
    std::uint64_t Skipped = 0;

private:
    std::span<const std::uint8_t> bytes_;
};

// Each glyph is read once, into its place, and only where the reader asks for its levels: a glyph
// larger than a sheet's cell that no other glyph's size matches can be like no other, so
// telling look-alikes needs it not; a smaller one may look all but like one of another size.
TEST(ReadAafGlyphs, ReadsTheLevelsAskedForAndPassesOverTheRest) {
    // 'A' and 'B' 4 x 5, 'C' 3 x 3 alone of its size, 'D' 0 x 7, 'E' 31 x 1 alone of its size.
    const AafBuilder builder = AafBuilder()
                                   .Metrics(5, 1, 3, 2)
                                   .Char('A', 4, 5)
                                   .Char('B', 4, 5)
                                   .Char('C', 3, 3)
                                   .Char('D', 0, 7)
                                   .Char('E', 31, 1);
    const std::vector<std::uint8_t> bytes = builder.Bytes();
    const FontModel model = builder.Model();
    struct Row {
        const char* What;
        AafLevels Levels;
        std::string Read;  // the codes whose levels are read
    };
    for (const Row& row : {Row{"all", AafLevels::All, "ABCE"}, Row{"none", AafLevels::None, ""},
                           Row{"shared sizes", AafLevels::SharedSizes, "ABC"}}) {
        SCOPED_TRACE(row.What);
        AafHead head;
        ASSERT_TRUE(ReadAafHead(std::span(bytes).first(AafDescriptorsEnd), bytes.size(), head).Ok());
        // The source starts where the descriptors end, since the reader takes the glyphs one after
        // another from the beginning of the pixel area.
        CountingPixels pixels{std::span(bytes).subspan(AafDescriptorsEnd)};
        FontModel font;
        ASSERT_TRUE(ReadAafGlyphs(head, pixels, row.Levels, font).Ok());
        // Each pixel byte is either read or skipped, exactly once. Skipping matters even for
        // levels nobody wants, because the next glyph is found only by getting past this one.
        EXPECT_EQ(pixels.ReadBytes + pixels.Skipped, 20u + 20u + 9u + 31u);
        EXPECT_EQ(font.MaxHeight, 5);
        for (const char code : {'A', 'B', 'C', 'D', 'E'}) {
            const TSHeader& got = font.Headers[static_cast<std::size_t>(code)];
            const TSHeader& expected = model.Headers[static_cast<std::size_t>(code)];
            // The sizes are there even when the levels were not asked for.
            EXPECT_EQ(got.Width, expected.Width) << code;
            EXPECT_EQ(got.Height, expected.Height) << code;
            if (row.Read.find(code) != std::string::npos) {
                EXPECT_EQ(got.Glyph, expected.Glyph) << code;
            } else {
                EXPECT_TRUE(got.Glyph.Levels().empty()) << code;
            }
        }
    }
    // A source that fails leaves the model as it was.
    AafHead head;
    ASSERT_TRUE(ReadAafHead(std::span(bytes).first(AafDescriptorsEnd), bytes.size(), head).Ok());
    // 30 bytes hold the 20 of 'A' but not the next 20 of 'B'. The failure thus comes after one
    // glyph was read, and still none of it may reach the caller's font.
    CountingPixels cut{std::span(bytes).subspan(AafDescriptorsEnd, 30)};
    FontModel font = EarlierFont();
    const Outcome outcome = ReadAafGlyphs(head, cut, AafLevels::All, font);
    EXPECT_EQ(outcome.Kind, OutcomeKind::Damaged);
    EXPECT_EQ(outcome.Detail, "cut short");
    EXPECT_TRUE(font == EarlierFont());
    // So does one that puts its reads off and fails only when it finishes them.
    class PutOff : public AafPixelSource {
    public:
        // Claims success without filling the target, like a source that only queues the read.
        // Levels obtained this way are not valid until Finish has returned true.
        bool Read(std::span<std::uint8_t>) override { return true; }
        bool Skip(std::uint64_t) override { return true; }
        // The reader has to call this and heed the answer before it hands over the font; otherwise
        // the test would get a font full of unread levels and an outcome of Done.
        bool Finish() override { return false; }
        std::string Failure() const override { return "ended late"; }
    } putOff;
    // The same head serves a second time, as reading the glyphs does not use it up.
    const Outcome late = ReadAafGlyphs(head, putOff, AafLevels::All, font);
    EXPECT_EQ(late.Kind, OutcomeKind::Damaged);
    EXPECT_EQ(late.Detail, "ended late");
    EXPECT_TRUE(font == EarlierFont());
}

}  // namespace vorlith
