/*
 * Checks that a new font model is empty and that resizing a character replaces its glyph with
 * zeros while leaving its offset alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "font/FontModel.h"

namespace vorlith {
namespace {

TEST(FontModel, StartsWithEmptyCharactersAndZeroMetrics) {
    FontModel font;
    for (const TSHeader& header : font.Headers) {
        EXPECT_EQ(header.Width, 0);
        EXPECT_EQ(header.Height, 0);
        EXPECT_EQ(header.Offset, 0u);
        EXPECT_TRUE(header.Glyph.empty());
    }
    EXPECT_EQ(font.MaxHeight, 0);
    EXPECT_EQ(font.HorzGap, 0);
    EXPECT_EQ(font.VertGap, 0);
    EXPECT_EQ(font.SpaceWidth, 0);
}

TEST(FontModel, ResizeGivesExactlyHeightRowsOfWidthZeros) {
    struct Row {
        std::uint16_t Width;
        std::uint16_t Height;
    };
    // 5 x 0 must give no rows at all, while 0 x 4 must still give four rows, each of them empty.
    for (Row size : {Row{5, 0}, Row{0, 4}, Row{3, 2}, Row{30, 30}, Row{1, 1}}) {
        SCOPED_TRACE(testing::Message() << size.Width << " x " << size.Height);
        TSHeader header;
        // Starting from 9 x 7 makes the list cover both shrinking and growing, the latter with 30
        // x 30.
        header.Resize(9, 7);
        // Nonzero levels beforehand, so that any level surviving the resize shows up as a 6 among
        // the zeros.
        std::fill(header.Glyph.Levels().begin(), header.Glyph.Levels().end(), Level{6});
        header.Offset = 77;
        header.Resize(size.Width, size.Height);

        EXPECT_EQ(header.Width, size.Width);
        EXPECT_EQ(header.Height, size.Height);
        EXPECT_EQ(header.Offset, 77u);
        ASSERT_EQ(header.Glyph.size(), size.Height);
        for (std::size_t r = 0; r < header.Glyph.size(); ++r) {
            const std::span<const Level> row = header.Glyph[r];
            EXPECT_EQ(std::vector<Level>(row.begin(), row.end()), std::vector<Level>(size.Width, 0));
        }
    }
}

}  // namespace
}  // namespace vorlith
