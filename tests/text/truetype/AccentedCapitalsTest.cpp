#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "text/Coverage.h"
#include "text/GlyphCompose.h"
#include "text/GlyphFill.h"
#include "text/PixelMarks.h"
#include "text/UnicodeData.h"
#include "text/truetype/DejaVuFixture.h"
#include "text/truetype/TrueTypeFace.h"

namespace vorlith {
namespace {

using test::Page;
using test::SampleFontFromFile;

std::unique_ptr<TrueTypeFace> OpenFont(const std::filesystem::path& path) {
    ReadResult file = ReadWholeFile(path);
    EXPECT_TRUE(file.Ok) << path << ": " << file.Reason;
    TrueTypeFace::Opened opened = TrueTypeFace::Open(std::move(file.Bytes));
    EXPECT_NE(opened.Face, nullptr) << opened.Reason;
    return std::move(opened.Face);
}

const std::filesystem::path Fonts = test::DejaVuSans.parent_path().parent_path();

// The rows a glyph's letter stands, from its tallest run of rows of half ink to its bottom.
int BodyRows(const TGlyph& glyph) {
    int best = 0;
    int bestTop = glyph.Height();
    int run = 0;
    for (int r = 0; r < glyph.Height(); ++r) {
        const auto row = glyph[r];
        run = std::any_of(row.begin(), row.end(), [](Level level) { return level >= 5; }) ? run + 1 : 0;
        if (run > best) {
            best = run;
            bestTop = r - run + 1;
        }
    }
    return glyph.Height() - bestTop;
}

struct CapitalsCase {
    const char* Font;  // under /usr/share/fonts/truetype
    const char* Page;
};

void PrintTo(const CapitalsCase& row, std::ostream* os) { *os << row.Font << ' ' << row.Page; }

class AccentedCapitals : public ::testing::TestWithParam<CapitalsCase> {};

// Filled into the sample font, whose capitals fill its line, every accented capital put
// together on the font's own capital stands as tall as that capital, or one row less, and
// taller than its small letter.
TEST_P(AccentedCapitals, StandAsCapitals) {
    const auto face = OpenFont(Fonts / GetParam().Font);
    ASSERT_NE(face, nullptr);
    const CodePage page = Page(GetParam().Page);
    FontModel font = SampleFontFromFile();
    const FontModel before = font;
    const FillResult result = FillGlyphs(font, page, *face, {});
    ASSERT_EQ(result.Kind, FillKind::Done) << result.Detail;
    int checked = 0;
    for (const FilledGlyph& filled : result.Filled) {
        const char32_t c = filled.Char;
        const std::optional<char32_t> small = SmallLetterOf(c);
        const std::optional<std::uint8_t> smallCode = small ? page.CodeOf(*small) : std::nullopt;
        const std::optional<std::uint8_t> plain = page.CodeOf(BaseOf(c));
        // Against letters that stand lower plain (O and o), not ascenders (T and t).
        if (Decompose(c).size() < 2 || !smallCode || !plain || filled.How.rfind("rendered", 0) == 0 ||
            !HasGlyph(font, *plain) || !ShorterWhenPlain(font, page, c, *small)) {
            continue;
        }
        ++checked;
        const int body = BodyRows(font.Headers[filled.Code].Glyph);
        EXPECT_GE(body, BodyRows(font.Headers[*plain].Glyph) - 1) << NameOf(c) << ": " << filled.How;
        EXPECT_GT(body, BodyRows(font.Headers[*smallCode].Glyph)) << NameOf(c) << " against " << NameOf(*small);
        EXPECT_EQ(filled.ReadsAs, 0u) << NameOf(c);
    }
    EXPECT_GT(checked, 0);
    EXPECT_GT(font.MaxHeight, before.MaxHeight);
    EXPECT_LE(font.MaxHeight, before.MaxHeight + 3);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AccentedCapitals,
    ::testing::Values(CapitalsCase{"dejavu/DejaVuSans.ttf", "cp1250"}, CapitalsCase{"dejavu/DejaVuSans.ttf", "cp1252"},
                      CapitalsCase{"dejavu/DejaVuSans.ttf", "cp1254"}, CapitalsCase{"dejavu/DejaVuSans.ttf", "cp1257"},
                      CapitalsCase{"dejavu/DejaVuSans.ttf", "cp1251"}, CapitalsCase{"dejavu/DejaVuSans.ttf", "cp1253"},
                      CapitalsCase{"dejavu/DejaVuSerif.ttf", "cp1250"},
                      CapitalsCase{"liberation/LiberationSans-Regular.ttf", "cp1250"},
                      CapitalsCase{"liberation/LiberationSans-Regular.ttf", "cp1252"}));

// Fit keeps the line: the capitals give up rows, and the listing says which then read as
// their small letters.
TEST(AccentedCapitals, FitKeepsTheLineAndSaysWhatReadsAsSmall) {
    const auto face = OpenFont(test::DejaVuSans);
    ASSERT_NE(face, nullptr);
    const CodePage page = Page("cp1250");
    FontModel font = SampleFontFromFile();
    FillRequest request;
    request.Accents = AccentRoom::Fit;
    const FillResult result = FillGlyphs(font, page, *face, request);
    ASSERT_EQ(result.Kind, FillKind::Done) << result.Detail;
    EXPECT_EQ(font.MaxHeight, 12);
    EXPECT_TRUE(result.RoseFor.empty());
}

// The marks of Latin-1, Latin Extended-A and cp1257 put on the sample font's o differ from one
// another in two pixels or more, as the fill draws them at its size.
TEST(PixelMarks, PutOnOneLetterDifferPairwise) {
    const FontModel font = SampleFontFromFile();
    const TGlyph o = InLine(font.Headers['o'], 16);
    const std::optional<InkBox> box = InkBoxOf(o);
    ASSERT_TRUE(box);
    const char32_t above[] = {0x300, 0x301, 0x302, 0x303, 0x304, 0x306, 0x307, 0x308, 0x30A, 0x30B, 0x30C};
    const auto face = OpenFont(test::DejaVuSans);
    ASSERT_NE(face, nullptr);
    std::vector<std::pair<char32_t, TGlyph>> marked;
    for (const char32_t mark : above) {
        const std::optional<MarkInk> ink = DrawnMark(mark, box->Right - box->Left + 1, 1);
        ASSERT_TRUE(ink) << NameOf(mark);
        EXPECT_TRUE(KeepsItsShape(mark, ink->Ink)) << NameOf(mark);
        const std::optional<Composed> composed = PutMark(o, *ink, 13, AccentRoom::Rise);
        ASSERT_TRUE(composed) << NameOf(mark);
        marked.emplace_back(mark, composed->Glyph);
    }
    for (const char32_t mark : {U'\u0326', U'\u0327', U'\u0328'}) {
        const std::optional<MarkInk> ink = MarkFromSource(*face, mark, 12);
        ASSERT_TRUE(ink) << NameOf(mark);
        const std::optional<Composed> composed = PutMark(o, *ink, 13, AccentRoom::Rise);
        ASSERT_TRUE(composed) << NameOf(mark);
        marked.emplace_back(mark, composed->Glyph);
    }
    for (std::size_t i = 0; i < marked.size(); ++i) {
        for (std::size_t j = i + 1; j < marked.size(); ++j) {
            EXPECT_FALSE(NearlyAlike(marked[i].second, marked[j].second))
                << NameOf(marked[i].first) << " and " << NameOf(marked[j].first);
        }
    }
}

// A mark rendered alone at 12 px loses what tells it from others; drawn, it keeps it.
TEST(PixelMarks, ARenderedMarkThatLosesItsShapeIsToldApart) {
    const auto face = OpenFont(test::DejaVuSans);
    ASSERT_NE(face, nullptr);
    for (const char32_t mark : {U'\u0308', U'\u030A', U'\u030C', U'\u0302'}) {
        const std::optional<MarkInk> small = MarkFromSource(*face, mark, 12);
        ASSERT_TRUE(small) << NameOf(mark);
        EXPECT_FALSE(KeepsItsShape(mark, small->Ink)) << NameOf(mark) << " at 12 px";
        const std::optional<MarkInk> large = MarkFromSource(*face, mark, 48);
        ASSERT_TRUE(large) << NameOf(mark);
        EXPECT_TRUE(KeepsItsShape(mark, large->Ink)) << NameOf(mark) << " at 48 px";
    }
}

// í ì î ï are put on the i without its dot: nothing of the dot stays above the small letters.
TEST(DotlessStem, TakesTheMarksOfTheI) {
    const auto face = OpenFont(test::DejaVuSans);
    ASSERT_NE(face, nullptr);
    const CodePage page = Page("cp1252");
    FontModel font = SampleFontFromFile();
    const FontModel before = font;
    FillRequest request;
    request.Codes = {0xEC, 0xED, 0xEE, 0xEF};
    const FillResult result = FillGlyphs(font, page, *face, request);
    ASSERT_EQ(result.Filled.size(), 4u);
    const std::optional<SmallLetterRows> small = MeasureSmallLetters(before, page);
    ASSERT_TRUE(small);
    const int rise = font.MaxHeight - before.MaxHeight;
    const TGlyph i = InLine(before.Headers['i'], font.MaxHeight);
    for (const int code : request.Codes) {
        const TGlyph glyph = InLine(font.Headers[code], font.MaxHeight);
        ASSERT_EQ(glyph.Width(), i.Width()) << code;
        for (int r = small->Top + rise; r < glyph.Height(); ++r) {
            EXPECT_TRUE(std::equal(glyph[r].begin(), glyph[r].end(), i[r].begin())) << code << " row " << r;
        }
        // Above them, the drawn mark alone: full ink or none, not the dot's greys.
        for (int r = 0; r < small->Top + rise; ++r) {
            EXPECT_TRUE(std::all_of(glyph[r].begin(), glyph[r].end(), [](Level l) { return l == 0 || l == 9; }))
                << code << " row " << r;
        }
    }
}

// Liberation Sans has no combining marks: Í Î Ï are put together all the same.
TEST(ComposeFromAnyFont, LiberationSansComposesTheLatinCapitals) {
    const auto face = OpenFont(Fonts / "liberation/LiberationSans-Regular.ttf");
    ASSERT_NE(face, nullptr);
    ASSERT_FALSE(face->HasChar(U'\u0301'));
    const CodePage page = Page("cp1252");
    FontModel font = SampleFontFromFile();
    FillRequest request;
    request.Codes = {0xCD, 0xCE, 0xCF, 0xC9};
    const FillResult result = FillGlyphs(font, page, *face, request);
    ASSERT_EQ(result.Filled.size(), 4u);
    EXPECT_TRUE(result.Failed.empty());
    for (const FilledGlyph& filled : result.Filled) {
        EXPECT_NE(filled.How.find(" + U+03"), std::string::npos) << filled.How;
    }
}

// A letter rendered whole is as wide as the font's letters: Đ as D, but for its bar.
TEST(MatchedWidths, ALetterRenderedWholeIsAsWideAsTheFonts) {
    const auto face = OpenFont(test::DejaVuSans);
    ASSERT_NE(face, nullptr);
    const CodePage page = Page("cp1250");
    FontModel font = SampleFontFromFile();
    FillRequest request;
    request.Codes = {0xD0};
    ASSERT_EQ(FillGlyphs(font, page, *face, request).Filled.size(), 1u);
    EXPECT_LE(std::abs(font.Headers[0xD0].Width - font.Headers['D'].Width), 2);
}

}  // namespace
}  // namespace vorlith
