/*
 * Renders the glyph editor's picture into an RGB buffer, with no window involved. DrawGlyphEditor
 * sizes a Canvas to the glyph plus a margin of one cell at the left, right and bottom, while `top`
 * sets how many rows show above it. It then paints in layers, each over the last: pixels with an
 * optional reference behind them, frame and handles, guides, selection. The layers place
 * themselves by originX and originY and count on Canvas::Fill to cut whatever runs over the edge.
 */
#include <algorithm>

#include "ui/GlyphEditFlow.h"

namespace vorlith {

namespace {

using Rgb = std::array<std::uint8_t, 3>;

Rgb ToRgb(TColor color) { return {RedOf(color), GreenOf(color), BlueOf(color)}; }

// `share` of 256 of `b` over `a`.
Rgb Mix(const Rgb& a, const Rgb& b, int share) {
    // The weights add up to 256, so a result always fits its byte; the division rounds down. With
    // share 96, 0 and 128 give 128 * 96 / 256 = 48.
    Rgb mixed{};
    for (std::size_t i = 0; i < 3; ++i) {
        mixed[i] = static_cast<std::uint8_t>((a[i] * (256 - share) + b[i] * share) / 256);
    }
    return mixed;
}

const Rgb Outside{0xD8, 0xD8, 0xD8};
const Rgb FrameEdge{0x40, 0x40, 0x40};
const Rgb LineGuide{0x30, 0x60, 0xFF};
const Rgb BaselineGuide{0xFF, 0x30, 0x30};
const Rgb CapitalGuide{0xFF, 0x99, 0x00};
const Rgb SmallGuide{0xC0, 0x40, 0xFF};

class Canvas {
public:
    Canvas(int width, int height) {
        image.Width = width;
        image.Height = height;
        // Three bytes a pixel, rows packed without padding. The sides are widened before they are
        // multiplied, so the product is not formed in int.
        image.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    }
    // Cuts the rectangle to the image; one wholly outside leaves an empty range and draws nothing.
    void Fill(int x, int y, int width, int height, const Rgb& color) {
        const int left = std::max(x, 0);
        const int top = std::max(y, 0);
        const int right = std::min(x + width, image.Width);
        const int bottom = std::min(y + height, image.Height);
        for (int r = top; r < bottom; ++r) {
            for (int k = left; k < right; ++k) {
                const std::size_t at = (static_cast<std::size_t>(r) * static_cast<std::size_t>(image.Width) + k) * 3;
                std::copy(color.begin(), color.end(), image.Pixels.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
    }
    // Outlines the rectangle just inside its bounds with dashes of two pixels: steps 0 and 1 are
    // black, 2 and 3 white, and so on, so it shows on dark and light levels alike.
    void Dashed(int x, int y, int width, int height) {
        for (int k = 0; k < width; ++k) {
            Fill(x + k, y, 1, 1, k / 2 % 2 != 0 ? Rgb{0xFF, 0xFF, 0xFF} : Rgb{});
            Fill(x + k, y + height - 1, 1, 1, k / 2 % 2 != 0 ? Rgb{0xFF, 0xFF, 0xFF} : Rgb{});
        }
        for (int r = 0; r < height; ++r) {
            Fill(x, y + r, 1, 1, r / 2 % 2 != 0 ? Rgb{0xFF, 0xFF, 0xFF} : Rgb{});
            Fill(x + width - 1, y + r, 1, 1, r / 2 % 2 != 0 ? Rgb{0xFF, 0xFF, 0xFF} : Rgb{});
        }
    }
    RgbImage image;
};

}  // namespace

RgbImage DrawGlyphEditor(const TSHeader& header, const TSHeader* reference, const LevelRamp& ramp, int zoom, int top,
                         const EditGuides& guides, const std::optional<PixelRect>& selection) {
    const TGlyph& glyph = header.Glyph;
    // A glyph of width 0 still gets one column, and so a picture three cells wide.
    const int columns = std::max<int>(glyph.Width(), 1) + 2;
    // With height 16 and top -3 this makes 20 rows, -3 to 16; `top` must not exceed the glyph's
    // height.
    const int rows = glyph.Height() - top + 1;
    Canvas canvas(columns * zoom, rows * zoom);
    canvas.Fill(0, 0, canvas.image.Width, canvas.image.Height, Outside);
    const auto colorOf = [&ramp](Level level) {
        return ToRgb(ramp.LevelColors[std::min<Level>(level, LevelCount - 1)]);
    };
    const int originX = zoom;
    const int originY = -top * zoom;
    // The reference stands on the same bottom, from the left.
    const int referenceShift = reference != nullptr ? glyph.Height() - reference->Glyph.Height() : 0;
    const bool grid = zoom >= 6;
    const Rgb background = colorOf(0);
    const Rgb gridColor = Mix(background, Rgb{0x80, 0x80, 0x80}, 96);
    for (int y = 0; y < glyph.Height(); ++y) {
        for (int x = 0; x < glyph.Width(); ++x) {
            const Level level = LevelAt(glyph, x, y);
            Rgb color = colorOf(level);
            // The reference shows only through level 0, so it never hides a pixel of the glyph
            // itself.
            if (level == 0 && reference != nullptr) {
                // Heights 16 and 12 give a shift of 4: row 4 here meets the reference's row 0, and
                // rows 0 to 3 ask for negative ones.
                const Level behind = LevelAt(reference->Glyph, x, y - referenceShift);
                if (behind > 0) {
                    color = Mix(background, colorOf(behind), 80);
                }
            }
            const int px = originX + x * zoom;
            const int py = originY + y * zoom;
            canvas.Fill(px, py, zoom, zoom, color);
            if (grid) {
                canvas.Fill(px, py, zoom, 1, gridColor);
                canvas.Fill(px, py, 1, zoom, gridColor);
            }
        }
    }
    const int frameWidth = glyph.Width() * zoom;
    const int frameHeight = glyph.Height() * zoom;
    // The frame, with its two handles: the right edge and the top edge.
    canvas.Fill(originX - 1, originY - 1, frameWidth + 2, 1, FrameEdge);
    canvas.Fill(originX - 1, originY + frameHeight, frameWidth + 2, 1, FrameEdge);
    canvas.Fill(originX - 1, originY - 1, 1, frameHeight + 2, FrameEdge);
    canvas.Fill(originX + frameWidth, originY - 1, 1, frameHeight + 2, FrameEdge);
    const int handle = std::max(zoom / 2, 3);
    canvas.Fill(originX + frameWidth + 1, originY + frameHeight / 2 - handle / 2, handle, handle, FrameEdge);
    // This handle lies above row 0, so it is visible only when `top` is negative.
    canvas.Fill(originX + frameWidth / 2 - handle / 2, originY - 1 - handle, handle, handle, FrameEdge);

    const auto guide = [&](std::optional<int> row, const Rgb& color) {
        if (row) {
            // The line covers the last pixel above the row's boundary and the first below it.
            canvas.Fill(0, originY + *row * zoom - 1, canvas.image.Width, 2, color);
        }
    };
    // Where guides share a row the later one covers the earlier, so the line's bounds win.
    guide(guides.SmallTop, SmallGuide);
    guide(guides.CapitalTop, CapitalGuide);
    guide(guides.Baseline, BaselineGuide);
    guide(guides.LineTop, LineGuide);
    guide(guides.LineBottom, LineGuide);
    if (selection && !selection->Empty()) {
        canvas.Dashed(originX + selection->X * zoom, originY + selection->Y * zoom, selection->Width * zoom,
                      selection->Height * zoom);
    }
    // A member of a local object is not moved implicitly on return; without std::move the pixels
    // would be copied.
    return std::move(canvas.image);
}

}  // namespace vorlith
