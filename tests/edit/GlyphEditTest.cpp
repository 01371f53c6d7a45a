/*
 * Tests the drawing, area, whole-glyph and resize operations on glyphs small enough to read as
 * text. Rows turns strings of digits into a glyph, the case's function edits it, and Text turns
 * the result and the expected glyph back into strings, so that a failure shows both as pictures.
 * Operations on a bare glyph share one parameterised test; resizing has its own, because it also
 * has to keep the header's Width and Height in step. Two plain tests cover pasting one character
 * over another and the font's line height.
 */
#include "edit/GlyphEdit.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Each operation as a table of small glyphs, before and after, written as rows of digits.

namespace vorlith::test {
namespace {

TGlyph Rows(const std::vector<std::string>& rows) {
    // The first row sets the width for all of them. The rows must be equally long: a shorter one
    // would be read past its end, a longer one would lose its tail. No rows at all give a 0 x 0
    // glyph.
    const auto width = static_cast<std::uint16_t>(rows.empty() ? 0 : rows.front().size());
    TGlyph glyph(width, static_cast<std::uint16_t>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t k = 0; k < width; ++k) {
            // One digit is one level, so a table can express levels 0 to 9 only.
            glyph[r][k] = static_cast<Level>(rows[r][k] - '0');
        }
    }
    return glyph;
}

std::string Text(const TGlyph& glyph) {
    // The size goes first, so glyphs that have no pixels but different sizes still compare as
    // different: {"90", "09"} becomes "2x2", "90", "09" on three lines.
    std::string text = std::to_string(glyph.Width()) + "x" + std::to_string(glyph.Height()) + "\n";
    for (std::size_t r = 0; r < glyph.size(); ++r) {
        for (Level level : glyph[r]) {
            text += static_cast<char>('0' + level);
        }
        text += '\n';
    }
    return text;
}

struct Case {
    const char* Name;
    std::vector<std::string> Before;
    std::function<void(TGlyph&)> Edit;
    std::vector<std::string> After;
};

// The case names contain spaces, so they cannot serve as test names and the tables pass no name
// generator. GoogleTest numbers the cases, and this prints the readable name beside the number.
void PrintTo(const Case& c, std::ostream* out) { *out << c.Name; }

class GlyphOperation : public ::testing::TestWithParam<Case> {};

TEST_P(GlyphOperation, GivesTheGlyphAfter) {
    TGlyph glyph = Rows(GetParam().Before);
    GetParam().Edit(glyph);
    // The expected rows take the same way through Rows and Text, so both sides are written alike.
    EXPECT_EQ(Text(glyph), Text(Rows(GetParam().After)));
}

const TGlyph Mark = Rows({"90", "09"});

// Coordinates are x then y, counted from the top left. The line from (0, 0) to (3, 1) rises by a
// third of a row per column: columns 0 and 1 round to row 0, columns 2 and 3 to row 1. RectBetween
// takes its corners in either order and includes both, so (3, 3) and (0, 0) span four columns and
// four rows. In the first flood fill the 0 at (2, 1) touches the filled part only at a corner and
// stays. Filling with the level already there must end by itself, since the filled pixels still
// look unfilled.
INSTANTIATE_TEST_SUITE_P(
    Drawing, GlyphOperation,
    ::testing::Values(
        Case{"pixel", {"000", "000"}, [](TGlyph& g) { SetPixel(g, 2, 1, 7); }, {"000", "007"}},
        Case{"pixel outside is left out",
             {"00", "00"},
             [](TGlyph& g) {
                 // Points beyond the right edge, the left edge and the bottom. They are skipped,
                 // not moved to the nearest pixel, so the glyph stays blank.
                 SetPixel(g, 2, 0, 9);
                 SetPixel(g, -1, 1, 9);
                 SetPixel(g, 0, 5, 9);
             },
             {"00", "00"}},
        Case{"level zero erases", {"99"}, [](TGlyph& g) { SetPixel(g, 0, 0, 0); }, {"09"}},
        Case{"line across", {"0000", "0000"}, [](TGlyph& g) { DrawLine(g, 0, 0, 3, 1, 5); }, {"5500", "0055"}},
        Case{"line the other way is the same",
             {"0000", "0000"},
             [](TGlyph& g) { DrawLine(g, 3, 1, 0, 0, 5); },
             {"5500", "0055"}},
        Case{"line steep", {"000", "000", "000"}, [](TGlyph& g) { DrawLine(g, 0, 0, 2, 2, 9); }, {"900", "090", "009"}},
        Case{"line of one pixel", {"00", "00"}, [](TGlyph& g) { DrawLine(g, 1, 1, 1, 1, 3); }, {"00", "03"}},
        Case{"line leaving the glyph is cut",
             {"000", "000"},
             [](TGlyph& g) { DrawLine(g, -2, 1, 5, 1, 4); },
             {"000", "444"}},
        Case{"rectangle outline",
             {"00000", "00000", "00000", "00000"},
             [](TGlyph& g) { DrawRectangle(g, RectBetween(3, 3, 0, 0), 2, RectStyle::Outline); },
             {"22220", "20020", "20020", "22220"}},
        Case{"rectangle filled",
             {"0000", "0000", "0000"},
             [](TGlyph& g) { DrawRectangle(g, RectBetween(1, 0, 2, 1), 6, RectStyle::Filled); },
             {"0660", "0660", "0000"}},
        Case{"rectangle outline past the edge keeps its far sides off the glyph",
             {"000", "000", "000"},
             [](TGlyph& g) { DrawRectangle(g, RectBetween(1, 1, 4, 4), 1, RectStyle::Outline); },
             {"000", "011", "010"}},
        Case{"flood fill by sides, not corners",
             {"0090", "0900", "9000"},
             [](TGlyph& g) { FloodFill(g, 0, 0, 4); },
             {"4490", "4900", "9000"}},
        Case{"flood fill of a level",
             {"1190", "1910", "1111"},
             [](TGlyph& g) { FloodFill(g, 0, 2, 0); },
             {"0090", "0900", "0000"}},
        Case{"flood fill with its own level changes nothing",
             {"10", "01"},
             [](TGlyph& g) { FloodFill(g, 0, 0, 1); },
             {"10", "01"}},
        Case{"flood fill outside changes nothing", {"10"}, [](TGlyph& g) { FloodFill(g, 3, 0, 9); }, {"10"}}));

// Areas and pieces may reach past the glyph and are cut there. Mark pasted at (1, -1) loses its
// upper row; its lower row "09" lands in row 0 from column 1 and gives "009".
INSTANTIATE_TEST_SUITE_P(Areas, GlyphOperation,
                         ::testing::Values(Case{"copy and paste elsewhere",
                                                {"1200", "3400", "0000"},
                                                [](TGlyph& g) {
                                                    // The piece is a glyph of its own, complete before
                                                    // the paste begins. Its rows "12" and "34" land in
                                                    // rows 1 and 2 from column 2.
                                                    PasteAt(g, CopyArea(g, {0, 0, 2, 2}), 2, 1, PasteMode::Replace);
                                                },
                                                {"1200", "3412", "0034"}},
                                           Case{"copy of an area past the edge is what lies inside",
                                                {"12", "34"},
                                                [](TGlyph& g) {
                                                    const TGlyph piece = CopyArea(g, {1, 1, 5, 5});
                                                    // A failing ASSERT leaves only this lambda; the test
                                                    // body then goes on to compare the glyphs.
                                                    ASSERT_EQ(piece.Width(), 1);
                                                    ASSERT_EQ(piece.Height(), 1);
                                                    PasteAt(g, piece, 0, 0, PasteMode::Replace);
                                                },
                                                {"42", "34"}},
                                           Case{"paste replaces, zeros too",
                                                {"99", "99"},
                                                [](TGlyph& g) { PasteAt(g, Mark, 0, 0, PasteMode::Replace); },
                                                {"90", "09"}},
                                           Case{"paste over keeps the higher level",
                                                {"35", "53"},
                                                [](TGlyph& g) {
                                                    // Over takes the higher of the two levels at each
                                                    // pixel: 3 under 4 gives 4, 5 under 0 stays 5. Zeros
                                                    // in the piece thus act as transparent, unlike with
                                                    // Replace.
                                                    PasteAt(g, Rows({"40", "04"}), 0, 0, PasteMode::Over);
                                                },
                                                {"45", "54"}},
                                           Case{"paste past the edge is cut",
                                                {"000", "000"},
                                                [](TGlyph& g) { PasteAt(g, Mark, 1, -1, PasteMode::Replace); },
                                                {"009", "000"}},
                                           Case{"clear an area",
                                                {"999", "999"},
                                                [](TGlyph& g) {
                                                    // The area starts at column 1 and reaches beyond the
                                                    // glyph's three columns, so only the last two pixels
                                                    // of row 0 are cleared.
                                                    ClearArea(g, {1, 0, 5, 1});
                                                },
                                                {"900", "999"}},
                                           Case{"clear all", {"12", "34"}, [](TGlyph& g) { Clear(g); }, {"00", "00"}}));

// A positive shift goes right or down. What leaves the glyph is lost and the freed rows or columns
// become 0; nothing wraps round. The flip of a single row checks that a row without a partner is
// left as it is.
INSTANTIATE_TEST_SUITE_P(
    Whole, GlyphOperation,
    ::testing::Values(
        Case{"shift right loses the last column", {"123", "456"}, [](TGlyph& g) { Shift(g, 1, 0); }, {"012", "045"}},
        Case{"shift left", {"123", "456"}, [](TGlyph& g) { Shift(g, -1, 0); }, {"230", "560"}},
        Case{"shift up", {"12", "34", "56"}, [](TGlyph& g) { Shift(g, 0, -1); }, {"34", "56", "00"}},
        Case{"shift down", {"12", "34", "56"}, [](TGlyph& g) { Shift(g, 0, 1); }, {"00", "12", "34"}},
        Case{"flip left-right", {"120", "345"}, [](TGlyph& g) { FlipLeftRight(g); }, {"021", "543"}},
        Case{"flip top-bottom", {"12", "34", "56"}, [](TGlyph& g) { FlipTopBottom(g); }, {"56", "34", "12"}},
        Case{"flip top-bottom of one row", {"12"}, [](TGlyph& g) { FlipTopBottom(g); }, {"12"}},
        Case{"empty glyph takes every operation",
             {},
             [](TGlyph& g) {
                 // With no rows and no columns, a last index worked out as size minus one would
                 // wrap round for an unsigned size. Each call has to notice the empty glyph and do
                 // nothing.
                 Shift(g, 1, 1);
                 FlipLeftRight(g);
                 FlipTopBottom(g);
                 FloodFill(g, 0, 0, 9);
                 DrawLine(g, 0, 0, 3, 3, 9);
             },
             {}}));

// Side says at which edge columns are added or taken. There is no such choice for rows, which come
// and go at the top, so the glyph keeps standing on its bottom row.
struct ResizeCase {
    const char* Name;
    std::vector<std::string> Before;
    int Width;
    int Height;
    ColumnSide Side;
    std::vector<std::string> After;
};

void PrintTo(const ResizeCase& c, std::ostream* out) { *out << c.Name; }

class Resize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(Resize, StandsOnTheBottom) {
    TSHeader header;
    header.Glyph = Rows(GetParam().Before);
    // Assigning Glyph does not touch the header's own size fields, so they are set by hand to give
    // ResizeGlyph a consistent header.
    header.Width = header.Glyph.Width();
    header.Height = header.Glyph.Height();
    // An arbitrary value, to see that resizing leaves the offset alone.
    header.Offset = 77;
    ResizeGlyph(header, GetParam().Width, GetParam().Height, GetParam().Side);
    const TGlyph after = Rows(GetParam().After);
    EXPECT_EQ(Text(header.Glyph), Text(after));
    // The size is taken from the expected rows and not from the parameters, because a request may
    // be limited: 40 columns are asked for in the last case and 30 are given.
    EXPECT_EQ(header.Width, after.Width());
    EXPECT_EQ(header.Height, after.Height());
    EXPECT_EQ(header.Offset, 77u);
}

// In "both ways at once" the left column goes, leaving "23" and "56", and a blank row comes on
// top. The last case asks for a width of 40 and gets 30: 29 new columns on the left of the one
// that was there.
INSTANTIATE_TEST_SUITE_P(
    Frames, Resize,
    ::testing::Values(
        ResizeCase{"a row added at the top", {"12", "34"}, 2, 3, ColumnSide::Right, {"00", "12", "34"}},
        ResizeCase{"a row taken at the top", {"12", "34"}, 2, 1, ColumnSide::Right, {"34"}},
        ResizeCase{"a column added at the right", {"12", "34"}, 3, 2, ColumnSide::Right, {"120", "340"}},
        ResizeCase{"a column taken at the right", {"12", "34"}, 1, 2, ColumnSide::Right, {"1", "3"}},
        ResizeCase{"a column added at the left", {"12", "34"}, 3, 2, ColumnSide::Left, {"012", "034"}},
        ResizeCase{"a column taken at the left", {"12", "34"}, 1, 2, ColumnSide::Left, {"2", "4"}},
        ResizeCase{"both ways at once", {"123", "456"}, 2, 3, ColumnSide::Left, {"00", "23", "56"}},
        ResizeCase{"to nothing", {"12"}, 0, 0, ColumnSide::Right, {}},
        ResizeCase{"from nothing", {}, 2, 1, ColumnSide::Right, {"00"}},
        ResizeCase{"no larger than a sheet's cell", {"1"}, 40, 1, ColumnSide::Left, {std::string(29, '0') + "1"}}));

TEST(PasteGlyphOver, StandsBothOnTheBottomAndGrowsToHoldThem) {
    TSHeader letter;
    letter.Glyph = Rows({"090", "909", "999"});
    letter.Width = 3;
    letter.Height = 3;
    TSHeader acute;
    // The three blank rows at the bottom cover the letter's three rows when both stand on the same
    // base line, so the strokes end up just above the letter.
    acute.Glyph = Rows({"05", "50", "00", "00", "00"});
    acute.Width = 2;
    acute.Height = 5;
    PasteGlyphOver(letter, acute);
    // The letter grows from 3 to 5 rows, adding them at the top. The blank pixels of the accent
    // leave the letter's own levels as they were.
    EXPECT_EQ(Text(letter.Glyph), Text(Rows({"050", "500", "090", "909", "999"})));
    EXPECT_EQ(letter.Width, 3);
    EXPECT_EQ(letter.Height, 5);
}

TEST(MaxHeight, FollowsTheTallestGlyph) {
    FontModel font;
    font.Headers['A'].Resize(2, 8);
    font.Headers['B'].Resize(2, 6);
    font.MaxHeight = 8;
    ResizeGlyph(font.Headers['A'], 2, 9, ColumnSide::Right);
    // The second argument is the height of the tallest glyph before the edit, so a caller has to
    // know it before resizing. MaxHeight was equal to it, 8, and therefore follows the new tallest
    // glyph to 9.
    FollowTallest(font, 8);
    EXPECT_EQ(font.MaxHeight, 9);
    ResizeGlyph(font.Headers['A'], 2, 5, ColumnSide::Right);
    FollowTallest(font, 9);
    // 'A' has shrunk to 5 rows, which leaves 'B' with its 6 as the tallest.
    EXPECT_EQ(font.MaxHeight, 6) << "down to the tallest that is left";

    // A font whose line is taller than its glyphs keeps its line when they change within it.
    font.MaxHeight = 12;
    ResizeGlyph(font.Headers['B'], 2, 4, ColumnSide::Right);
    // The tallest glyph was 6 and is now 5, but the line height of 12 did not come from it, so it
    // stays.
    FollowTallest(font, 6);
    EXPECT_EQ(font.MaxHeight, 12);
}

}  // namespace
}  // namespace vorlith::test
