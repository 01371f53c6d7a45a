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
    for (const std::string& note : WritingNotes(report.Decomposed, report.Marks, Page(page.c_str()))) {
        lines.push_back("Note: " + note);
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
        CoverageCase{
            "ControlsAndMarksAreNamed",
            "cp1252",
            "x\tx\xCC\x81\x7F",
            {"U+0301 ◌́ COMBINING ACUTE ACCENT  not in cp1252  1 use", "U+0009 TAB  code 9 (0x09)  empty glyph  1 use",
             "U+007F DEL  code 127 (0x7F)  empty glyph  1 use",
             "3 of 4 characters missing (1 not in cp1252, 2 empty glyphs), 3 of 5 uses."}},
        // cp1258 writes ế as ê and the acute, as iconv does: the game gets those two.
        CoverageCase{"VietnameseAsCp1258WritesIt",
                     "cp1258",
                     "ếê",
                     {"U+00EA ê  code 234 (0xEA)  empty glyph  2 uses",
                      "U+0301 ◌́ COMBINING ACUTE ACCENT  code 236 (0xEC)  empty glyph  1 use",
                      "Note: cp1258 writes 1 character of the text as a letter and combining marks, as the system's "
                      "conversion does (ế as ê + U+0301 ◌́ COMBINING ACUTE ACCENT); they are counted and drawn so.",
                      "Note: The game sets a combining mark as a character of its own, beside the letter before it, "
                      "not on it.",
                      "2 of 2 characters missing (0 not in cp1258, 2 empty glyphs), 3 of 3 uses."}},
        CoverageCase{"AMarkOfTheCodePageInTheText",
                     "cp1258",
                     "Ae\xCC\x80",
                     {"U+0300 ◌̀ COMBINING GRAVE ACCENT  code 204 (0xCC)  empty glyph  1 use",
                      "Note: The game sets a combining mark as a character of its own, beside the letter before it, "
                      "not on it.",
                      "1 of 3 characters missing (0 not in cp1258, 1 empty glyph), 1 of 3 uses."}},
        // A letter that cp1258 cannot write whole or in parts stays what it was.
        CoverageCase{"NotInCp1258EvenInParts",
                     "cp1258",
                     "ő",
                     {"U+0151 ő  not in cp1258  1 use",
                      "1 of 1 character missing (1 not in cp1258, 0 empty glyphs), 1 of 1 use."}},
        // Other code pages do not write a letter in parts, as iconv does not: ǘ is not ü and
        // U+0301 in cp1252, which has no combining marks.
        CoverageCase{"NotInCp1252",
                     "cp1252",
                     "ǘ",
                     {"U+01D8 ǘ  not in cp1252  1 use",
                      "1 of 1 character missing (1 not in cp1252, 0 empty glyphs), 1 of 1 use."}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Each code from 33 on its own glyph, 16 x 6, the code's bits on the bottom row, two pixels a
// bit (so that no two glyphs are all but alike); "A" is 0 x 0.
FontModel DistinctGlyphsFont() {
    FontModel font;
    for (int code = '!'; code < CharCount; ++code) {
        font.Headers[code].Resize(16, 6);
        for (int bit = 0; bit < 16; ++bit) {
            font.Headers[code].Glyph[5][bit] = (code >> (bit / 2) & 1) != 0 ? 9 : 0;
        }
    }
    font.Headers['A'].Resize(0, 0);
    return font;
}

struct LookAlikeCase {
    const char* Name;
    const char* Page;
    std::vector<std::pair<int, int>> Copies;  // glyph of the second code copied to the first
    std::string Text;
    std::vector<std::string> Lines;
    // Then a code's glyph changed a little: one level, or the width its header gives.
    enum { Nothing, OneLevel, HeaderWidth } Change = Nothing;
    int Changed = 0;
};

void PrintTo(const LookAlikeCase& row, std::ostream* os) { *os << row.Name; }

class LookAlikes : public ::testing::TestWithParam<LookAlikeCase> {};

TEST_P(LookAlikes, AreGlyphsOfALetterThatDiffersOnlyByMarks) {
    FontModel font = DistinctGlyphsFont();
    for (const auto& [to, from] : GetParam().Copies) {
        font.Headers[to] = font.Headers[from];
    }
    if (GetParam().Change == LookAlikeCase::OneLevel) {
        font.Headers[GetParam().Changed].Glyph[0][0] = 1;
    } else if (GetParam().Change == LookAlikeCase::HeaderWidth) {
        font.Headers[GetParam().Changed].Width = 7;
    }
    const CoverageReport report = CheckCoverage(font, Page(GetParam().Page), Count(GetParam().Text));
    EXPECT_EQ(Lines(report, GetParam().Page), GetParam().Lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LookAlikes,
    ::testing::Values(
        LookAlikeCase{"APlaceholderCopiedFromTheBase",
                      "cp1250",
                      {{0xD5, 'O'}},
                      "Őr Ő",
                      {"U+0150 Ő  code 213 (0xD5)  looks like O (code 79)  2 uses",
                       "1 of 3 characters missing (0 not in cp1250, 0 empty glyphs, 1 look-alike), 2 of 4 uses."}},
        LookAlikeCase{"TheBaseItselfIsNoLookAlike",
                      "cp1250",
                      {{0xD5, 'O'}, {0x8E, 'Z'}},
                      "OŐZŽ",
                      {"U+017D Ž  code 142 (0x8E)  looks like Z (code 90)  1 use",
                       "U+0150 Ő  code 213 (0xD5)  looks like O (code 79)  1 use",
                       "2 of 4 characters missing (0 not in cp1250, 0 empty glyphs, 2 look-alikes), 2 of 4 uses."}},
        LookAlikeCase{"OneLevelApartIsADifferentGlyph",
                      "cp1250",
                      {{0xD5, 'O'}},
                      "Ő",
                      {"All 1 character covered, 1 use."},
                      LookAlikeCase::OneLevel,
                      0xD5},
        // The game sets it 7 wide: not the O it was copied from.
        LookAlikeCase{"AnotherWidthInTheHeaderIsADifferentGlyph",
                      "cp1250",
                      {{0xD5, 'O'}},
                      "Ő",
                      {"All 1 character covered, 1 use."},
                      LookAlikeCase::HeaderWidth,
                      0xD5},
        // The base the glyph was copied from comes before another accented form of it.
        LookAlikeCase{"TheBaseBeforeAnotherAccentedForm",
                      "cp1250",
                      {{0xD5, 'O'}, {0xD6, 'O'}},
                      "ŐÖ",
                      {"U+0150 Ő  code 213 (0xD5)  looks like O (code 79)  1 use",
                       "U+00D6 Ö  code 214 (0xD6)  looks like O (code 79)  1 use",
                       "2 of 2 characters missing (0 not in cp1250, 0 empty glyphs, 2 look-alikes), 2 of 2 uses."}},
        // Of two accented forms that the texts both use, the later code looks like the earlier.
        LookAlikeCase{"TwoAccentedFormsTheLaterIsListed",
                      "cp1250",
                      {{0xD6, 0xD5}},
                      "ŐÖ",
                      {"U+00D6 Ö  code 214 (0xD6)  looks like Ő (code 213)  1 use",
                       "1 of 2 characters missing (0 not in cp1250, 0 empty glyphs, 1 look-alike), 1 of 2 uses."}},
        // Where the texts use one of them only, that one is shown as the other.
        LookAlikeCase{"AnAccentedFormCopiedFromOneNotInTheText",
                      "cp1250",
                      {{0xD5, 0xD6}},
                      "Ő",
                      {"U+0150 Ő  code 213 (0xD5)  looks like Ö (code 214)  1 use",
                       "1 of 1 character missing (0 not in cp1250, 0 empty glyphs, 1 look-alike), 1 of 1 use."}},
        LookAlikeCase{
            "TheBaseNeverLooksLikeItsAccentedForm", "cp1250", {{'O', 0xD5}}, "O", {"All 1 character covered, 1 use."}},
        // Letters of ASCII may share a glyph (l and I in many fonts), a font's own design; a
        // letter beyond it drawn all but as another (ł as l, Þ as P) is one a reader mistakes.
        LookAlikeCase{"AsciiLettersMayShareAGlyphOthersNot",
                      "cp1250",
                      {{'l', 'I'}, {0xB3, 'l'}},
                      "Ilł",
                      {"U+0142 ł  code 179 (0xB3)  looks like I (code 73)  1 use",
                       "1 of 3 characters missing (0 not in cp1250, 0 empty glyphs, 1 look-alike), 1 of 3 uses."}},
        LookAlikeCase{"CyrillicIoFromIe",
                      "cp1251",
                      {{0xA8, 0xC5}},
                      "ЁЕ",
                      {"U+0401 Ё  code 168 (0xA8)  looks like Е (code 197)  1 use",
                       "1 of 2 characters missing (0 not in cp1251, 0 empty glyphs, 1 look-alike), 1 of 2 uses."}},
        // An empty glyph is empty, however like another empty one it is.
        LookAlikeCase{"EmptyGlyphsAreEmptyNotLookAlikes",
                      "cp1250",
                      {{0xC1, 'A'}},
                      "ÁA",
                      {"U+0041 A  code 65 (0x41)  empty glyph  1 use", "U+00C1 Á  code 193 (0xC1)  empty glyph  1 use",
                       "2 of 2 characters missing (0 not in cp1250, 2 empty glyphs), 2 of 2 uses."}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vorlith
