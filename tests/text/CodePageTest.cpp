#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "text/CodePage.h"

#ifndef _WIN32
#include <iconv.h>

#include <array>
#include <cstdint>
#endif

namespace vorlith {
namespace {

struct NameCase {
    const char* Given;
    const char* Name;  // nullptr: refused
    unsigned WindowsNumber;
};

void PrintTo(const NameCase& row, std::ostream* os) { *os << row.Given; }

class CodePageNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(CodePageNames, AreFoundInAnySpellingAndOthersRefused) {
    const std::optional<CodePageName> page = FindCodePage(GetParam().Given);
    if (GetParam().Name == nullptr) {
        EXPECT_FALSE(page.has_value());
        return;
    }
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->Name, GetParam().Name);
    EXPECT_EQ(page->System.WindowsNumber, GetParam().WindowsNumber);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CodePageNames,
    ::testing::Values(NameCase{"cp1250", "cp1250", 1250}, NameCase{"CP1251", "cp1251", 1251},
                      NameCase{"windows-1252", "cp1252", 1252}, NameCase{"Windows-1258", "cp1258", 1258},
                      NameCase{"windows874", "cp874", 874}, NameCase{"cp874", "cp874", 874},
                      NameCase{"iso-8859-1", "iso-8859-1", 28591}, NameCase{"ISO-8859-2", "iso-8859-2", 28592},
                      NameCase{"iso8859-5", "iso-8859-5", 28595}, NameCase{"iso_8859-15", "iso-8859-15", 28605},
                      NameCase{"cp1249", nullptr, 0}, NameCase{"cp1259", nullptr, 0}, NameCase{"utf-8", nullptr, 0},
                      NameCase{"koi8-r", nullptr, 0}, NameCase{"iso-8859-3", nullptr, 0}, NameCase{"", nullptr, 0},
                      NameCase{"cp1250 ", nullptr, 0}));

struct CharCase {
    const char* Page;
    int Code;
    char32_t Char;  // 0: the code page defines no character there
};

void PrintTo(const CharCase& row, std::ostream* os) { *os << row.Page << " code " << row.Code; }

class SystemCodePages : public ::testing::TestWithParam<CharCase> {};

// The letters a translation needs, where each code page has them, and codes it leaves out.
TEST_P(SystemCodePages, MapCodesToCharactersAndBack) {
    const CodePageLoad load = LoadCodePage(*FindCodePage(GetParam().Page));
    ASSERT_TRUE(load.Page.has_value()) << load.Reason;
    const CodePage& page = *load.Page;
    if (GetParam().Char == 0) {
#ifndef _WIN32
        // Windows gives a byte its code pages leave out the C1 control of the same number.
        EXPECT_FALSE(page.CharOf(GetParam().Code).has_value());
#endif
        EXPECT_FALSE(page.IsPrintable(GetParam().Code));
        return;
    }
    EXPECT_EQ(page.CharOf(GetParam().Code), GetParam().Char);
    EXPECT_EQ(page.CodeOf(GetParam().Char), GetParam().Code);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SystemCodePages,
    ::testing::Values(CharCase{"cp1250", 0xB9, U'ą'}, CharCase{"cp1250", 0x8A, U'Š'}, CharCase{"cp1250", 0xE8, U'č'},
                      CharCase{"cp1250", 0xF8, U'ř'}, CharCase{"cp1251", 0xC6, U'Ж'}, CharCase{"cp1251", 0xFF, U'я'},
                      CharCase{"cp1252", 0x80, U'€'}, CharCase{"cp1252", 0x81, 0}, CharCase{"cp1252", 0xE4, U'ä'},
                      CharCase{"cp1253", 0xC1, U'Α'}, CharCase{"cp1254", 0xF0, U'ğ'}, CharCase{"cp1255", 0xE0, U'א'},
                      CharCase{"cp1256", 0xC7, U'ا'}, CharCase{"cp1257", 0xE0, U'ą'}, CharCase{"cp1258", 0x41, U'A'},
                      CharCase{"cp1258", 0xC3, U'Ă'}, CharCase{"cp874", 0xA1, U'ก'}, CharCase{"iso-8859-1", 0xE9, U'é'},
                      CharCase{"iso-8859-2", 0xB1, U'ą'}, CharCase{"iso-8859-5", 0xB6, U'Ж'},
                      CharCase{"iso-8859-15", 0xA4, U'€'}));

TEST(CodePage, PrintableCharactersAreNoControlsAndNotTheSpace) {
    const CodePage page = *LoadCodePage(*FindCodePage("cp1252")).Page;
    for (const int code : {0, 9, 10, 31, 32, 127}) {
        EXPECT_FALSE(page.IsPrintable(code)) << code;
    }
    for (const int code : {33, 65, 126, 0x80, 0xA0, 0xFF}) {
        EXPECT_TRUE(page.IsPrintable(code)) << code;
    }
    const CodePage latin1 = *LoadCodePage(*FindCodePage("iso-8859-1")).Page;
    EXPECT_EQ(latin1.CharOf(0x85), U'\x85');
    EXPECT_FALSE(latin1.IsPrintable(0x85));
}

TEST(CodePage, OneTheSystemDoesNotKnowIsRefusedWithItsReason) {
    const CodePageLoad load = LoadCodePage({"cp1250", {"NO-SUCH-CODE-PAGE", 1}});
    EXPECT_FALSE(load.Page.has_value());
#ifdef _WIN32
    EXPECT_NE(load.Reason.find("code page 1"), std::string::npos) << load.Reason;
#else
    EXPECT_NE(load.Reason.find("NO-SUCH-CODE-PAGE"), std::string::npos) << load.Reason;
#endif
}

struct WritingCase {
    const char* Page;
    char32_t Char;
    std::u32string Writing;  // empty: the page cannot write it
};

void PrintTo(const WritingCase& row, std::ostream* os) {
    *os << row.Page << " U+" << std::hex << static_cast<unsigned>(row.Char);
}

class Writings : public ::testing::TestWithParam<WritingCase> {};

// A letter the page lacks is written as its base letter and marks where the page has them all.
TEST_P(Writings, AreTheLetterOrItsBaseAndMarks) {
    const CodePage page = *LoadCodePage(*FindCodePage(GetParam().Page)).Page;
    const std::optional<std::u32string> writing = page.WritingOf(GetParam().Char);
    if (GetParam().Writing.empty()) {
        EXPECT_FALSE(writing.has_value());
    } else {
        EXPECT_EQ(writing, GetParam().Writing);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Writings,
    ::testing::Values(WritingCase{"cp1258", U'é', U"é"}, WritingCase{"cp1258", U'ế', U"ê\u0301"},
                      WritingCase{"cp1258", U'ẫ', U"â\u0303"}, WritingCase{"cp1258", U'ự', U"ư\u0323"},
                      WritingCase{"cp1258", U'Ạ', U"A\u0323"}, WritingCase{"cp1258", U'ǘ', U"ü\u0301"},
                      // The letter of the page with most of the marks first, though not the first mark.
                      WritingCase{"cp1258", U'Ậ', U"Â\u0323"}, WritingCase{"cp1258", U'Ṍ', U"Ó\u0303"},
                      // A tone mark is written as the accent it stands for.
                      WritingCase{"cp1258", U'\u0341', U"\u0301"},
                      // U+0307, the dot above, is not in cp1258, nor is the double acute.
                      WritingCase{"cp1258", U'ṩ', U""}, WritingCase{"cp1258", U'ő', U""},
                      WritingCase{"cp1255", U'\uFB2E', U"\u05D0\u05B7"}, WritingCase{"cp1252", U'ő', U""},
                      // The angstrom sign is Å, which the page has whole: it is not written as that.
                      WritingCase{"cp1252", U'\u212B', U""}, WritingCase{"cp1258", U'\u212B', U""},
                      WritingCase{"cp1250", U'ő', U"ő"}));

#ifndef _WIN32
// The characters iconv writes for `c` in `page`, each read back through the page; empty
// where iconv cannot write it.
std::optional<std::u32string> IconvWriting(const CodePage& page, iconv_t cd, char32_t c) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::array<char, 4> in = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                              static_cast<char>((c >> 16) & 0xFF), static_cast<char>(c >> 24)};
    std::array<char, 16> out{};
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
                    iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    if (!ok) {
        return std::nullopt;
    }
    std::u32string chars;
    for (char* byte = out.data(); byte < outPtr; ++byte) {
        chars += page.CharOf(static_cast<unsigned char>(*byte)).value_or(0);
    }
    return chars;
}

