/*
 * Checks how empty glyphs of a bitmap font are filled from an outline source to match the font's
 * capitals. The path runs from measuring the rows the capitals stand on, through choosing a render
 * size whose capitals are as tall, to placing each bitmap in a glyph as tall as the line, with
 * coverage turned into levels 0 to 9. The steps are tested singly and then through FillGlyphs,
 * with a fake source whose boxes can be worked out by hand. FillGlyphs changes the font it is
 * given, so each run starts from a fresh one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>

#include "text/GlyphFill.h"

namespace vorlith {
namespace {

// The tests rely on three of its codes: 0xB9 is ą, 0x80 is € and 0x81 is undefined.
CodePage Cp1250() { return *LoadCodePage(*FindCodePage("cp1250")).Page; }

// A stand-in outline font: capitals are solid boxes 3 wide and 7/10 of the size tall on the
// baseline; 'ą' a box of half that with a faint top row and two rows below the baseline;
// '€' one more than three times the size wide. It has only the characters it is given.
class FakeSource : public GlyphSource {
public:
    explicit FakeSource(std::set<char32_t> chars) : chars_(std::move(chars)) {}

    bool HasChar(char32_t c) const override { return chars_.count(c) > 0; }

    std::optional<InkBitmap> Render(char32_t c, int size) override {
        sizes.insert(size);
        // Integer division rounds down: size 9 gives 6 rows and size 10 gives 7, so 10 is the
        // first size to match capitals of 7 rows.
        const int capHeight = size * 7 / 10;
        InkBitmap ink;
        ink.Advance = 4;
        ink.Width = 3;
        if (c == U'ą') {
            // At size 10 this is Top 3 and Height 5: three rows ending on the baseline and two
            // below it.
            ink.Top = capHeight / 2;
            ink.Height = capHeight / 2 + 2;
        } else if (c == U'€') {
            // At size 10 this is 31 columns, which the TooWide case needs to be refused.
            ink.Width = 3 * size + 1;
            ink.Advance = 3 * size + 1;
            ink.Top = capHeight;
            ink.Height = capHeight;
        } else {
            ink.Top = capHeight;
            ink.Height = capHeight;
        }
        ink.Coverage.assign(static_cast<std::size_t>(ink.Width) * ink.Height, 255);
        if (c == U'ą') {
            // Coverage runs row by row from the top, so the first Width values are the top row;
            // 128 becomes level 5.
            std::fill(ink.Coverage.begin(), ink.Coverage.begin() + ink.Width, 128);
        }
        return ink;
    }

    // Every size Render was asked for, so a test can see whether others were tried before the one
    // used.
    std::set<int> sizes;

private:
    std::set<char32_t> chars_;
};

std::set<char32_t> Capitals() { return {std::begin(FlatCapitals), std::end(FlatCapitals)}; }

// MaxHeight 12; the capitals E F H I K L M N T X Z, 5 x 12 each, inked in rows 2 to 8 with a
// faint row 9 under them (level 4, less than half ink); every other code empty.
FontModel CapitalsFont() {
    FontModel font;
    font.MaxHeight = 12;
    for (const char32_t c : FlatCapitals) {
        // A character can index the headers here because capitals have the same number in Unicode
        // and in cp1250.
        TSHeader& header = font.Headers[c];
        header.Resize(5, 12);
        for (int r = 2; r <= 9; ++r) {
            for (int k = 0; k < 5; ++k) {
                header.Glyph[r][k] = r == 9 ? 4 : 9;
            }
        }
    }
    return font;
}

TEST(GlyphFill, CoverageBecomesTheNearestLevel) {
    // One level is 255 / 9, about 28.3, of coverage, and the pairs sit on both sides of the
    // rounding points: 14 is 0.49 of a level and gives 0, 15 is 0.53 and gives 1.
    const std::pair<int, Level> table[] = {{0, 0},   {14, 0},  {15, 1},  {42, 1},  {43, 2},
                                           {127, 4}, {128, 5}, {240, 8}, {241, 9}, {255, 9}};
    for (const auto& [coverage, level] : table) {
        EXPECT_EQ(LevelOfCoverage(static_cast<std::uint8_t>(coverage)), level) << coverage;
    }
}

TEST(GlyphFill, CapitalsGiveTheRowTheyStandOnAndTheirHeight) {
    const CodePage page = Cp1250();
    std::optional<CapitalRows> rows = MeasureCapitals(CapitalsFont(), page);
    ASSERT_TRUE(rows.has_value());
    // The faint row 9 does not count as ink, so the capitals span rows 2 to 8, which is 8 - 2 + 1
    // = 7 rows.
    EXPECT_EQ(rows->Baseline, 8);
    EXPECT_EQ(rows->Height, 7);

    // Shorter glyphs stand on the line's bottom; one odd capital does not outvote the others.
    FontModel font = CapitalsFont();
    // In a line of 12 a glyph 9 tall starts 3 rows down, so ink in its rows 0 to 5 lies on line
    // rows 3 to 8: the same baseline, but a height of 6.
    font.Headers['E'].Resize(3, 9);
    for (int r = 0; r <= 5; ++r) {
        font.Headers['E'].Glyph[r][0] = 9;
    }
    font.Headers['Z'].Resize(3, 12);
    // Z now has ink on row 11 only, which taken alone would give baseline 11 and height 1.
    font.Headers['Z'].Glyph[11][0] = 9;
    rows = MeasureCapitals(font, page);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->Baseline, 8);
    EXPECT_EQ(rows->Height, 7);

    EXPECT_FALSE(MeasureCapitals(FontModel{}, page).has_value());
}

// Left counts columns from the pen to the ink and may be negative; Top counts rows from the ink's
// top down to the baseline, both included. A FirstRow of -1 means there is no ink to look for.
struct PlaceCase {
    const char* Name;
    int Left, Top, Width, Height, Advance;
    int GlyphWidth, CutAbove, CutBelow;
    int FirstRow, FirstColumn;  // where the ink's top-left pixel lands
};

void PrintTo(const PlaceCase& row, std::ostream* os) { *os << row.Name; }

class PlaceInkCases : public ::testing::TestWithParam<PlaceCase> {};

// A line of 6 rows whose capitals stand on row 3.
TEST_P(PlaceInkCases, PutsTheInkOnTheBaselineInALineTallGlyph) {
    const PlaceCase& c = GetParam();
    InkBitmap ink;
    ink.Left = c.Left;
    ink.Top = c.Top;
    ink.Width = c.Width;
    ink.Height = c.Height;
    ink.Advance = c.Advance;
    ink.Coverage.assign(static_cast<std::size_t>(c.Width) * c.Height, 255);
    FilledGlyph report;
    const TGlyph glyph = PlaceInk(ink, 6, 3, report);
    EXPECT_EQ(glyph.Height(), 6);
    EXPECT_EQ(glyph.Width(), c.GlyphWidth);
    EXPECT_EQ(report.Width, c.GlyphWidth);
    EXPECT_EQ(report.CutAbove, c.CutAbove);
    EXPECT_EQ(report.CutBelow, c.CutBelow);
    if (c.FirstRow >= 0) {
        EXPECT_EQ(glyph[c.FirstRow][c.FirstColumn], 9);
        // The pixels above and to the left must be blank, or the ink would start earlier than the
        // row says. At the glyph's edge there is no such neighbor to read.
        if (c.FirstRow > 0) {
            EXPECT_EQ(glyph[c.FirstRow - 1][c.FirstColumn], 0);
        }
        if (c.FirstColumn > 0) {
            EXPECT_EQ(glyph[c.FirstRow][c.FirstColumn - 1], 0);
        }
    }
}

// The ink's first row is 3 - Top + 1: Top 3 gives row 1, while Top 6 gives -2, so two rows are cut
// above. With Top 2 and Height 8 the ink would cover rows 2 to 9, and the four past row 5 are cut.
// The width spans pen, advance and ink: Left -1 with advance 4 gives 5, Left 2 with 4 columns of
// ink gives 6.
INSTANTIATE_TEST_SUITE_P(Table, PlaceInkCases,
                         ::testing::Values(PlaceCase{"CapitalOnTheBaseline", 1, 3, 2, 3, 4, 4, 0, 0, 1, 1},
                                           PlaceCase{"DescenderBelowIt", 1, 3, 2, 5, 4, 4, 0, 0, 1, 1},
                                           PlaceCase{"InkLeftOfThePenWidens", -1, 3, 3, 3, 4, 5, 0, 0, 1, 0},
                                           PlaceCase{"InkPastTheAdvanceWidens", 2, 3, 4, 3, 4, 6, 0, 0, 1, 2},
                                           PlaceCase{"AccentAboveTheLineIsCut", 0, 6, 2, 6, 3, 3, 2, 0, 0, 0},
                                           PlaceCase{"DescentBelowTheLineIsCut", 0, 2, 2, 8, 3, 3, 0, 4, 2, 0},
                                           PlaceCase{"MarkWithoutAdvance", -3, 3, 2, 1, 0, 3, 0, 0, 1, 0},
                                           PlaceCase{"SpaceLikeNoInk", 0, 0, 0, 0, 4, 4, 0, 0, -1, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(GlyphFill, FillsEveryEmptyPrintableCodeOnTheCapitalsLine) {
    const CodePage page = Cp1250();
    FontModel font = CapitalsFont();
    std::set<char32_t> chars = Capitals();
    // Ж has no code in cp1250, so having it in the source must fill nothing.
    chars.insert({U'ą', U'a', U'Ж'});
    FakeSource source(chars);
    // Rendered whole, as the source draws them: no marks put on letters, no widths matched.
    FillRequest request;
    request.Compose = false;
    request.MatchWidths = false;
    const FillResult result = FillGlyphs(font, page, source, request);
    ASSERT_EQ(result.Kind, FillKind::Done) << result.Detail;
    EXPECT_EQ(result.Size, 10);  // the smallest whose capitals are 7 rows
    EXPECT_EQ(result.Baseline, 8);

    std::vector<int> filled;
    for (const FilledGlyph& glyph : result.Filled) {
        filled.push_back(glyph.Code);
    }
    // Codes come in ascending order. No codes were named in the request, so every empty printable
    // one was a candidate, and only these two have a character in the source.
    EXPECT_EQ(filled, (std::vector<int>{'a', 0xB9}));
    // The capitals were not empty; space, controls and undefined codes are never chosen.
    EXPECT_EQ(std::count(result.NotInSource.begin(), result.NotInSource.end(), 'H'), 0);
    EXPECT_EQ(std::count(result.NotInSource.begin(), result.NotInSource.end(), ' '), 0);
    EXPECT_EQ(std::count(result.NotInSource.begin(), result.NotInSource.end(), 0x81), 0);
    // Empty and printable, but the source has no b: it is reported once and does not stop the
    // fill.
    EXPECT_EQ(std::count(result.NotInSource.begin(), result.NotInSource.end(), 'b'), 1);

    // ą: 3 rows of ink, its faint top row on 6, standing on row 8, two rows below it.
    const TSHeader& a = font.Headers[0xB9];
    // The width is the advance, 4, and the height is the font's MaxHeight. The ink starts on row 8
    // - 3 + 1 = 6 and ends on row 10, so rows 5 and 11 are blank, as is column 3 beyond the three
    // inked columns.
    EXPECT_EQ(a.Width, 4);
    EXPECT_EQ(a.Height, 12);
    EXPECT_EQ(a.Glyph[5][0], 0);
    EXPECT_EQ(a.Glyph[6][0], 5);
    EXPECT_EQ(a.Glyph[8][2], 9);
    EXPECT_EQ(a.Glyph[10][0], 9);
    EXPECT_EQ(a.Glyph[11][0], 0);
    EXPECT_EQ(a.Glyph[8][3], 0);
    const auto levels = a.Glyph.Levels();
    EXPECT_TRUE(std::all_of(levels.begin(), levels.end(), [](Level level) { return level <= 9; }));
}

TEST(GlyphFill, GivenSizeAndBaselineNeedNoCapitals) {
    const CodePage page = Cp1250();
    FontModel font;
    font.MaxHeight = 10;
    // Neither the font nor this source has any capitals, so nothing could be measured or matched
    // if the fill tried.
    FakeSource source({U'ą'});
    FillRequest request;
    request.Codes = {0xB9};
    request.Size = 20;
    request.Baseline = 6;
    const FillResult result = FillGlyphs(font, page, source, request);
    ASSERT_EQ(result.Kind, FillKind::Done) << result.Detail;
    // Only the given size was rendered; no search for a matching one took place.
    EXPECT_EQ(source.sizes, std::set<int>{20});
    // 7 rows of ink above the baseline of row 6, the top one faint.
    EXPECT_EQ(font.Headers[0xB9].Glyph[0][0], 5);
    EXPECT_EQ(font.Headers[0xB9].Glyph[8][0], 9);
    EXPECT_EQ(font.Headers[0xB9].Glyph[9][0], 0);
}

TEST(GlyphFill, NamedCodesThatAreNotEmptyAreKeptUnlessReplaced) {
    const CodePage page = Cp1250();
    for (const bool replace : {false, true}) {
        FontModel font = CapitalsFont();
        FakeSource source(Capitals());
        FillRequest request;
        request.Codes = {'H', 'K'};
        request.Replace = replace;
        // Keeps the replaced glyph at the source's advance of 4, which tells it from the font's
        // own 5 below.
        request.MatchWidths = false;
        const FillResult result = FillGlyphs(font, page, source, request);
        ASSERT_EQ(result.Kind, FillKind::Done);
        // Keeping all the named codes is still Done, not a refusal.
        EXPECT_EQ(result.Kept.size(), replace ? 0u : 2u);
        EXPECT_EQ(result.Filled.size(), replace ? 2u : 0u);
        EXPECT_EQ(font.Headers['H'].Width, replace ? 4 : 5);
    }
}

struct RefusalCase {
    const char* Name;
    FontModel Font;
    FillRequest Request;
    FillKind Kind;
    // A part of the message that Detail must contain, not the whole of it.
    const char* Mentions;
};

void PrintTo(const RefusalCase& row, std::ostream* os) { *os << row.Name; }

class FillRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(FillRefusals, LeaveTheFontAsItWas) {
    const CodePage page = Cp1250();
    FontModel font = GetParam().Font;
    std::set<char32_t> chars = Capitals();
    // With ą and € in the source, no case that names them can fail merely for lack of a character.
    chars.insert({U'ą', U'€'});
    FakeSource source(chars);
    FillRequest request = GetParam().Request;
    request.MatchWidths = false;
    const FillResult result = FillGlyphs(font, page, source, request);
    EXPECT_EQ(result.Kind, GetParam().Kind);
    EXPECT_NE(result.Detail.find(GetParam().Mentions), std::string::npos) << result.Detail;
    // All or nothing: in the TooWide case ą comes first and would fit, yet it must not be written
    // once € is refused.
    EXPECT_EQ(font, GetParam().Font);
}

// Size and baseline stay at their defaults, so the fill has to measure the font's capitals.
FillRequest Codes(std::vector<int> codes) {
    FillRequest request;
    request.Codes = std::move(codes);
    return request;
}

FontModel WithoutCapitals() {
    FontModel font;
    font.MaxHeight = 12;
    return font;
}

// The capitals stay, so that the zero line height is the only reason to refuse.
FontModel WithoutLine() {
    FontModel font = CapitalsFont();
    font.MaxHeight = 0;
    return font;
}

// The glyph for ą is only 4 wide, but it would be as tall as the line, 31 rows, and is refused for
// that alone.
FontModel TallLine() {
    FontModel font = CapitalsFont();
    font.MaxHeight = 31;
    return font;
}

// Called with 12 for a line of 12 rows, whose last row is 11: the first row outside it.
FillRequest Baseline(int row) {
    FillRequest request = Codes({0xB9});
    request.Baseline = row;
    return request;
}

// The space is refused when named, whereas a fill without named codes just passes over it.
INSTANTIATE_TEST_SUITE_P(
    Table, FillRefusals,
    ::testing::Values(
        RefusalCase{"UndefinedCode", CapitalsFont(), Codes({0xB9, 0x81}), FillKind::NotPrintable, "Code 129"},
        RefusalCase{"ControlCode", CapitalsFont(), Codes({10}), FillKind::NotPrintable, "Code 10"},
        RefusalCase{"TheSpace", CapitalsFont(), Codes({32}), FillKind::NotPrintable, "space"},
        RefusalCase{"TooWide", CapitalsFont(), Codes({0xB9, 0x80}), FillKind::TooLarge,
                    "Character 128 (U+20AC €) would be 31 x 12"},
        RefusalCase{"LineTooTall", TallLine(), Codes({0xB9}), FillKind::TooLarge, "Character 185 (U+0105 ą) would be"},
        RefusalCase{"NoCapitals", WithoutCapitals(), Codes({0xB9}), FillKind::NoCapitals, "--baseline"},
        RefusalCase{"NoLine", WithoutLine(), Codes({0xB9}), FillKind::NoLine, "Max. Height is 0"},
        RefusalCase{"BaselineBelowTheLine", CapitalsFont(), Baseline(12), FillKind::BadBaseline, "Baseline row 12"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vorlith
