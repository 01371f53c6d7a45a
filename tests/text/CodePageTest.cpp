#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "text/CodePage.h"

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

}  // namespace
}  // namespace vorlith
