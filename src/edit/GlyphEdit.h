#pragma once

#include <cstdint>

#include "font/FontModel.h"

namespace vorlith {

// The largest frame a glyph can be given in the editor: a sheet's cell.
inline constexpr int MaxFrameSide = 30;

// A rectangle of pixels, x to the right and y down from the glyph's top-left pixel.
struct PixelRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    bool Contains(int x, int y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
    bool operator==(const PixelRect&) const = default;
};

// The rectangle with two opposite corner pixels `a` and `b`, both inside it.
PixelRect RectBetween(int ax, int ay, int bx, int by);
// What of `rect` lies inside a glyph of `width` x `height`.
PixelRect ClipRect(const PixelRect& rect, int width, int height);

// Every operation takes coordinates anywhere: what falls outside the glyph is left out.
bool InGlyph(const TGlyph& glyph, int x, int y);
Level LevelAt(const TGlyph& glyph, int x, int y);
void SetPixel(TGlyph& glyph, int x, int y, Level level);
// Every pixel of the straight line from one end to the other, both ends included.
void DrawLine(TGlyph& glyph, int x0, int y0, int x1, int y1, Level level);
enum class RectStyle { Outline, Filled };
void DrawRectangle(TGlyph& glyph, const PixelRect& rect, Level level, RectStyle style);
// The pixels of the level at (x, y) that touch it by a side, and theirs, take `level`.
void FloodFill(TGlyph& glyph, int x, int y, Level level);

// The pixels of `rect` as a glyph of their own (of the part inside the glyph).
TGlyph CopyArea(const TGlyph& glyph, const PixelRect& rect);
void ClearArea(TGlyph& glyph, const PixelRect& rect);
// Replace puts each pixel of `piece` in place; Over keeps the higher of the two levels, so
// that a mark pasted over a letter adds to it.
enum class PasteMode { Replace, Over };
// `piece`'s top-left pixel at (x, y).
void PasteAt(TGlyph& glyph, const TGlyph& piece, int x, int y, PasteMode mode);

// The whole glyph moved by (dx, dy) within its frame: what leaves the frame is lost, level 0
// comes in on the other side.
void Shift(TGlyph& glyph, int dx, int dy);
void FlipLeftRight(TGlyph& glyph);
void FlipTopBottom(TGlyph& glyph);
void Clear(TGlyph& glyph);

// Where columns are added or taken when a glyph's width changes.
enum class ColumnSide { Right, Left };
// A glyph stands on the line's bottom: rows are added or taken at the top, columns at `side`.
// The pixels that still fit keep their place relative to the bottom and the other side.
void ResizeGlyph(TSHeader& header, int width, int height, ColumnSide side);
// `source` pasted over `target`, both standing on the bottom and starting at the left; the
// frame grows to hold both, each pixel keeps the higher level of the two.
void PasteGlyphOver(TSHeader& target, const TSHeader& source);

// The height of the tallest glyph of the font.
std::uint16_t TallestGlyph(const FontModel& font);
// MaxHeight after the glyphs changed, from what the tallest was before: it grows with a taller
// glyph, and a MaxHeight that was the tallest glyph's follows it down.
void FollowTallest(FontModel& font, std::uint16_t tallestBefore);

}  // namespace vorlith
