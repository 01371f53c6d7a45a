/*
 * Checks how outline glyphs from DejaVu Sans are opened, rendered and written into a bitmap font.
 * The first tests look at the face alone: what Open refuses, which characters it has and how large
 * its ink is. The later ones pass that face to FillGlyphs, which changes a freshly read sample
 * font in place, and then inspect the headers it wrote. For single letters the expected values
 * come from measuring the font's capitals before the fill and rendering the same letter again at
 * the size the fill reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "text/GlyphFill.h"
#include "text/truetype/DejaVuFixture.h"
#include "text/truetype/TrueTypeFace.h"

namespace vorlith {
namespace {

using test::OpenDejaVu;
using test::Page;
using test::SampleFontFromFile;

TEST(TrueTypeFace, RefusesBytesThatAreNoFont) {
    // The 4096 zeros are long enough that a length check alone would not explain their refusal.
    const std::vector<std::vector<std::uint8_t>> inputs = {{},
                                                           {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'},
                                                           std::vector<std::uint8_t>(4096, 0),
                                                           {0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x80}};
    for (const auto& bytes : inputs) {
        const TrueTypeFace::Opened opened = TrueTypeFace::Open(bytes);
        EXPECT_EQ(opened.Face, nullptr) << bytes.size();
        EXPECT_FALSE(opened.Reason.empty());
        // Words, not a bare number: "... unknown file format (FreeType error 2)".
        EXPECT_EQ(opened.Reason.find(": FreeType error"), std::string::npos) << opened.Reason;
    }
    // Each rasteriser in its own words: FreeType's "unknown file format", stb's check of the tables.
    const std::string reason = TrueTypeFace::Open(std::vector<std::uint8_t>(4096, 0)).Reason;
    EXPECT_TRUE(reason.find("unknown file format") != std::string::npos || reason.find("TrueType") != std::string::npos)
        << reason;
}

TEST(TrueTypeFace, RendersDejaVuWithItsAdvanceAndCapHeight) {
    const auto face = OpenDejaVu();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->Name(), "DejaVu Sans Book");
    EXPECT_TRUE(face->HasChar(U'ą'));
    EXPECT_TRUE(face->HasChar(U'Ж'));
    EXPECT_FALSE(face->HasChar(U'ก'));  // DejaVu Sans has no Thai
    // Capitals are 1493 of 2048 units tall, so at size 12 H comes to 8.75 rows, drawn as 9; at
    // size 40 it comes to about 29, well over the 25 asked for below.
    const std::optional<InkBitmap> h = face->Render(U'H', 12);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(InkHeight(*h), 9);
    // Top counts rows upwards from the baseline, so a Top equal to the ink height means H stands
    // right on it.
    EXPECT_EQ(h->Top, 9);
    EXPECT_GE(h->Advance, h->Left + h->Width);
    const std::optional<InkBitmap> big = face->Render(U'H', 40);
    ASSERT_TRUE(big.has_value());
    EXPECT_GT(*InkHeight(*big), 25);
    // A character the face lacks gives an empty optional, not a placeholder box.
    EXPECT_FALSE(face->Render(U'ก', 12).has_value());
}

struct LetterCase {
    // Must name a page that contains Letter, because the test dereferences both lookups unchecked.
    const char* Page;
    char32_t Letter;
    bool Descends;  // ink below the baseline: ą, ę, ý, Д
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the row in failure
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const LetterCase& row, std::ostream* os) { *os << row.Page << " U+" << std::hex << unsigned(row.Letter); }

class DejaVuLetters : public ::testing::TestWithParam<LetterCase> {};

// Polish, Czech and Russian letters drawn into the sample font sit on its capitals' row, as
// tall as its line, as wide as DejaVu's advance, in levels 0 to 9 with smooth edges.
TEST_P(DejaVuLetters, SitWithTheSampleFontsOwnGlyphs) {
    const auto face = OpenDejaVu();
    ASSERT_NE(face, nullptr);
    const CodePage page = Page(GetParam().Page);
    FontModel font = SampleFontFromFile();
    const std::optional<CapitalRows> capitals = MeasureCapitals(font, page);
    ASSERT_TRUE(capitals.has_value());
    const int code = *page.CodeOf(GetParam().Letter);
    // The slot has to start empty, so that the glyph measured below can only have come from the
    // fill.
    ASSERT_EQ(font.Headers[code].Width, 0);

    FillRequest request;
    request.Codes = {code};
    request.Compose = false;  // each letter rendered whole, as wide as DejaVu draws it
    request.Weight = 0;
    request.MatchWidths = false;
    const FillResult result = FillGlyphs(font, page, *face, request);
    ASSERT_EQ(result.Kind, FillKind::Done) << result.Detail;
    ASSERT_EQ(result.Filled.size(), 1u);
    EXPECT_EQ(result.Baseline, capitals->Baseline);
    // The request sets no size, so the reference is rendered at the one the fill chose; the next
    // check shows that this size gives H the height of the font's own capitals.
    const InkBitmap ink = *face->Render(GetParam().Letter, result.Size);
    EXPECT_EQ(InkHeight(*face->Render(U'H', result.Size)), capitals->Height);

    const TSHeader& glyph = font.Headers[code];
    EXPECT_EQ(glyph.Height, font.MaxHeight);
    // Ink that starts left of the origin widens the cell: with Left -1, Width 8 and Advance 7 the
    // result is max(7, 7) + 1 = 8.
    EXPECT_EQ(glyph.Width, std::max(ink.Advance, ink.Left + ink.Width) - std::min(0, ink.Left));
    // Rows count downwards, so the last match is the lowest. If no row matches, -1 remains and
    // both baseline checks below fail.
    int lowestHalfInk = -1;
    for (int r = 0; r < glyph.Height; ++r) {
        const auto row = glyph.Glyph[r];
        // Level 5 is where half coverage begins: (128 * 9 + 127) / 255 is 5, while 127 gives 4.
        // This keeps the test in step with InkHeight's idea of a row.
        if (std::any_of(row.begin(), row.end(), [](Level level) { return level >= 5; })) {
            lowestHalfInk = r;
        }
    }
    if (GetParam().Descends) {
        EXPECT_GT(lowestHalfInk, capitals->Baseline);
    } else {
        EXPECT_EQ(lowestHalfInk, capitals->Baseline);
    }
    const auto levels = glyph.Glyph.Levels();
    // Thin strokes at 12 pixels may not reach full ink.
    EXPECT_LE(*std::max_element(levels.begin(), levels.end()), 9);
    EXPECT_GE(*std::max_element(levels.begin(), levels.end()), 7);
    EXPECT_TRUE(std::any_of(levels.begin(), levels.end(), [](Level level) { return level > 0 && level < 9; }));
}

// Descends must say whether ink of at least level 5 falls below the baseline; a fainter trace
// there still counts as false.
INSTANTIATE_TEST_SUITE_P(Table, DejaVuLetters,
                         ::testing::Values(LetterCase{"cp1250", U'ł', false}, LetterCase{"cp1250", U'ś', false},
                                           LetterCase{"cp1250", U'ż', false}, LetterCase{"cp1250", U'ó', false},
                                           LetterCase{"cp1250", U'ą', true}, LetterCase{"cp1250", U'ę', true},
                                           LetterCase{"cp1250", U'Ł', false}, LetterCase{"cp1250", U'č', false},
                                           LetterCase{"cp1250", U'ř', false}, LetterCase{"cp1250", U'ů', false},
                                           LetterCase{"cp1250", U'ý', true}, LetterCase{"iso-8859-2", U'ž', false},
                                           LetterCase{"cp1251", U'Ж', false}, LetterCase{"cp1251", U'Я', false},
                                           LetterCase{"cp1251", U'б', false}, LetterCase{"cp1251", U'Д', true},
                                           LetterCase{"iso-8859-5", U'ш', false}));

TEST(TrueTypeFace, FillsTheSampleFontForPolishWithItsCapitalsHeight) {
    const auto face = OpenDejaVu();
    ASSERT_NE(face, nullptr);
    const CodePage page = Page("cp1250");
    FontModel font = SampleFontFromFile();
    // An empty request leaves the choice of codes, size and baseline to FillGlyphs.
    const FillResult result = FillGlyphs(font, page, *face, {});
    ASSERT_EQ(result.Kind, FillKind::Done) << result.Detail;
    EXPECT_TRUE(result.NotInSource.empty());
    for (int code = 0; code < CharCount; ++code) {
        if (page.IsPrintable(code)) {
            EXPECT_GT(font.Headers[code].Width, 0) << code;
            // A cell holds at most 30 columns, the limit FillGlyphs names when it refuses a glyph
            // as too large.
            EXPECT_LE(font.Headers[code].Width, 30) << code;
            EXPECT_GT(font.Headers[code].Height, 0) << code;
        }
    }
}

}  // namespace
}  // namespace vorlith
