/*
 * Draws, copies, moves and resizes glyphs pixel by pixel for editing. Nearly all writing goes
 * through SetPixel and reading through LevelAt, which ignore places outside the glyph or take them
 * as 0, so shapes and pasted pieces may hang over its edges. Moving and resizing work on a copy of
 * the old picture that PasteAt puts back. Resizing keeps pictures on the bottom row, so height is
 * gained or lost at the top. Font-wide, TallestGlyph is taken before an edit and handed to
 * FollowTallest after it.
 */
#include "edit/GlyphEdit.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace vorlith {

// Both corners belong to the rectangle, hence the + 1: from (5, 2) to (3, 2) gives X 3, Y 2, 3
// wide and 1 high.
PixelRect RectBetween(int ax, int ay, int bx, int by) {
    return {std::min(ax, bx), std::min(ay, by), std::abs(bx - ax) + 1, std::abs(by - ay) + 1};
}

// Cuts by edges, not by size: X -2 and width 5 in a glyph 10 wide leave X 0 and width 3. Nothing
// in common gives the empty rectangle, never a negative size.
PixelRect ClipRect(const PixelRect& rect, int width, int height) {
    const int left = std::max(rect.X, 0);
    const int top = std::max(rect.Y, 0);
    const int right = std::min(rect.X + rect.Width, width);
    const int bottom = std::min(rect.Y + rect.Height, height);
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

bool InGlyph(const TGlyph& glyph, int x, int y) { return x >= 0 && y >= 0 && x < glyph.Width() && y < glyph.Height(); }

Level LevelAt(const TGlyph& glyph, int x, int y) {
    return InGlyph(glyph, x, y) ? glyph[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] : Level{0};
}

void SetPixel(TGlyph& glyph, int x, int y, Level level) {
    if (InGlyph(glyph, x, y)) {
        glyph[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = level;
    }
}

// The ends may lie outside the glyph; the walk still takes every step there, so its time goes by
// the line's length.
void DrawLine(TGlyph& glyph, int x0, int y0, int x1, int y1, Level level) {
    // Bresenham's walk, in whole pixels, the same from either end.
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        SetPixel(glyph, x0, y0, level);
        if (x0 == x1 && y0 == y1) {
            return;
        }
        // Both tests use the error from before the step, so one round can move in x and y
        // together. From (0, 0) to (3, 1) the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void DrawRectangle(TGlyph& glyph, const PixelRect& rect, Level level, RectStyle style) {
    const PixelRect inside = ClipRect(rect, glyph.Width(), glyph.Height());
    for (int y = inside.Y; y < inside.Y + inside.Height; ++y) {
        for (int x = inside.X; x < inside.X + inside.Width; ++x) {
            // Measured on the unclipped rectangle, so a side outside the glyph is not drawn along
            // its border: X -2 and width 5 show only the right side, at x 2.
            const bool edge =
                x == rect.X || y == rect.Y || x == rect.X + rect.Width - 1 || y == rect.Y + rect.Height - 1;
            if (style == RectStyle::Filled || edge) {
                SetPixel(glyph, x, y, level);
            }
        }
    }
}

// Fills the pixels of the same level joined by their sides; a diagonal touch does not carry it on.
void FloodFill(TGlyph& glyph, int x, int y, Level level) {
    if (!InGlyph(glyph, x, y)) {
        return;
    }
    const Level from = LevelAt(glyph, x, y);
    // Needed for the loop to end: the new level is what marks a pixel as visited.
    if (from == level) {
        return;
    }
    // A stack of pixels to visit; each pixel is pushed at most once per side, so no more than
    // four times the glyph's pixels.
    std::vector<std::pair<int, int>> pending{{x, y}};
    while (!pending.empty()) {
        const auto [px, py] = pending.back();
        pending.pop_back();
        if (!InGlyph(glyph, px, py) || LevelAt(glyph, px, py) != from) {
            continue;
        }
        SetPixel(glyph, px, py, level);
        pending.push_back({px + 1, py});
        pending.push_back({px - 1, py});
        pending.push_back({px, py + 1});
        pending.push_back({px, py - 1});
    }
}

// A rectangle that misses the glyph gives a piece of 0 x 0.
TGlyph CopyArea(const TGlyph& glyph, const PixelRect& rect) {
    const PixelRect inside = ClipRect(rect, glyph.Width(), glyph.Height());
    TGlyph piece(static_cast<std::uint16_t>(inside.Width), static_cast<std::uint16_t>(inside.Height));
    for (int y = 0; y < inside.Height; ++y) {
        for (int x = 0; x < inside.Width; ++x) {
            SetPixel(piece, x, y, LevelAt(glyph, inside.X + x, inside.Y + y));
        }
    }
    return piece;
}

void ClearArea(TGlyph& glyph, const PixelRect& rect) { DrawRectangle(glyph, rect, 0, RectStyle::Filled); }

// Over keeps the higher level of the two, so empty pixels of the piece leave the glyph as it is;
// Replace writes those zeros too.
void PasteAt(TGlyph& glyph, const TGlyph& piece, int x, int y, PasteMode mode) {
    for (int r = 0; r < piece.Height(); ++r) {
        for (int k = 0; k < piece.Width(); ++k) {
            const Level level = LevelAt(piece, k, r);
            SetPixel(glyph, x + k, y + r,
                     mode == PasteMode::Over ? std::max(level, LevelAt(glyph, x + k, y + r)) : level);
        }
    }
}

void Shift(TGlyph& glyph, int dx, int dy) {
    // Copied first, since the glyph is cleared and then written. What moves past an edge is lost,
    // and shifting back does not return it.
    const TGlyph before = glyph;
    Clear(glyph);
    PasteAt(glyph, before, dx, dy, PasteMode::Replace);
}

void FlipLeftRight(TGlyph& glyph) {
    for (std::size_t r = 0; r < glyph.size(); ++r) {
        std::ranges::reverse(glyph[r]);
    }
}

void FlipTopBottom(TGlyph& glyph) {
    // `bottom` is one past the row to swap, which keeps an empty glyph from counting below zero.
    // Five rows swap 0 with 4 and 1 with 3; the middle one stays.
    for (std::size_t top = 0, bottom = glyph.size(); top + 1 < bottom; ++top, --bottom) {
        std::ranges::swap_ranges(glyph[top], glyph[bottom - 1]);
    }
}

void Clear(TGlyph& glyph) { std::ranges::fill(glyph.Levels(), Level{0}); }

// Clamped before the casts, so a negative size becomes 0. Offset is put back, whatever Resize does
// to it.
void ResizeGlyph(TSHeader& header, int width, int height, ColumnSide side) {
    width = std::clamp(width, 0, MaxFrameSide);
    height = std::clamp(height, 0, MaxFrameSide);
    const TGlyph before = header.Glyph;
    const std::uint32_t offset = header.Offset;
    header.Resize(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
    header.Offset = offset;
    // On the other side the old picture keeps to the right edge: from 8 to 10 wide x is 2, and
    // from 8 to 5 it is -3, which cuts three columns on the left.
    const int x = side == ColumnSide::Right ? 0 : width - before.Width();
    PasteAt(header.Glyph, before, x, height - before.Height(), PasteMode::Replace);
}

// Grows the target to hold both glyphs and never shrinks it; both stand at the left and on the
// bottom. A 6 x 8 target under a 4 x 10 source becomes 6 x 10, with its old picture two rows down.
void PasteGlyphOver(TSHeader& target, const TSHeader& source) {
    const int width = std::max(target.Glyph.Width(), source.Glyph.Width());
    const int height = std::max(target.Glyph.Height(), source.Glyph.Height());
    if (width != target.Glyph.Width() || height != target.Glyph.Height()) {
        const TGlyph before = target.Glyph;
        const std::uint32_t offset = target.Offset;
        target.Resize(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
        target.Offset = offset;
        PasteAt(target.Glyph, before, 0, height - before.Height(), PasteMode::Replace);
    }
    PasteAt(target.Glyph, source.Glyph, 0, height - source.Glyph.Height(), PasteMode::Over);
}

std::uint16_t TallestGlyph(const FontModel& font) {
    std::uint16_t tallest = 0;
    for (const TSHeader& header : font.Headers) {
        tallest = std::max(tallest, header.Height);
    }
    return tallest;
}

// A taller glyph always raises MaxHeight, but it is lowered only if it matched the old tallest.
// When the tallest goes from 12 to 10, a MaxHeight of 12 becomes 10, while 14 stays.
void FollowTallest(FontModel& font, std::uint16_t tallestBefore) {
    const std::uint16_t tallest = TallestGlyph(font);
    if (tallest > font.MaxHeight || (tallest < tallestBefore && font.MaxHeight == tallestBefore)) {
        font.MaxHeight = tallest;
    }
}

}  // namespace vorlith
