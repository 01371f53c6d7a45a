#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>

#include "sheet/LevelRamp.h"
#include "text/GlyphFill.h"
#include "text/truetype/DejaVuFixture.h"
#include "text/truetype/TrueTypeFace.h"

namespace vorlith {
namespace {

using test::OpenDejaVu;
using test::Page;
using test::SampleFontFromFile;

// Rows from the baseline up to the top of the ink of at least half coverage.
int InkTop(const InkBitmap& ink) {
    for (int r = 0; r < ink.Height; ++r) {
        for (int k = 0; k < ink.Width; ++k) {
            if (ink.At(k, r) >= 128) {
                return ink.Top - r;
            }
        }
    }
    return 0;
}

int Columns(const InkBitmap& ink, int row) {
    int count = 0;
    for (int k = 0; k < ink.Width; ++k) {
        count += ink.At(k, row) >= 128 ? 1 : 0;
    }
    return count;
}

double RowInk(const InkBitmap& ink, int row) {
    double sum = 0;
    for (int k = 0; k < ink.Width; ++k) {
        sum += ink.At(k, row);
    }
    return sum / 255;
}

struct CapitalCase {
    int Size;
    int CapRows;  // FreeType's: rows of at least half ink that the flat capitals rise
};

// DejaVu's capitals are 1493 of 2048 units tall; FreeType puts them on these many rows, each
// standing on the baseline (its last row of ink is the one right above it).
TEST(TrueTypeFace, CapitalsStandOnTheBaselineAsTallAsFreeTypesWithinARow) {
    const auto face = OpenDejaVu();
    ASSERT_NE(face, nullptr);
    const CapitalCase cases[] = {{8, 6}, {10, 7}, {12, 9}, {14, 10}, {16, 12}, {20, 15}, {24, 17}, {30, 22}};
    for (const CapitalCase& row : cases) {
        for (const char32_t c : FlatCapitals) {
            const std::optional<InkBitmap> ink = face->Render(c, row.Size);
            ASSERT_TRUE(ink.has_value()) << row.Size;
            const std::optional<int> height = InkHeight(*ink);
            ASSERT_TRUE(height.has_value());
            EXPECT_LE(std::abs(*height - row.CapRows), 1) << "size " << row.Size << " U+" << std::hex << unsigned(c);
            EXPECT_LE(std::abs(InkTop(*ink) - row.CapRows), 1) << "size " << row.Size;
            // The bottom row of half ink is the one right above the baseline.
            EXPECT_EQ(InkTop(*ink) - *height, 0) << "size " << row.Size << " U+" << std::hex << unsigned(c);
            EXPECT_GE(ink->Height - ink->Top, 0);
        }
    }
}

// Every level of a filled glyph is its pixel's coverage x 9 / 255, rounded to the nearest, so
// levels run from 0 to 9 and the edges take the levels between.
TEST(TrueTypeFace, FilledLevelsAreTheCoverageInNinths) {
    const auto face = OpenDejaVu();
    ASSERT_NE(face, nullptr);
    const CodePage page = Page("cp1250");
    for (const char32_t c : {U'ą', U'Ł', U'ś', U'W'}) {
        FontModel font = SampleFontFromFile();
        FillRequest request;
        request.Codes = {*page.CodeOf(c)};
        request.Replace = true;
        request.Size = 20;
        request.Baseline = 10;
        // Rendered whole and as they are: no marks put on letters, no weight matched, no fit.
        request.Compose = false;
        request.Weight = 0;
        request.Accents = AccentRoom::Cut;
        request.MatchWidths = false;
        const FillResult result = FillGlyphs(font, page, *face, request);
        ASSERT_EQ(result.Kind, FillKind::Done) << result.Detail;
        const InkBitmap ink = *face->Render(c, 20);
        const TSHeader& glyph = font.Headers[*page.CodeOf(c)];
        const int shift = -std::min(0, ink.Left);
        std::vector<int> seen(LevelCount, 0);
        for (int r = 0; r < ink.Height; ++r) {
            const int row = 10 + 1 - ink.Top + r;
            for (int k = 0; k < ink.Width && row >= 0 && row < glyph.Height; ++k) {
                const int expected = (ink.At(k, r) * 9 + 127) / 255;
                EXPECT_EQ(glyph.Glyph[row][ink.Left + k + shift], expected) << "U+" << std::hex << unsigned(c);
                ++seen[static_cast<std::size_t>(expected)];
            }
        }
        EXPECT_GT(seen[9], 0) << "no full ink in U+" << std::hex << unsigned(c);
        EXPECT_GT(std::accumulate(seen.begin() + 1, seen.begin() + 9, 0), 0) << "no edge levels";
    }
}

struct FillRefusalCase {
    const char* Name;
    std::vector<int> Codes;
    std::optional<int> Size;
    std::optional<int> Baseline;
    const char* Page;
    FillKind Kind;
    std::string Detail;
};

void PrintTo(const FillRefusalCase& row, std::ostream* os) { *os << row.Name; }

class TrueTypeFill : public ::testing::TestWithParam<FillRefusalCase> {};

// The sample font is 12 rows high; a refused fill leaves it as it was.
TEST_P(TrueTypeFill, RefusesWhatDoesNotFitTheSampleFont) {
    const auto face = OpenDejaVu();
    ASSERT_NE(face, nullptr);
    const FillRefusalCase& row = GetParam();
    const CodePage page = Page(row.Page);
    FontModel font = SampleFontFromFile();
    const FontModel before = font;
    FillRequest request;
    request.Codes = row.Codes;
    request.Replace = true;
    request.Size = row.Size;
    request.Baseline = row.Baseline;
    request.Weight = 0;  // the stems as DejaVu draws them at that size
    request.MatchWidths = false;
    const FillResult result = FillGlyphs(font, page, *face, request);
    EXPECT_EQ(result.Kind, row.Kind) << result.Detail;
    EXPECT_EQ(result.Detail, row.Detail);
    for (int code = 0; code < CharCount; ++code) {
        EXPECT_EQ(font.Headers[code].Glyph, before.Headers[code].Glyph) << code;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrueTypeFill,
    ::testing::Values(FillRefusalCase{"TooWide",
                                      {65, 87},
                                      60,
                                      std::nullopt,
                                      "cp1252",
                                      FillKind::TooLarge,
                                      "Character 65 (U+0041 A) would be 41 x 12; a cell holds 30 x 30."},
                      FillRefusalCase{"BaselineBelowTheLine",
                                      {65},
                                      std::nullopt,
                                      12,
                                      "cp1252",
                                      FillKind::BadBaseline,
                                      "Baseline row 12 is not in the line of 12 rows (0 to 11)."},
                      FillRefusalCase{"BaselineAboveTheLine",
                                      {65},
                                      12,
                                      -1,
                                      "cp1252",
                                      FillKind::BadBaseline,
                                      "Baseline row -1 is not in the line of 12 rows (0 to 11)."}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TrueTypeFace, NamesACharacterItLacksAndFillsTheOthers) {
    const auto face = OpenDejaVu();
    ASSERT_NE(face, nullptr);
    const CodePage page = Page("cp874");
    FontModel font = SampleFontFromFile();
    FillRequest request;
    request.Codes = {65, 66, 0xA1};
    request.Replace = true;
    const FillResult result = FillGlyphs(font, page, *face, request);
    ASSERT_EQ(result.Kind, FillKind::Done) << result.Detail;
    EXPECT_EQ(result.NotInSource, (std::vector<std::uint8_t>{0xA1}));
    EXPECT_EQ(result.Filled.size(), 2u);
    EXPECT_EQ(font.Headers[0xA1].Width, 0);
    EXPECT_FALSE(face->HasChar(U'ก'));
    EXPECT_FALSE(face->RenderStyled(U'ก', 12, {}).has_value());
}

// A font whose em is 16 units draws DejaVu's 1,500-unit capitals a hundred times its size: a
// glyph box past the limit is refused before its bitmap is made, whatever the rasteriser.
TEST(TrueTypeFace, RefusesAGlyphBoxTooLargeForMemory) {
    std::vector<std::uint8_t> bytes = test::DejaVuBytes();
    ASSERT_GT(bytes.size(), 12u);
    const auto u16 = [&](std::size_t at) { return static_cast<std::size_t>(bytes[at] << 8 | bytes[at + 1]); };
    const auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
    bool patched = false;
    for (std::size_t table = 0; table < u16(4); ++table) {
        const std::size_t record = 12 + 16 * table;
        if (std::string(bytes.begin() + static_cast<std::ptrdiff_t>(record),
                        bytes.begin() + static_cast<std::ptrdiff_t>(record) + 4) == "head") {
            const std::size_t unitsPerEm = u32(record + 8) + 18;
            bytes[unitsPerEm] = 0;
            bytes[unitsPerEm + 1] = 16;
            patched = true;
        }
    }
    ASSERT_TRUE(patched);
    TrueTypeFace::Opened opened = TrueTypeFace::Open(std::move(bytes));
    ASSERT_NE(opened.Face, nullptr) << opened.Reason;
    EXPECT_TRUE(opened.Face->Render(U'H', 2).has_value()) << "a box within the limit is drawn";
    EXPECT_FALSE(opened.Face->Render(U'H', 255).has_value());
}

TEST(TrueTypeFace, RefusesStylesOutsideTheirRange) {
    const auto face = OpenDejaVu();
    ASSERT_NE(face, nullptr);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const GlyphStyle bad[] = {{0.0, 0.0}, {-1.0, 0.0}, {4.5, 0.0}, {nan, 0.0}, {1.0, -3.0}, {1.0, 9.0}, {1.0, nan}};
    for (const GlyphStyle& style : bad) {
        EXPECT_FALSE(face->RenderStyled(U'H', 12, style).has_value()) << style.VerticalScale << " " << style.Embolden;
    }
    const std::optional<InkBitmap> plain = face->Render(U'H', 12);
    const std::optional<InkBitmap> styled = face->RenderStyled(U'H', 12, {1.0, 0.0});
    ASSERT_TRUE(plain.has_value() && styled.has_value());
    EXPECT_EQ(styled->Coverage, plain->Coverage);
    EXPECT_EQ(styled->Top, plain->Top);
    EXPECT_EQ(styled->Advance, plain->Advance);
}

struct ScaleCase {
    char32_t Letter;
    int Size;
    double Scale;
};

// Heights shrink or grow from the baseline; widths and the advance stay.
TEST(TrueTypeFace, AVerticalScaleChangesHeightsOnly) {
    const auto face = OpenDejaVu();
    ASSERT_NE(face, nullptr);
    const ScaleCase cases[] = {{U'H', 24, 0.5}, {U'H', 20, 0.75}, {U'E', 16, 1.5}, {U'Ł', 24, 0.5}, {U'I', 12, 2.0}};
    for (const ScaleCase& row : cases) {
        const InkBitmap plain = *face->Render(row.Letter, row.Size);
        const std::optional<InkBitmap> scaled = face->RenderStyled(row.Letter, row.Size, {row.Scale, 0.0});
        ASSERT_TRUE(scaled.has_value());
        const std::string what = "U+" + std::to_string(unsigned(row.Letter)) + " at " + std::to_string(row.Size) +
                                 " x " + std::to_string(row.Scale);
        EXPECT_LE(std::abs(*InkHeight(*scaled) - *InkHeight(plain) * row.Scale), 1.0) << what;
        EXPECT_LE(std::abs(InkTop(*scaled) - InkTop(plain) * row.Scale), 1.0) << what;
        EXPECT_EQ(InkTop(*scaled), *InkHeight(*scaled)) << what << ": not on the baseline";
        EXPECT_EQ(scaled->Width, plain.Width) << what;
        EXPECT_EQ(scaled->Left, plain.Left) << what;
        EXPECT_EQ(scaled->Advance, plain.Advance) << what;
        // The stems keep their width: the same columns of half ink a quarter of the way up.
        EXPECT_EQ(Columns(*scaled, scaled->Top - 1 - InkTop(*scaled) / 4),
                  Columns(plain, plain.Top - 1 - InkTop(plain) / 4))
            << what;
    }
}

// One pixel of emboldening widens each stem of H by about a pixel and the advance by one; the
// left edge and the baseline stay.
TEST(TrueTypeFace, EmboldeningWidensTheStems) {
    const auto face = OpenDejaVu();
    ASSERT_NE(face, nullptr);
    for (const int size : {16, 24, 32}) {
        const InkBitmap plain = *face->Render(U'H', size);
        const std::optional<InkBitmap> bold = face->RenderStyled(U'H', size, {1.0, 1.0});
        ASSERT_TRUE(bold.has_value());
        EXPECT_EQ(bold->Advance, plain.Advance + 1) << size;
        EXPECT_LE(std::abs(bold->Width - (plain.Width + 1)), 1) << size;
        EXPECT_LE(std::abs(bold->Left - plain.Left), 1) << size;
        EXPECT_LE(std::abs(InkTop(*bold) - (InkTop(plain) + 1)), 1) << size;
        EXPECT_EQ(InkTop(*bold), *InkHeight(*bold)) << size << ": not on the baseline";
        // A row through both stems, below the bar: two stems, each a pixel wider.
        const int plainRow = plain.Top - 1 - InkTop(plain) / 4;
        const int boldRow = bold->Top - 1 - InkTop(*bold) / 4;
        const double added = RowInk(*bold, boldRow) - RowInk(plain, plainRow);
        EXPECT_GT(added, 1.5) << size;
        EXPECT_LT(added, 2.5) << size;
        // Half a pixel keeps the stems' ink between.
        const InkBitmap half = *face->RenderStyled(U'H', size, {1.0, 0.5});
        const double halfAdded = RowInk(half, half.Top - 1 - InkTop(half) / 4) - RowInk(plain, plainRow);
        EXPECT_GT(halfAdded, 0.5) << size;
        EXPECT_LT(halfAdded, 1.5) << size;
    }
}

// A letter with a hole: the hole shrinks instead of the letter growing inwards.
TEST(TrueTypeFace, EmboldeningGrowsInkIntoHolesNotOutOfThem) {
    const auto face = OpenDejaVu();
    ASSERT_NE(face, nullptr);
    const InkBitmap plain = *face->Render(U'O', 24);
    const InkBitmap bold = *face->RenderStyled(U'O', 24, {1.0, 1.0});
    const int plainMiddle = plain.Top - InkTop(plain) / 2;
    const int boldMiddle = bold.Top - InkTop(bold) / 2;
    EXPECT_GT(RowInk(bold, boldMiddle), RowInk(plain, plainMiddle) + 1.5);
    EXPECT_LT(Columns(bold, boldMiddle), bold.Width);  // the hole is still there
    const double total = std::accumulate(bold.Coverage.begin(), bold.Coverage.end(), 0.0) -
                         std::accumulate(plain.Coverage.begin(), plain.Coverage.end(), 0.0);
    EXPECT_GT(total, 0);
}

}  // namespace
}  // namespace vorlith
