/*
 * Checks both conversions against the UTF-16 text that Windows paths hold. Well-formed rows must
 * survive in either direction, while malformed bytes are tested one way, since replacement loses
 * them.
 */
#include <gtest/gtest.h>

#include "platform/PathText.h"

namespace vorlith {
namespace {

struct Row {
    std::string Utf8;
    std::wstring Wide;
};

TEST(PathText, Utf8AndTheWideNamesOfWindowsMatchUnitForUnit) {
    const Row rows[] = {
        {"C:\\Fonts\\title.aaf", L"C:\\Fonts\\title.aaf"},
        {"C:\\Mes polices\\\xC3\xA9t\xC3\xA9 \xE2\x82\xAC.aaf", L"C:\\Mes polices\\\u00E9t\u00E9 \u20AC.aaf"},
        {"\\\\server\\share\\\xE5\xAD\x97\xE4\xBD\x93.bmp", L"\\\\server\\share\\\u5B57\u4F53.bmp"},
        // Outside the basic plane: a surrogate pair.
        {"D:\\\xF0\x9F\x98\x80.aaf", L"D:\\\xD83D\xDE00.aaf"},
        {"", L""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Utf8);
        EXPECT_EQ(PathFromUtf8(row.Utf8).native(), row.Wide);
        EXPECT_EQ(Utf8FromPath(std::filesystem::path(row.Wide)), row.Utf8);
    }
}

TEST(PathText, BytesThatAreNoUtf8BecomeReplacementCharacters) {
    // Each bad byte gets a U+FFFD of its own: FF FE gives two, and the ASCII around them stays.
    EXPECT_EQ(PathFromUtf8("C:\\\xFF\xFE-font.aaf").native(), L"C:\\\uFFFD\uFFFD-font.aaf");
}

}  // namespace
}  // namespace vorlith
