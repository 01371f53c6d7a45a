#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/Coverage.h"
#include "text/TextFile.h"

namespace vorlith {
namespace {

// Capitals and small letters a to z, the space 0 x 0 (it needs no glyph), nothing else.
FontModel AsciiLettersFont() {
    FontModel font;
    for (int c = 'A'; c <= 'z'; ++c) {
        font.Headers[c].Resize(3, 5);
    }
    font.Headers['a'].Resize(0, 5);  // 0 wide: empty
    font.Headers['b'].Resize(3, 0);  // 0 high: empty
    return font;
}

CodePage Page(const char* name) { return *LoadCodePage(*FindCodePage(name)).Page; }

CharCounts Count(const std::string& utf8) {
    CharCounts counts;
    const std::vector<std::uint8_t> bytes(utf8.begin(), utf8.end());
    ReadUtf8Text(bytes, [&](std::span<const char32_t> chars) {
        counts.Add(chars);
        return true;
    });
    return counts;
}

std::vector<std::string> Lines(const CoverageReport& report, const std::string& page) {
    std::vector<std::string> lines;
    for (const MissingChar& missing : report.Missing) {
        lines.push_back(FormatMissing(missing, page));
    }
    lines.push_back(FormatSummary(report, page));
    return lines;
}

struct CoverageCase {
    const char* Name;
    const char* Page;
    std::string Text;
    std::vector<std::string> Lines;
};

void PrintTo(const CoverageCase& row, std::ostream* os) { *os << row.Name; }

class Coverage : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(Coverage, ListsWhatTheFontCannotShowByCode) {
    const CoverageReport report = CheckCoverage(AsciiLettersFont(), Page(GetParam().Page), Count(GetParam().Text));
    EXPECT_EQ(Lines(report, GetParam().Page), GetParam().Lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Coverage,
    ::testing::Values(
        CoverageCase{"AllCovered", "cp1252", "Hello World\r\nxyz\n", {"All 11 characters covered, 14 uses."}},
        CoverageCase{"EmptyText", "cp1252", "", {"All 0 characters covered, 0 uses."}},
        CoverageCase{"EmptyGlyphsByCode",
                     "cp1250",
                     "ąb ą ąa",
                     {"U+0061 a  code 97 (0x61)  empty glyph  1 use", "U+0062 b  code 98 (0x62)  empty glyph  1 use",
                      "U+0105 ą  code 185 (0xB9)  empty glyph  3 uses",
                      "3 of 4 characters missing (0 not in cp1250, 3 empty glyphs), 5 of 7 uses."}},
        CoverageCase{"NotInTheCodePageComeFirst",
                     "cp1250",
                     "Жżx€Ж",
                     {"U+0416 Ж  not in cp1250  2 uses", "U+20AC €  code 128 (0x80)  empty glyph  1 use",
                      "U+017C ż  code 191 (0xBF)  empty glyph  1 use",
                      "3 of 4 characters missing (1 not in cp1250, 2 empty glyphs), 4 of 5 uses."}},
        CoverageCase{"RussianInCp1251",
                     "cp1251",
                     "Да",
                     {"U+0414 Д  code 196 (0xC4)  empty glyph  1 use", "U+0430 а  code 224 (0xE0)  empty glyph  1 use",
                      "2 of 2 characters missing (0 not in cp1251, 2 empty glyphs), 2 of 2 uses."}},
        CoverageCase{"ControlsAndMarksAreNamedByNumberOnly",
                     "cp1252",
                     "x\tx\xCC\x81",
                     {"U+0301  not in cp1252  1 use", "U+0009  code 9 (0x09)  empty glyph  1 use",
                      "2 of 3 characters missing (1 not in cp1252, 1 empty glyph), 2 of 4 uses."}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vorlith
