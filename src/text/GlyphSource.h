#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vorlith {

// A character as an outline font renders it at one pixel size: ink coverage 0 to 255 in a box
// placed against the pen position on the baseline.
struct InkBitmap {
    int Left = 0;  // columns from the pen position to the box's left edge
    int Top = 0;   // rows from the baseline up to the box's top edge
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Coverage;  // Height rows of Width, top row first
    int Advance = 0;                     // in whole pixels

    std::uint8_t At(int column, int row) const { return Coverage[static_cast<std::size_t>(row) * Width + column]; }
};

// How a glyph's outline is changed before it is rasterised.
struct GlyphStyle {
    double VerticalScale = 1.0;    // heights times this, from the baseline; 0 < scale <= MaxVerticalScale
    double Embolden = 0.0;         // pixels added to each stem and to the advance, MinEmbolden to MaxEmbolden
    double HorizontalScale = 1.0;  // widths and the advance times this; 0 < scale <= MaxHorizontalScale

    static constexpr double MaxVerticalScale = 4.0;
    static constexpr double MaxHorizontalScale = 4.0;
    static constexpr double MaxEmbolden = 8.0;
    static constexpr double MinEmbolden = -2.0;  // below 0 the stems get thinner

    bool IsPlain() const { return VerticalScale == 1.0 && Embolden == 0.0 && HorizontalScale == 1.0; }
    bool IsValid() const {
        return VerticalScale > 0.0 && VerticalScale <= MaxVerticalScale && Embolden >= MinEmbolden &&
               Embolden <= MaxEmbolden && HorizontalScale > 0.0 && HorizontalScale <= MaxHorizontalScale;
    }
};

// Where new glyphs come from: a TrueType font, or a stand-in in the tests.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual bool HasChar(char32_t c) const = 0;
    // `c` at `pixelSize` pixels to the em; empty where it cannot be rendered.
    virtual std::optional<InkBitmap> Render(char32_t c, int pixelSize) = 0;
    // The same with its outline changed; a source that cannot change outlines renders only
    // the plain style.
    virtual std::optional<InkBitmap> RenderStyled(char32_t c, int pixelSize, const GlyphStyle& style) {
        return style.IsPlain() ? Render(c, pixelSize) : std::nullopt;
    }
};

}  // namespace vorlith
