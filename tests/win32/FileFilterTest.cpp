/*
 * Checks that DialogFilter turns a narrow filter text with bars into the wide, NUL-separated list
 * that the Windows file dialogs read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/win32/FileFilter.h"

namespace vorlith::win32 {
namespace {

struct FilterRow {
    std::string Filter;
    std::wstring Expected;
};

TEST(DialogFilter, BarsBecomeNulsAndTheListEndsInTwo) {
    using namespace std::string_literals;
    // The s suffix counts the embedded NULs; without it an expected text would stop at its first
    // one, after "Fonts" for instance.
    const std::vector<FilterRow> rows = {
        {"Input file (*.aaf,*.bmp)|*.AAF;*.BMP", L"Input file (*.aaf,*.bmp)\0*.AAF;*.BMP\0\0"s},
        {"Bitmap file (*.bmp)|*.BMP", L"Bitmap file (*.bmp)\0*.BMP\0\0"s},
        {"Vorlith font file (*.aaf)|*.AAF", L"Vorlith font file (*.aaf)\0*.AAF\0\0"s},
        {"Fonts|*.AAF|Sheets|*.BMP", L"Fonts\0*.AAF\0Sheets\0*.BMP\0\0"s},
        {"Polices été|*.AAF", L"Polices été\0*.AAF\0\0"s},
    };
    for (const FilterRow& row : rows) {
        SCOPED_TRACE(row.Filter);
        EXPECT_EQ(DialogFilter(row.Filter), row.Expected);
    }
}

}  // namespace
}  // namespace vorlith::win32
