#include "text/PixelMarks.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "sheet/LevelRamp.h"
#include "text/UnicodeData.h"

namespace vorlith {

namespace {

constexpr Level Strong = 5;  // half ink and more: what a reader sees as the mark
constexpr int Contrast = 4;  // levels that tell a gap or a hole from ink
constexpr Level FullInk = LevelCount - 1;

bool IsStrong(const TGlyph& ink, int r, int k) { return ink[r][k] >= Strong; }

std::vector<int> StrongRows(const TGlyph& ink) {
    std::vector<int> rows;
    for (int r = 0; r < ink.Height(); ++r) {
        for (int k = 0; k < ink.Width(); ++k) {
            if (IsStrong(ink, r, k)) {
                rows.push_back(r);
                break;
            }
        }
    }
    return rows;
}

// Twice the centre of a row's strong pixels, and how many columns they span.
struct RowInk {
    int Centre2 = 0;
    int Span = 0;
};
RowInk InkOfRow(const TGlyph& ink, int r) {
    int first = -1;
    int last = -1;
    for (int k = 0; k < ink.Width(); ++k) {
        if (IsStrong(ink, r, k)) {
            first = first < 0 ? k : first;
            last = k;
        }
    }
    return {first + last, last - first + 1};
}

// A pixel between two strong ones of its row that is at least Contrast levels below both.
bool RowHasGap(const TGlyph& ink, int r) {
    for (int k = 1; k + 1 < ink.Width(); ++k) {
        int left = 0;
        int right = 0;
        for (int j = 0; j < k; ++j) {
            left = std::max<int>(left, ink[r][j]);
        }
        for (int j = k + 1; j < ink.Width(); ++j) {
            right = std::max<int>(right, ink[r][j]);
        }
        if (left >= Strong && right >= Strong && ink[r][k] + Contrast <= std::min(left, right)) {
            return true;
        }
    }
    return false;
}

bool AnyRowHasGap(const TGlyph& ink) {
    for (int r = 0; r < ink.Height(); ++r) {
        if (RowHasGap(ink, r)) {
            return true;
        }
    }
    return false;
}

// Pixels below half ink that the outside cannot reach without crossing strong ink.
bool HasHole(const TGlyph& ink) {
    const int width = ink.Width();
    const int height = ink.Height();
    std::vector<bool> outside(static_cast<std::size_t>(width) * height, false);
    std::vector<std::pair<int, int>> stack;
    for (int r = 0; r < height; ++r) {
        for (int k = 0; k < width; ++k) {
            if ((r == 0 || k == 0 || r == height - 1 || k == width - 1) && !IsStrong(ink, r, k)) {
                stack.emplace_back(r, k);
            }
        }
    }
    while (!stack.empty()) {
        const auto [r, k] = stack.back();
        stack.pop_back();
        const std::size_t at = static_cast<std::size_t>(r) * width + k;
        if (r < 0 || k < 0 || r >= height || k >= width || outside[at] || IsStrong(ink, r, k)) {
            continue;
        }
        outside[at] = true;
        stack.insert(stack.end(), {{r - 1, k}, {r + 1, k}, {r, k - 1}, {r, k + 1}});
    }
    for (int r = 0; r < height; ++r) {
        for (int k = 0; k < width; ++k) {
            if (IsStrong(ink, r, k) || outside[static_cast<std::size_t>(r) * width + k]) {
                continue;
            }
            // Enclosed, and clearly lighter than the ink around it.
            int wall = FullInk;
            for (const auto& [dr, dk] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                if (IsStrong(ink, r + dr, k + dk)) {
                    wall = std::min<int>(wall, ink[r + dr][k + dk]);
                }
            }
            if (ink[r][k] + Contrast <= wall) {
                return true;
            }
        }
    }
    return false;
}

// The top and bottom rows of strong ink: -1 when the top lies left of the bottom, 1 when
// right of it, 0 when neither or when there is one row only.
int Slant(const TGlyph& ink) {
    const std::vector<int> rows = StrongRows(ink);
    if (rows.size() < 2) {
        return 0;
    }
    const int top = InkOfRow(ink, rows.front()).Centre2;
    const int bottom = InkOfRow(ink, rows.back()).Centre2;
    return top < bottom ? -1 : top > bottom ? 1 : 0;
}

// A point up (circumflex) or down (caron, breve): the row at the point narrower than the
// other, which is open in the middle.
bool PointsUp(const TGlyph& ink, bool up) {
    const std::vector<int> rows = StrongRows(ink);
    if (rows.size() < 2) {
        return false;
    }
    const int point = up ? rows.front() : rows.back();
    const int open = up ? rows.back() : rows.front();
    return InkOfRow(ink, point).Span < InkOfRow(ink, open).Span && RowHasGap(ink, open);
}

bool OneRowThick(const TGlyph& ink) {
    if (StrongRows(ink).size() != 1) {
        return false;
    }
    int rowsWithInk = 0;
    for (int r = 0; r < ink.Height(); ++r) {
        rowsWithInk += std::any_of(ink[r].begin(), ink[r].end(), [](Level level) { return level > 2; }) ? 1 : 0;
    }
    return rowsWithInk == 1;
}

// A dot about as wide as it is tall.
bool IsDot(const TGlyph& ink) {
    const std::vector<int> rows = StrongRows(ink);
    if (rows.empty()) {
        return false;
    }
    int span = 0;
    for (const int r : rows) {
        span = std::max(span, InkOfRow(ink, r).Span);
    }
    const int height = rows.back() - rows.front() + 1;
    return std::abs(height - span) <= 1;
}

// The pixel forms, '#' full ink, for strokes one pixel wide. Put on one letter, any two of them
// differ in two pixels or more at every letter width: each acute and grave foot is two wide, the
// circumflex is flat on top, the breve, tilde and double acute are five wide.
std::vector<std::string> FormOf(char32_t mark, int letterWidth) {
    // Two dots over the letter's sides, not over its middle; a macron one wider.
    const int dots = std::clamp(letterWidth - 2, 3, 5);
    switch (mark) {
        case U'\u0300':
            return {"#..", ".##"};
        case U'\u0301':
            return {"..#", "##."};
        case U'\u0302':
            return {".##.", "#..#"};
        case U'\u0303':
            return {".##.#", "#.##."};
        case U'\u0304':
            return {std::string(static_cast<std::size_t>(dots + 1), '#')};
        case U'\u0306':
            return {"#...#", ".###."};
        case U'\u0307':
            return {"#"};
        case U'\u0308':
            return {'#' + std::string(static_cast<std::size_t>(dots - 2), '.') + '#'};
        case U'\u030A':
            return {".#.", "#.#", ".#."};
        case U'\u030B':
            return {"..#.#", ".#.#."};
        case U'\u030C':
            return {"#.#", ".#."};
        // Below the letter, for a line with too few rows under it for the outline font's.
        case U'\u0326':
            return {".#", "#."};
        case U'\u0327':
            return {".#.", "##."};
        case U'\u0328':
            return {"#.", ".##"};
        default:
            return {};
    }
}

}  // namespace

bool KeepsItsShape(char32_t mark, const TGlyph& ink) {
    if (ink.empty()) {
        return false;
    }
    switch (mark) {
        case U'\u0300':
            return Slant(ink) < 0;
        case U'\u0301':
        case U'\u0303':
            return Slant(ink) > 0;
        case U'\u0302':
            return PointsUp(ink, true);
        case U'\u0306':
        case U'\u030C':
            return PointsUp(ink, false);
        case U'\u0304':
            return OneRowThick(ink);
        case U'\u0308':
        case U'\u030B':
            return AnyRowHasGap(ink);
        case U'\u030A':
            return HasHole(ink);
        case U'\u0307':
            return IsDot(ink);
        default:
            return true;
    }
}

std::optional<MarkInk> DrawnMark(char32_t mark, int letterWidth, int stroke) {
    const std::vector<std::string> form = FormOf(mark, letterWidth);
    if (form.empty()) {
        return std::nullopt;
    }
    // Heavier strokes widen each run of ink to the right, not the gaps between them.
    stroke = std::clamp(stroke, 1, 2);
    std::vector<std::string> wide;
    for (const std::string& row : form) {
        std::string line;
        for (std::size_t k = 0; k < row.size(); ++k) {
            line += row[k];
            if (row[k] == '#' && (k + 1 == row.size() || row[k + 1] != '#')) {
                line.append(static_cast<std::size_t>(stroke - 1), '#');
            }
        }
        wide.push_back(line);
    }
    std::size_t width = 0;
    for (const std::string& row : wide) {
        width = std::max(width, row.size());
    }
    MarkInk out;
    out.Ink = TGlyph(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(wide.size()));
    for (std::size_t r = 0; r < wide.size(); ++r) {
        for (std::size_t k = 0; k < wide[r].size(); ++k) {
            out.Ink[r][k] = wide[r][k] == '#' ? FullInk : Level{0};
        }
    }
    out.Place = PlaceOf(mark);
    // A ring stands on its letter as it does in Å: its hole keeps it apart; a cedilla and an
    // ogonek hang from it.
    out.Gap = mark == U'\u030A' || out.Place == MarkPlace::AttachedBelow ? 0 : 1;
    out.Right = mark == U'\u0328';
    out.From = "drawn";
    return out;
}

}  // namespace vorlith
