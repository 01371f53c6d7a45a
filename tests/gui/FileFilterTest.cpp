/*
 * Runs a table of filters through QtNameFilter, which turns "description|patterns" into Qt's
 * "description (patterns)", listing the patterns as given first and then those of their lower and
 * upper case forms that differ.
 */
#include <gtest/gtest.h>

#include "ui/qt/FileFilter.h"

namespace vorlith::test {
namespace {

struct FilterRow {
    const char* Given;
    const char* QtFilter;
};

TEST(FileFilter, KeepsDescriptionAndPatternsAndAddsTheOtherCase) {
    // A filter with no bar has no patterns and gets a lone *.
    const std::vector<FilterRow> rows = {
        {"Input file (*.aaf,*.bmp)|*.AAF;*.BMP", "Input file (*.aaf,*.bmp) (*.AAF *.BMP *.aaf *.bmp)"},
        {"Bitmap file (*.bmp)|*.BMP", "Bitmap file (*.bmp) (*.BMP *.bmp)"},
        {"Vorlith font file (*.aaf)|*.AAF", "Vorlith font file (*.aaf) (*.AAF *.aaf)"},
        {"Fonts|*.Aaf", "Fonts (*.Aaf *.aaf *.AAF)"},
        {"Everything", "Everything (*)"},
    };
    for (const FilterRow& row : rows) {
        EXPECT_EQ(QtNameFilter(row.Given).toStdString(), row.QtFilter) << row.Given;
    }
}

}  // namespace
}  // namespace vorlith::test
