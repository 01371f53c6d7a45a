/*
 * Checks how a text table of one-byte codes and their characters becomes a code page, alone or
 * over a built-in base page. Each row of the table test goes through Parse and must give either a
 * page or the exact message expected. The later tests look up codes and characters in a page that
 * was read, and one writes the page out and reads it again.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "text/CodeTable.h"

namespace vorlith {
namespace {

// The span only views the bytes of text; a string made from a literal in the call lasts to the end
// of the full expression. The fixed name comes back as the page's Name().
CodeTableRead Parse(const std::string& text) {
    return ParseCodeTable({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, "my.tbl");
}

struct TableCase {
    // Becomes the test's name, so it must be unique and hold only letters, digits and underscores.
    const char* Name;
    std::string Text;
    std::string Error;  // empty: read
};

void PrintTo(const TableCase& row, std::ostream* os) { *os << row.Name; }

class CodeTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(CodeTables, AreReadOrRefusedByLine) {
    const CodeTableRead read = Parse(GetParam().Text);
    EXPECT_EQ(read.Error, GetParam().Error);
    // A refused table gives no page at all, not one with the lines read so far.
    EXPECT_EQ(read.Page.has_value(), GetParam().Error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CodeTables,
    ::testing::Values(
        TableCase{"CharactersCodePointsAndComments", "# mine\n\nC0=Ș\r\nc1=U+0219\n*0A\n0D=\\n\n20= \n", ""},
        TableCase{"ABaseOnTheFirstLine", "@cp1250\nAA=Ș\n", ""},
        TableCase{"AByteOrderMarkFirst", "\xEF\xBB\xBF@cp1258\n80=ế\n", ""},
        TableCase{"AnUnknownBase", "@cp999\n",
                  "Line 1: cp999 is none of cp874, cp1250 to cp1258, iso-8859-1, -2, -5 "
                  "and -15."},
        TableCase{"ABaseAfterACode", "41=A\n@cp1250\n", "Line 2: a code page (@cp1250) goes on the first line only."},
        TableCase{"ACodeTwice", "41=A\n\n41=B\n", "Line 3: code 41 is given twice, on lines 1 and 3."},
        TableCase{"ACodeOfTwoBytes", "100=A\n",
                  "Line 1: '100=A' is no line of a table: write XX=character with the code in hexadecimal, 00 to FF."},
        TableCase{"NoEquals", "41 A\n",
                  "Line 1: '41 A' is no line of a table: write XX=character with the code in hexadecimal, 00 to FF."},
        TableCase{"TwoCharacters", "41=ae\n",
                  "Line 1: code 41 must show one character (as text, U+XXXX or \\n), not 'ae'."},
        TableCase{"ASurrogate", "41=U+D800\n",
                  "Line 1: code 41 must show one character (as text, U+XXXX or \\n), not 'U+D800'."}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CodeTable, GivesItsCodesOverTheBaseAndWritesWithTheFirstOfTwo) {
    const CodeTableRead read = Parse("@cp1250\nAA=Ș\nBA=ș\n80=Ș\n");
    ASSERT_TRUE(read.Page) << read.Error;
    const CodePage& page = *read.Page;
    EXPECT_EQ(page.Name(), "my.tbl");
    EXPECT_EQ(page.CharOf(0xAA), U'Ș');
    EXPECT_EQ(page.CharOf(0x80), U'Ș');
    EXPECT_EQ(page.CharOf(0x41), U'A') << "the base's";
    // Codes AA and 80 both read as Ș; writing takes AA because its line comes first, though 80 is
    // the lower code.
    EXPECT_EQ(page.CodeOf(U'Ș'), 0xAA) << "the first line's code writes it";
    EXPECT_FALSE(page.CodeOf(U'Ş')) << "cp1250's Ş gave way";
    ASSERT_EQ(read.Notes.size(), 1u);
    EXPECT_EQ(read.Notes[0],
              "U+0218 Ș is given to code AA on line 2 and to code 80 on line 4; texts are written with "
              "the first.");
    // A table written back reads as the same page.
    const CodeTableRead again = Parse(FormatCodeTable(page, {0x80, 0xAA, 0xBA}, "cp1250"));
    ASSERT_TRUE(again.Page) << again.Error;
    // All 256 codes are compared, so a code undefined in one page must be undefined in the other.
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(again.Page->CharOf(code), page.CharOf(code)) << code;
    }
}

TEST(CodeTable, WithoutABaseLeavesTheOtherCodesUndefined) {
    // *0A needs no equals sign: the code reads as the line feed.
    const CodeTableRead read = Parse("41=A\n*0A\n");
    ASSERT_TRUE(read.Page);
    EXPECT_EQ(read.Page->CharOf(0x0A), U'\n');
    EXPECT_FALSE(read.Page->CharOf(0x42));
    EXPECT_TRUE(read.Page->IsPrintable(0x41));
}

}  // namespace
}  // namespace vorlith