// Every character of the Basic Multilingual Plane that a page lacks is written as iconv,
// the system's conversion here, writes it: decomposed in cp1255 and cp1258, not at all in
// the others.
TEST(CodePage, WritesWhatItLacksAsIconvDoes) {
    for (const char* name : {"cp874", "cp1250", "cp1251", "cp1252", "cp1253", "cp1254", "cp1255", "cp1256", "cp1257",
                             "cp1258", "iso-8859-1", "iso-8859-2", "iso-8859-5", "iso-8859-15"}) {
        const CodePageName found = *FindCodePage(name);
        const CodePage page = *LoadCodePage(found).Page;
        iconv_t cd = iconv_open(found.System.PosixName.c_str(), "UTF-32LE");
        ASSERT_NE(reinterpret_cast<std::intptr_t>(cd), -1) << name;
        std::vector<char32_t> differ;
        for (char32_t c = 0xA0; c < 0x10000; ++c) {
            if ((c >= 0xD800 && c <= 0xDFFF) || page.CodeOf(c)) {
                continue;
            }
            if (page.WritingOf(c) != IconvWriting(page, cd, c)) {
                differ.push_back(c);
            }
        }
        iconv_close(cd);
        EXPECT_TRUE(differ.empty()) << name << ": " << differ.size() << " differ, the first U+" << std::hex
                                    << static_cast<unsigned>(differ.front());
    }
}
#endif

}  // namespace
}  // namespace vorlith
