#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>

#include "text/Coverage.h"
#include "text/GlyphCompose.h"
#include "text/GlyphFill.h"
#include "text/GlyphWeight.h"
#include "text/truetype/DejaVuFixture.h"
#include "text/truetype/TrueTypeFace.h"

namespace vorlith {
namespace {

using test::OpenDejaVu;
using test::Page;
using test::SampleFontFromFile;

std::unique_ptr<TrueTypeFace> OpenDejaVuBold() {
    ReadResult file = ReadWholeFile(test::DejaVuSans.parent_path() / "DejaVuSans-Bold.ttf");
    EXPECT_TRUE(file.Ok) << file.Reason;
    TrueTypeFace::Opened opened = TrueTypeFace::Open(std::move(file.Bytes));
    EXPECT_NE(opened.Face, nullptr) << opened.Reason;
    return std::move(opened.Face);
}

int RowsWithInk(const TGlyph& glyph, int first, int last) {
    int rows = 0;
    for (int r = first; r <= last; ++r) {
        const auto row = glyph[r];
        rows += std::any_of(row.begin(), row.end(), [](Level level) { return level > 0; }) ? 1 : 0;
    }
    return rows;
}

struct AccentCase {
    const char* Page;
    char32_t Letter;
    const char* How;  // how the listing says it was made, up to its first comma
};

void PrintTo(const AccentCase& row, std::ostream* os) { *os << row.Page << " U+" << std::hex << unsigned(row.Letter); }

class AccentedLetters : public ::testing::TestWithParam<AccentCase> {};

// The sample font's capitals fill its line: the accented capitals are its own letters with
// the mark above, the letter a few rows shorter, and nothing cut; they differ from the base.
TEST_P(AccentedLetters, KeepTheirMarksOnTheFontsOwnLetters) {
    const auto face = OpenDejaVu();
    ASSERT_NE(face, nullptr);
    const AccentCase& row = GetParam();
    const CodePage page = Page(row.Page);
    FontModel font = SampleFontFromFile();
    const int code = *page.CodeOf(row.Letter);
    FillRequest request;
    request.Codes = {code};
    // The Cyrillic base letters are filled in the same run, as a translator would.
    for (const char32_t base : {U'Е', U'И'}) {
        if (const std::optional<std::uint8_t> other = page.CodeOf(base)) {
            request.Codes.push_back(*other);
        }
    }
    const FillResult result = FillGlyphs(font, page, *face, request);
    ASSERT_EQ(result.Kind, FillKind::Done) << result.Detail;
    EXPECT_TRUE(result.Failed.empty()) << result.Failed.front().Reason;
    const auto filled = std::find_if(result.Filled.begin(), result.Filled.end(),
                                     [&](const FilledGlyph& glyph) { return glyph.Code == code; });
    ASSERT_NE(filled, result.Filled.end());
    EXPECT_EQ(filled->How.substr(0, filled->How.find(',')), row.How);
    EXPECT_EQ(filled->CutAbove + filled->CutBelow, 0);

    const TSHeader& glyph = font.Headers[code];
    EXPECT_EQ(glyph.Height, font.MaxHeight) << "the line keeps its height";
    const TSHeader& base = font.Headers[*page.CodeOf(BaseOf(row.Letter))];
    EXPECT_NE(InLine(glyph, font.MaxHeight), InLine(base, font.MaxHeight));
    // Above the base letter's top, or below its foot: the mark.
    const std::optional<InkBox> letter = InkBoxOf(InLine(base, font.MaxHeight));
    const std::optional<InkBox> whole = InkBoxOf(glyph.Glyph);
    ASSERT_TRUE(letter && whole);
    EXPECT_TRUE(whole->Top < letter->Top || whole->Bottom > letter->Bottom ||
                RowsWithInk(glyph.Glyph, 0, letter->Top) > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AccentedLetters,
    ::testing::Values(AccentCase{"cp1250", U'Ő', "O + U+030B drawn"}, AccentCase{"cp1250", U'Ű', "U + U+030B drawn"},
                      AccentCase{"cp1250", U'Á', "A + U+0301 drawn"}, AccentCase{"cp1250", U'Í', "I + U+0301 drawn"},
                      AccentCase{"cp1250", U'Ž', "Z + U+030C drawn"}, AccentCase{"cp1250", U'í', "i + U+0301 drawn"},
                      AccentCase{"cp1254", U'İ', "I + U+0307 drawn"}, AccentCase{"cp1254", U'Ğ', "G + U+0306 drawn"},
                      AccentCase{"cp1251", U'Ё', "Е + U+0308 drawn"}, AccentCase{"cp1251", U'Й', "И + U+0306 drawn"}));

// Once the font has É, Í takes É's acute, not DejaVu's.
TEST(ComposeFill, TakesTheMarkFromAGlyphThatCarriesIt) {
    const auto face = OpenDejaVu();
    ASSERT_NE(face, nullptr);
    const CodePage page = Page("cp1250");
    FontModel font = SampleFontFromFile();
    // É drawn by hand: E without its top two rows, an acute three wide on the top row.
    TSHeader& e = font.Headers[0xC9];
    e = font.Headers['E'];
    const int top = e.Height - font.MaxHeight;
    std::fill(e.Glyph[top + 1].begin(), e.Glyph[top + 1].end(), Level{0});
    std::fill(e.Glyph[top].begin(), e.Glyph[top].end(), Level{0});
    std::fill(e.Glyph[top].begin() + 1, e.Glyph[top].begin() + 4, Level{9});

    FillRequest request;
    request.Codes = {0xCD};  // Í
    const FillResult result = FillGlyphs(font, page, *face, request);
    ASSERT_EQ(result.Filled.size(), 1u);
    EXPECT_EQ(result.Filled[0].How.substr(0, result.Filled[0].How.find(',')), "I + U+0301 from É");
    const TGlyph& i = font.Headers[0xCD].Glyph;
    const int inked = static_cast<int>(std::count(i[0].begin(), i[0].end(), Level{9}));
    EXPECT_EQ(inked, 3) << "É's bar on Í's top row";
}

// DejaVu draws Cyrillic А, С, о, р as Latin A, C, o, p: they become the font's own glyphs of
// those, byte for byte; К, which it draws otherwise, and Ж are rendered. Without composing,
// all are rendered.
TEST(ComposeFill, TakesTheFontsOwnLetterForOneDrawnAlikeInAnotherScript) {
    const auto face = OpenDejaVu();
    ASSERT_NE(face, nullptr);
    const CodePage page = Page("cp1251");
    struct Row {
        char32_t Letter;
        char32_t Like;  // 0: rendered
    };
    const Row rows[] = {{U'А', U'A'}, {U'С', U'C'}, {U'о', U'o'}, {U'р', U'p'}, {U'К', 0}, {U'Ж', 0}};
    for (const bool compose : {true, false}) {
        FontModel font = SampleFontFromFile();
        const FontModel before = font;
        FillRequest request;
        request.Compose = compose;
        for (const Row& row : rows) request.Codes.push_back(*page.CodeOf(row.Letter));
        const FillResult result = FillGlyphs(font, page, *face, request);
        ASSERT_EQ(result.Kind, FillKind::Done) << result.Detail;
        ASSERT_EQ(result.Filled.size(), std::size(rows));
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message()
                         << "U+" << std::hex << unsigned(row.Letter) << (compose ? "" : ", rendered"));
            const int code = *page.CodeOf(row.Letter);
            const auto filled = std::find_if(result.Filled.begin(), result.Filled.end(),
                                             [&](const FilledGlyph& glyph) { return glyph.Code == code; });
            ASSERT_NE(filled, result.Filled.end());
            if (compose && row.Like != 0) {
                const int like = *page.CodeOf(row.Like);
                EXPECT_EQ(filled->How,
                          "the font's " + Utf8Of(row.Like) + " (code " + std::to_string(like) + "), drawn alike");
                EXPECT_EQ(font.Headers[code].Width, before.Headers[like].Width);
                EXPECT_EQ(font.Headers[code].Height, before.Headers[like].Height);
                EXPECT_EQ(font.Headers[code].Glyph, before.Headers[like].Glyph);
            } else {
                EXPECT_EQ(filled->How.substr(0, 8), "rendered");
                EXPECT_EQ(font.Headers[code].Height, font.MaxHeight);
            }
        }
    }
}

// A font whose 0 is its O: Cyrillic О is still its O, not left out as looking like 0.
TEST(ComposeFill, ABorrowedLetterIsKeptWhereTheFontDrawsAnotherAlike) {
    const auto face = OpenDejaVu();
    ASSERT_NE(face, nullptr);
    const CodePage page = Page("cp1251");
    FontModel font = SampleFontFromFile();
    font.Headers['0'] = font.Headers['O'];
    FillRequest request;
    request.Codes = {*page.CodeOf(U'О')};
    const FillResult result = FillGlyphs(font, page, *face, request);
    EXPECT_TRUE(result.Failed.empty()) << result.Failed.front().Reason;
    ASSERT_EQ(result.Filled.size(), 1u);
    EXPECT_EQ(result.Filled[0].How, "the font's O (code 79), drawn alike");
    EXPECT_EQ(font.Headers[request.Codes[0]].Glyph, font.Headers['O'].Glyph);
}

struct RoomCase {
    const char* Name;
    AccentRoom Room;
    int MaxHeightAfter;  // 0: more than 12
    bool Cut;
    const char* How;
};

void PrintTo(const RoomCase& row, std::ostream* os) { *os << row.Name; }

class AccentRoomCases : public ::testing::TestWithParam<RoomCase> {};

// Ő rendered whole from DejaVu is taller than the sample font's line.
TEST_P(AccentRoomCases, RenderedWhole) {
    const auto face = OpenDejaVu();
    ASSERT_NE(face, nullptr);
    const RoomCase& row = GetParam();
    const CodePage page = Page("cp1250");
    FontModel font = SampleFontFromFile();
    FillRequest request;
    request.Codes = {0xD5};
    request.Compose = false;
    request.Accents = row.Room;
    const FillResult result = FillGlyphs(font, page, *face, request);
    ASSERT_EQ(result.Kind, FillKind::Done) << result.Detail;
    ASSERT_EQ(result.Filled.size(), 1u);
    EXPECT_EQ(result.Filled[0].CutAbove > 0, row.Cut);
    EXPECT_EQ(result.Filled[0].How.rfind(row.How, 0), 0u) << result.Filled[0].How;
    if (row.MaxHeightAfter > 0) {
        EXPECT_EQ(result.MaxHeightAfter, row.MaxHeightAfter);
    } else {
        EXPECT_GT(result.MaxHeightAfter, 12);
        EXPECT_EQ(font.Headers[0xD5].Height, result.MaxHeightAfter);
    }
    EXPECT_EQ(font.MaxHeight, result.MaxHeightAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, AccentRoomCases,
                         ::testing::Values(RoomCase{"Fit", AccentRoom::Fit, 12, false, "rendered at "},
                                           // The line grows for marks put on letters only: a letter
                                           // rendered whole is fitted to it.
                                           RoomCase{"Rise", AccentRoom::Rise, 12, false, "rendered at "},
                                           RoomCase{"Cut", AccentRoom::Cut, 12, true, "rendered"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The rows dropped to make room are the ones most like their neighbours: an E keeps its three
// bars, loses stem rows, and stands where it stood.
TEST(ComposeFill, DropsTheRowsThatChangeTheLetterLeast) {
    TGlyph e(4, 9);
    for (int r = 2; r <= 8; ++r) {
        e[r][0] = 9;
    }
    for (const int r : {2, 5, 8}) {
        std::fill(e[r].begin(), e[r].end(), Level{9});
    }
    MarkInk mark;
    mark.Ink = TGlyph{{0, 9}, {9, 0}};
    const std::optional<Composed> composed = PutMark(e, mark, 8, AccentRoom::Fit);
    ASSERT_TRUE(composed);
    EXPECT_EQ(composed->DroppedRows, 1);
    const TGlyph& g = composed->Glyph;
    int bars = 0;
    for (int r = 0; r < g.Height(); ++r) {
        bars += std::all_of(g[r].begin(), g[r].end(), [](Level level) { return level == 9; }) ? 1 : 0;
    }
    EXPECT_EQ(bars, 3);
    EXPECT_EQ(g[8][3], 9) << "the bottom bar on the baseline";
    EXPECT_EQ(g[0][2], 9) << "the mark on the top row, centred";
    EXPECT_EQ(RowsWithInk(g, 2, 2), 0) << "one blank row between mark and letter";
    // No room at all: the letter would lose more than half its rows.
    mark.Ink = TGlyph(1, 8);
    mark.Ink[0][0] = 9;
    EXPECT_FALSE(PutMark(e, mark, 8, AccentRoom::Fit));
}

// A descender deeper than the rows under the baseline is fitted the same way, unless cut.
TEST(ComposeFill, FitsADescenderTooDeepForTheLine) {
    const auto face = OpenDejaVu();
    ASSERT_NE(face, nullptr);
    const CodePage page = Page("cp1252");
    for (const AccentRoom room : {AccentRoom::Fit, AccentRoom::Cut}) {
        FontModel font = SampleFontFromFile();
        FillRequest request;
        request.Codes = {'j'};
        request.Replace = true;
        request.Baseline = 9;  // two rows under it
        request.Size = 14;
        request.Accents = room;
        const FillResult result = FillGlyphs(font, page, *face, request);
        ASSERT_EQ(result.Filled.size(), 1u) << (result.Failed.empty() ? "" : result.Failed[0].Reason);
        if (room == AccentRoom::Fit) {
            EXPECT_EQ(result.Filled[0].CutBelow, 0);
            EXPECT_EQ(result.Filled[0].How.rfind("rendered at ", 0), 0u) << result.Filled[0].How;
        } else {
            EXPECT_GT(result.Filled[0].CutBelow, 0);
        }
    }
}

// A glyph that would show as another character's is left out: Ő rendered with its accent cut
// off is the O that DejaVu draws.
TEST(ComposeFill, LeavesOutAGlyphThatLooksLikeAnother) {
    const auto face = OpenDejaVu();
    ASSERT_NE(face, nullptr);
    const CodePage page = Page("cp1250");
    FontModel font = SampleFontFromFile();
    FillRequest request;
    request.Codes = {'O', 0xD5};
    request.Replace = true;
    request.Compose = false;
    request.Accents = AccentRoom::Cut;
    request.Baseline = 5;  // the accent wholly above the line
    request.Size = 8;
    const FillResult result = FillGlyphs(font, page, *face, request);
    ASSERT_EQ(result.Kind, FillKind::Done) << result.Detail;
    ASSERT_EQ(result.Failed.size(), 1u);
    EXPECT_EQ(result.Failed[0].Code, 0xD5);
    EXPECT_EQ(result.Failed[0].Reason, "it would look like O");
    EXPECT_EQ(font.Headers[0xD5].Width, 0);
}

// A font with DejaVu Sans Bold's stems: letters rendered from DejaVu Sans Book are emboldened
// to match, within a third of a pixel, and --weight 0 leaves them as they are.
TEST(ComposeFill, MatchesTheStemsOfTheFont) {
    const auto book = OpenDejaVu();
    const auto bold = OpenDejaVuBold();
    ASSERT_TRUE(book && bold);
    const CodePage page = Page("cp1250");
    FontModel font = SampleFontFromFile();
    FillRequest heavy;
    heavy.Replace = true;
    heavy.Compose = false;
    heavy.Weight = 0;
    heavy.Size = 16;
    for (int code = 'A'; code <= 'z'; ++code) {
        heavy.Codes.push_back(code);
    }
    ASSERT_EQ(FillGlyphs(font, page, *bold, heavy).Kind, FillKind::Done);
    const std::optional<double> stems = FontStemWidth(font, page);
    ASSERT_TRUE(stems);
    EXPECT_GT(*stems, 1.8);

    FillRequest request;
    request.Codes = {0xA3};  // Ł, which has no decomposition
    FontModel matched = font;
    const FillResult result = FillGlyphs(matched, page, *book, request);
    ASSERT_EQ(result.Kind, FillKind::Done) << result.Detail;
    EXPECT_GT(result.Embolden, 0.3);
    ASSERT_TRUE(result.SourceStem && result.FontStem);
    EXPECT_NEAR(*result.SourceStem, *result.FontStem, 0.34);

    request.Weight = 0;
    const FillResult plain = FillGlyphs(font, page, *book, request);
    EXPECT_EQ(plain.Embolden, 0);
    EXPECT_LT(*plain.SourceStem, *stems - 0.5);
}

}  // namespace
}  // namespace vorlith
