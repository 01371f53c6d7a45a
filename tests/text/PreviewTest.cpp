/*
 * Checks the preview picture against pixel positions worked out by hand. Text turns UTF-8 into a
 * PreviewText through a code page, SmallFont and Style supply glyphs and colours, and
 * DrawPreview's picture is read back with LevelAt, which undoes the colour coding of Style. The
 * table covers alignment, gaps, empty lines, tall glyphs and missing characters; the single tests
 * cover scale, the count of missing characters, letters written in parts and the limit on text
 * length.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "text/Preview.h"
#include "text/TextFile.h"

namespace vorlith {
namespace {

// MaxHeight 4, HorzGap 1, VertGap 1, SpaceWidth 2; 'A' 2 x 3, 'B' 1 x 1, 'T' 1 x 6 (taller
// than MaxHeight). Every other code is empty.
FontModel SmallFont() {
    FontModel font;
    font.MaxHeight = 4;
    font.HorzGap = 1;
    font.VertGap = 1;
    font.SpaceWidth = 2;
    font.Headers['A'].Glyph = TGlyph{{1, 2}, {3, 4}, {9, 12}};
    font.Headers['B'].Glyph = TGlyph{{7}};
    font.Headers['T'].Glyph = TGlyph{{5}, {5}, {5}, {5}, {5}, {6}};
    for (const int c : {'A', 'B', 'T'}) {
        font.Headers[c].Width = font.Headers[c].Glyph.Width();
        font.Headers[c].Height = font.Headers[c].Glyph.Height();
    }
    return font;
}

// Each level gets a colour of its own: red = 10 x level.
PreviewStyle Style(GlyphAlign align = GlyphAlign::Bottom, int scale = 1) {
    PreviewStyle style;
    for (int level = 0; level < LevelCount; ++level) {
        // Green and blue are the same for each level, so LevelAt can tell a level's colour from a
        // stray one: level 7 is (70, 100, 200).
        style.Colors[level] = MakeColor(10 * level, 100, 200);
    }
    style.Align = align;
    style.Scale = scale;
    return style;
}

CodePage Cp1250() { return *LoadCodePage(*FindCodePage("cp1250")).Page; }

PreviewText Text(const CodePage& page, const std::string& utf8) {
    PreviewText text(page);
    const std::vector<std::uint8_t> bytes(utf8.begin(), utf8.end());
    ReadUtf8Text(bytes, [&](std::span<const char32_t> chars) { return text.Add(chars); });
    return text;
}

// The level whose colour the pixel has; -1 for any other colour.
int LevelAt(const RgbImage& image, int x, int y) {
    const auto rgb = image.At(x, y);
    // Red must be a multiple of 10: 90 gives level 9, while 95 gives -1, which no table row
    // expects.
    if (rgb[1] != 100 || rgb[2] != 200 || rgb[0] % 10 != 0) {
        return -1;
    }
    return rgb[0] / 10;
}

struct PixelCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* Name;
    std::string Text;
    GlyphAlign Align;
    int Width;
    int Height;
    std::vector<std::array<int, 3>> Pixels;  // x, y, level
};

void PrintTo(const PixelCase& row, std::ostream* os) { *os << row.Name; }

class PreviewPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PreviewPixels, StandWhereTheGameDrawsThem) {
    const CodePage page = Cp1250();
    const PreviewText text = Text(page, GetParam().Text);
    const PreviewStyle style = Style(GetParam().Align);
    const PreviewSize size = MeasurePreview(SmallFont(), text, style);
    const RgbImage image = DrawPreview(SmallFont(), text, style);
    // Stops here on a wrong size, as the pixels below are listed for the expected one and could
    // lie outside another.
    ASSERT_EQ(image.Width, GetParam().Width);
    ASSERT_EQ(image.Height, GetParam().Height);
    EXPECT_EQ(size.Width, static_cast<std::uint64_t>(image.Width));
    EXPECT_EQ(size.Height, static_cast<std::uint64_t>(image.Height));
    for (const auto& [x, y, level] : GetParam().Pixels) {
        EXPECT_EQ(LevelAt(image, x, y), level) << "at " << x << ", " << y;
    }
}

// Gaps stand between items only, with none after the last: two spaces and B make 2 + 1 + 2 + 1 + 1
// = 7 wide, and three lines make 4 + 1 + 4 + 1 + 4 = 14 high, which puts the one row of the last B
// at y 13. With T the line is 6 high, so B sinks to y 5.
INSTANTIATE_TEST_SUITE_P(
    Table, PreviewPixels,
    ::testing::Values(
        // A at 0, gap, B at 3, gap, space 5-6, gap, A at 8; line 2 starts at 4 + 1.
        PixelCase{"OnTheLinesBottom",
                  "AB A\nB",
                  GlyphAlign::Bottom,
                  10,
                  9,
                  {{0, 0, 0},
                   {0, 1, 1},
                   {1, 1, 2},
                   {0, 2, 3},
                   {1, 3, 9},
                   {2, 3, 0},
                   {3, 3, 7},
                   {3, 2, 0},
                   {5, 3, 0},
                   {6, 3, 0},
                   {8, 1, 1},
                   {9, 3, 9},
                   {0, 4, 0},
                   {0, 5, 0},
                   {0, 8, 7}}},
        PixelCase{"FromTheLinesTop",
                  "AB A\nB",
                  GlyphAlign::Top,
                  10,
                  9,
                  {{0, 0, 1}, {1, 2, 9}, {0, 3, 0}, {3, 0, 7}, {3, 3, 0}, {0, 5, 7}, {0, 8, 0}}},
        PixelCase{"ALineFeedAtTheEndStartsNoLine", "B\n", GlyphAlign::Bottom, 1, 4, {{0, 3, 7}}},
        PixelCase{"AnEmptyLineKeepsItsHeight", "B\n\nB", GlyphAlign::Bottom, 1, 14, {{0, 3, 7}, {0, 8, 0}, {0, 13, 7}}},
        PixelCase{"ATallerGlyphMakesTheLineTaller",
                  "BT",
                  GlyphAlign::Bottom,
                  3,
                  6,
                  {{0, 5, 7}, {0, 4, 0}, {2, 0, 5}, {2, 5, 6}}},
        PixelCase{"SpacesAreSpaceWidthAndGaps", "  B", GlyphAlign::Bottom, 7, 4, {{6, 3, 7}, {5, 3, 0}}},
        // ż has a code but no glyph, Ж no code: each a box of 3 x 4 in level 9, hollow.
        PixelCase{"MissingCharactersAreBoxes",
                  "żЖ",
                  GlyphAlign::Bottom,
                  7,
                  4,
                  {{0, 0, 9}, {2, 0, 9}, {0, 3, 9}, {2, 3, 9}, {1, 1, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 9}, {6, 3, 9}}},
        PixelCase{"NoTextIsOnePixelByOneLine", "", GlyphAlign::Bottom, 1, 4, {{0, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Preview, ScaleDrawsEachPixelAsASquare) {
    const CodePage page = Cp1250();
    const PreviewText text = Text(page, "A");
    const RgbImage image = DrawPreview(SmallFont(), text, Style(GlyphAlign::Bottom, 3));
    ASSERT_EQ(image.Width, 6);
    ASSERT_EQ(image.Height, 12);
    // The line has 4 rows and A only 3, so at the bottom A starts at row 1, which scale 3 draws as
    // y 3 to 5. Its first row {1, 2} becomes two squares of 3 x 3.
    for (int y = 3; y < 6; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(LevelAt(image, x, y), 1) << x << ", " << y;
            EXPECT_EQ(LevelAt(image, x + 3, y), 2) << x << ", " << y;
        }
    }
    EXPECT_EQ(LevelAt(image, 0, 2), 0);
    EXPECT_EQ(MeasurePreview(SmallFont(), text, Style(GlyphAlign::Bottom, 3)).Width, 6u);
}

TEST(Preview, NamesTheMissingCharactersWithTheirCounts) {
    const CodePage page = Cp1250();
    // ż has a code in cp1250 and Ж has none, yet both are counted. The space has no glyph in
    // SmallFont either, but is not missing.
    const auto missing = MissingInPreview(SmallFont(), Text(page, "AżЖż x"));
    const std::map<char32_t, std::uint64_t> expected = {{U'x', 1}, {U'ż', 2}, {U'Ж', 1}};
    EXPECT_EQ(missing, expected);
}

// cp1258 writes Ấ as Â and U+0301, and the game sets the acute as a character of its own,
// beside the letter: so does the preview.
TEST(Preview, SetsALetterThatTheCodePageWritesInPartsAsTheGameDoes) {
    const CodePage page = *LoadCodePage(*FindCodePage("cp1258")).Page;
    FontModel font = SmallFont();
    font.Headers[0xC2] = font.Headers['A'];
    font.Headers[0xEC] = font.Headers['B'];
    const PreviewText text = Text(page, "\u1EA4B");
    ASSERT_EQ(text.Lines().size(), 1u);
    std::vector<int> codes;
    for (const PreviewItem& item : text.Lines()[0]) {
        codes.push_back(item.Code);
    }
    EXPECT_EQ(codes, (std::vector<int>{0xC2, 0xEC, 'B'}));
    EXPECT_EQ(text.Decomposed(), std::vector<char32_t>{U'\u1EA4'});
    EXPECT_TRUE(text.Marks());
    const RgbImage image = DrawPreview(font, text, Style());
    // The width is 2 + 1 + 1 + 1 + 1: the mark takes a column of its own at x 3, with a gap on
    // each side, and B follows at x 5.
    ASSERT_EQ(image.Width, 6);
    EXPECT_EQ(LevelAt(image, 1, 3), 9);
    EXPECT_EQ(LevelAt(image, 3, 3), 7);
    EXPECT_EQ(LevelAt(image, 3, 0), 0);
    EXPECT_EQ(LevelAt(image, 5, 3), 7);
    EXPECT_TRUE(MissingInPreview(font, text).empty());

    // Where the page has the letter whole, nothing is written in parts.
    const PreviewText whole = Text(page, "\u00C2B");
    EXPECT_TRUE(whole.Decomposed().empty());
    EXPECT_FALSE(whole.Marks());
}

TEST(Preview, ATextPastTheLimitIsRefusedAsItIsRead) {
    const CodePage page = Cp1250();
    PreviewText text(page);
    const std::u32string line(1000, U'A');
    std::size_t pieces = 0;
    while (text.Add(line)) {
        ++pieces;
        // Ends the test if Add never refuses, where the loop would otherwise run on.
        ASSERT_LE(pieces, PreviewText::MaxItems / 1000);
    }
    // Each A is one item, so just the full pieces of 1000 that fit in MaxItems are taken.
    EXPECT_EQ(pieces, PreviewText::MaxItems / 1000);
}

}  // namespace
}  // namespace vorlith
