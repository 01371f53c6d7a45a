// Draws the Vorlith sample font and writes it as an AAF file.
//
// Each printable ASCII character is outlined on a 5 x 9 grid (rows 0-6 down to the baseline,
// rows 7-8 for descenders). Inked grid points are joined by round strokes to their inked
// neighbours, and the strokes are rendered with 8 x 8 supersampling, so edges get the
// in-between levels 1 to 8 that the game smooths with.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "font/AafFile.h"
#include "font/FontModel.h"
#include "platform/FileIo.h"
#include "platform/PathText.h"

namespace vorlith {
namespace {

constexpr int GridColumns = 5;
constexpr int GridRows = 9;
constexpr int GlyphHeight = 12;
constexpr int SpaceGlyphWidth = 4;
constexpr double ColumnPitch = 1.35;
constexpr double RowPitch = 1.3;
constexpr double TopMargin = 0.75;
constexpr double SideMargin = 0.7;
constexpr double StrokeRadius = 0.62;
constexpr int Supersampling = 8;
constexpr Level FullInk = 9;

struct Outline {
    char Code;
    std::string_view Rows;  // up to nine rows of five, separated by blanks; '#' is ink
};

// The order is free, since SampleFont files each glyph under its Code. An entry needs at least one
// '#': without ink DrawCharacter would find no columns and work out a negative width. Missing rows
// at the end are blank, so '-' lists just four.
constexpr Outline Outlines[] = {
    {'!', "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#.."},
    {'"', ".#.#. .#.#. .#.#."},
    {'#', ".#.#. .#.#. ##### .#.#. ##### .#.#. .#.#."},
    {'$', "..#.. .#### #.#.. .###. ..#.# ####. ..#.."},
    {'%', "##... ##..# ...#. ..#.. .#... #..## ...##"},
    {'&', ".##.. #..#. #.#.. .#... #.#.# #..#. .##.#"},
    {'\'', "..#.. ..#.. .#..."},
    {'(', "...#. ..#.. .#... .#... .#... ..#.. ...#."},
    {')', ".#... ..#.. ...#. ...#. ...#. ..#.. .#..."},
    {'*', "..... ..#.. #.#.# .###. #.#.# ..#.."},
    {'+', "..... ..#.. ..#.. ##### ..#.. ..#.."},
    {',', "..... ..... ..... ..... ..... ..##. ..##. ...#. ..#.."},
    {'-', "..... ..... ..... #####"},
    {'.', "..... ..... ..... ..... ..... .##.. .##.."},
    {'/', "..... ....# ...#. ..#.. .#... #...."},
    {'0', ".###. #...# #..## #.#.# ##..# #...# .###."},
    {'1', "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'2', ".###. #...# ....# ...#. ..#.. .#... #####"},
    {'3', "##### ...#. ..#.. ...#. ....# #...# .###."},
    {'4', "...#. ..##. .#.#. #..#. ##### ...#. ...#."},
    {'5', "##### #.... ####. ....# ....# #...# .###."},
    {'6', "..##. .#... #.... ####. #...# #...# .###."},
    {'7', "##### ....# ...#. ..#.. .#... .#... .#..."},
    {'8', ".###. #...# #...# .###. #...# #...# .###."},
    {'9', ".###. #...# #...# .#### ....# ...#. .##.."},
    {':', "..... .##.. .##.. ..... .##.. .##.."},
    {';', "..... .##.. .##.. ..... .##.. .##.. ..#.. .#..."},
    {'<', "...#. ..#.. .#... #.... .#... ..#.. ...#."},
    {'=', "..... ..... ##### ..... #####"},
    {'>', ".#... ..#.. ...#. ....# ...#. ..#.. .#..."},
    {'?', ".###. #...# ....# ...#. ..#.. ..... ..#.."},
    {'@', ".###. #...# ....# .##.# #.#.# #.#.# .###."},
    {'A', ".###. #...# #...# ##### #...# #...# #...#"},
    {'B', "####. #...# #...# ####. #...# #...# ####."},
    {'C', ".###. #...# #.... #.... #.... #...# .###."},
    {'D', "###.. #..#. #...# #...# #...# #..#. ###.."},
    {'E', "##### #.... #.... ####. #.... #.... #####"},
    {'F', "##### #.... #.... ####. #.... #.... #...."},
    {'G', ".###. #...# #.... #.### #...# #...# .####"},
    {'H', "#...# #...# #...# ##### #...# #...# #...#"},
    {'I', ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'J', "..### ...#. ...#. ...#. ...#. #..#. .##.."},
    {'K', "#...# #..#. #.#.. ##... #.#.. #..#. #...#"},
    {'L', "#.... #.... #.... #.... #.... #.... #####"},
    {'M', "#...# ##.## #.#.# #.#.# #...# #...# #...#"},
    {'N', "#...# #...# ##..# #.#.# #..## #...# #...#"},
    {'O', ".###. #...# #...# #...# #...# #...# .###."},
    {'P', "####. #...# #...# ####. #.... #.... #...."},
    {'Q', ".###. #...# #...# #...# #.#.# #..#. .##.#"},
    {'R', "####. #...# #...# ####. #.#.. #..#. #...#"},
    {'S', ".#### #.... #.... .###. ....# ....# ####."},
    {'T', "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."},
    {'U', "#...# #...# #...# #...# #...# #...# .###."},
    {'V', "#...# #...# #...# #...# #...# .#.#. ..#.."},
    {'W', "#...# #...# #...# #.#.# #.#.# #.#.# .#.#."},
    {'X', "#...# #...# .#.#. ..#.. .#.#. #...# #...#"},
    {'Y', "#...# #...# #...# .#.#. ..#.. ..#.. ..#.."},
    {'Z', "##### ....# ...#. ..#.. .#... #.... #####"},
    {'[', ".###. .#... .#... .#... .#... .#... .###."},
    {'\\', "..... #.... .#... ..#.. ...#. ....#"},
    {']', ".###. ...#. ...#. ...#. ...#. ...#. .###."},
    {'^', "..#.. .#.#. #...#"},
    {'_', "..... ..... ..... ..... ..... ..... ..... #####"},
    {'`', ".#... ..#.. ...#."},
    {'a', "..... ..... .###. ....# .#### #...# .####"},
    {'b', "#.... #.... #.##. ##..# #...# #...# ####."},
    {'c', "..... ..... .###. #.... #.... #...# .###."},
    {'d', "....# ....# .##.# #..## #...# #...# .####"},
    {'e', "..... ..... .###. #...# ##### #.... .###."},
    {'f', "..##. .#..# .#... ###.. .#... .#... .#..."},
    {'g', "..... ..... .#### #...# #...# #...# .#### ....# .###."},
    {'h', "#.... #.... #.##. ##..# #...# #...# #...#"},
    {'i', "..#.. ..... .##.. ..#.. ..#.. ..#.. .###."},
    {'j', "...#. ..... ..##. ...#. ...#. ...#. ...#. #..#. .##.."},
    {'k', "#.... #.... #..#. #.#.. ##... #.#.. #..#."},
    {'l', ".##.. ..#.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'m', "..... ..... ##.#. #.#.# #.#.# #...# #...#"},
    {'n', "..... ..... #.##. ##..# #...# #...# #...#"},
    {'o', "..... ..... .###. #...# #...# #...# .###."},
    {'p', "..... ..... ####. #...# #...# #...# ####. #.... #...."},
    {'q', "..... ..... .#### #...# #...# #...# .#### ....# ....#"},
    {'r', "..... ..... #.##. ##..# #.... #.... #...."},
    {'s', "..... ..... .###. #.... .###. ....# ####."},
    {'t', ".#... .#... ###.. .#... .#... .#..# ..##."},
    {'u', "..... ..... #...# #...# #...# #..## .##.#"},
    {'v', "..... ..... #...# #...# #...# .#.#. ..#.."},
    {'w', "..... ..... #...# #...# #.#.# #.#.# .#.#."},
    {'x', "..... ..... #...# .#.#. ..#.. .#.#. #...#"},
    {'y', "..... ..... #...# #...# #...# #...# .#### ....# .###."},
    {'z', "..... ..... ##### ...#. ..#.. .#... #####"},
    {'{', "...#. ..#.. ..#.. .#... ..#.. ..#.. ...#."},
    {'|', "..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."},
    {'}', ".#... ..#.. ..#.. ...#. ..#.. ..#.. .#..."},
    {'~', "..... ..... .#... #.#.# ...#."},
};

using Grid = std::vector<std::string>;

// Turns an outline's text into a full grid that starts out blank, so rows the text leaves off stay
// empty. Every blank ends a row, which means two blanks in succession would count as an empty row.
Grid ParseRows(std::string_view rows) {
    Grid grid(GridRows, std::string(GridColumns, '.'));
    int row = 0;
    std::size_t start = 0;
    while (start < rows.size() && row < GridRows) {
        // The last row has no blank after it, so find gives npos and min turns that into the
        // text's length. In "..#.. ..#.. .#..." rows start at 0, 6 and 12; after the last, start
        // is 18, past the length of 17, and the loop ends.
        const std::size_t end = std::min(rows.find(' ', start), rows.size());
        const std::string_view text = rows.substr(start, end - start);
        std::copy_n(text.begin(), std::min<std::size_t>(text.size(), GridColumns), grid[row].begin());
        ++row;
        start = end + 1;
    }
    return grid;
}

// Points outside the grid count as blank, so StrokesOf can ask for neighbours beyond the edges
// without checking bounds first.
bool Inked(const Grid& grid, int row, int column) {
    return row >= 0 && row < GridRows && column >= 0 && column < GridColumns && grid[row][column] == '#';
}

struct Point {
    double X;
    double Y;
};

// A centre line in pixel units. From and To may be the same point, which makes a round dot.
struct Stroke {
    Point From;
    Point To;
};

// Projects the point onto the stroke's line and holds the foot between the two ends, which is what
// makes the ends round. For a stroke from (0, 0) to (2, 0) and the point (3, 1), t is 6 / 4,
// clamped to 1, and the distance is that to (2, 0), about 1.41. A dot has no length, so the
// division is skipped and t stays 0.
double DistanceToStroke(Point p, const Stroke& s) {
    const double dx = s.To.X - s.From.X;
    const double dy = s.To.Y - s.From.Y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0.0;
    if (lengthSquared > 0.0) {
        t = std::clamp(((p.X - s.From.X) * dx + (p.Y - s.From.Y) * dy) / lengthSquared, 0.0, 1.0);
    }
    return std::hypot(p.X - (s.From.X + t * dx), p.Y - (s.From.Y + t * dy));
}

// Every inked point becomes a dot, joined to its inked right and lower neighbours, and to a
// diagonal neighbour where no straight path already turns that corner.
std::vector<Stroke> StrokesOf(const Grid& grid, int firstColumn) {
    // Moves the first inked column to the left margin: the '!' has its ink in column 2, which
    // lands at X 0.7, and its row 6 at Y 8.55.
    const auto at = [&](int row, int column) {
        return Point{SideMargin + (column - firstColumn) * ColumnPitch, TopMargin + row * RowPitch};
    };
    std::vector<Stroke> strokes;
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            if (!Inked(grid, row, column)) {
                continue;
            }
            // The dot is what draws a point with no inked neighbour, such as the lower one of '!'.
            strokes.push_back({at(row, column), at(row, column)});
            if (Inked(grid, row, column + 1)) {
                strokes.push_back({at(row, column), at(row, column + 1)});
            }
            if (Inked(grid, row + 1, column)) {
                strokes.push_back({at(row, column), at(row + 1, column)});
            }
            // Looking right and down is enough, as the points above and to the left have already
            // made their joins to this one. A diagonal is left out when either point at its corner
            // is inked: at the top of '1' the path goes down and then left, while in '/' both
            // corners are blank and the points join directly.
            for (const int side : {-1, 1}) {
                if (Inked(grid, row + 1, column + side) && !Inked(grid, row, column + side) &&
                    !Inked(grid, row + 1, column)) {
                    strokes.push_back({at(row, column), at(row + 1, column + side)});
                }
            }
        }
    }
    return strokes;
}

// Works in the pixel units of the strokes and gives each pixel a level from the share of its 64
// sample points that some stroke covers.
TGlyph Render(const std::vector<Stroke>& strokes, int width) {
    TGlyph glyph(static_cast<std::uint16_t>(width), GlyphHeight);
    constexpr int samples = Supersampling * Supersampling;
    for (int y = 0; y < GlyphHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            int covered = 0;
            for (int sy = 0; sy < Supersampling; ++sy) {
                for (int sx = 0; sx < Supersampling; ++sx) {
                    const Point p{x + (sx + 0.5) / Supersampling, y + (sy + 0.5) / Supersampling};
                    // A sample counts once however many strokes overlap there, so joints come out
                    // no darker than the rest.
                    const bool inside = std::any_of(strokes.begin(), strokes.end(), [&](const Stroke& s) {
                        return DistanceToStroke(p, s) <= StrokeRadius;
                    });
                    covered += inside ? 1 : 0;
                }
            }
            // Adds half the divisor to round to the nearest level. With 64 samples, 32 covered
            // give (288 + 32) / 64 = 5, up to 3 give 0, and 61 or more give 9.
            glyph[y][x] = static_cast<Level>((covered * FullInk + samples / 2) / samples);
        }
    }
    return glyph;
}

// Trims the blank columns at both sides, so each character is as wide as its ink needs, while the
// height stays the same and keeps the baselines level.
void DrawCharacter(const Outline& outline, TSHeader& header) {
    const Grid grid = ParseRows(outline.Rows);
    int firstColumn = GridColumns;
    int lastColumn = -1;
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            if (Inked(grid, row, column)) {
                firstColumn = std::min(firstColumn, column);
                lastColumn = std::max(lastColumn, column);
            }
        }
    }
    // One inked column gives ceil(1.4) = 2 pixels, and all five give 1.4 + 4 * 1.35 = 6.8, so 7.
    const int width = static_cast<int>(std::ceil(2 * SideMargin + (lastColumn - firstColumn) * ColumnPitch));
    header.Resize(static_cast<std::uint16_t>(width), GlyphHeight);
    header.Glyph = Render(StrokesOf(grid, firstColumn), width);
}

FontModel SampleFont() {
    FontModel font;
    font.MaxHeight = GlyphHeight;
    font.HorzGap = 1;
    font.VertGap = 2;
    font.SpaceWidth = SpaceGlyphWidth;
    // The space has no ink to measure, so it has no outline and takes its width from the constant
    // that also fills SpaceWidth.
    font.Headers[' '].Resize(SpaceGlyphWidth, GlyphHeight);
    for (const Outline& outline : Outlines) {
        DrawCharacter(outline, font.Headers[static_cast<unsigned char>(outline.Code)]);
    }
    return font;
}

}  // namespace
}  // namespace vorlith

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-font OUTPUT.aaf\n");
        return 2;
    }
    // The path argument is read as UTF-8. The font is complete in memory before WriteFileSafely is
    // called, and a failed write prints its reason and ends with exit code 1, against 2 for wrong
    // usage.
    const vorlith::WriteResult written =
        vorlith::WriteFileSafely(vorlith::PathFromUtf8(argv[1]), vorlith::WriteAaf(vorlith::SampleFont()));
    if (!written.Ok) {
        std::fprintf(stderr, "make-sample-font: %s\n", written.Reason.c_str());
        return 1;
    }
    return 0;
}
