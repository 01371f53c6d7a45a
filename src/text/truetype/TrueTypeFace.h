#pragma once

// A TrueType (or OpenType) font, as a source of new glyphs. Two rasterisers stand behind it:
// FreeType where the build finds it (FreeTypeFace), stb_truetype elsewhere (StbTrueTypeFace);
// Open is the one the build chose.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "text/GlyphSource.h"

namespace vorlith {

// A glyph's box is refused past this many pixels a side, or in all, long before memory would
// run short: a small font can scale its outlines far past its em.
inline constexpr int MaxBitmapSide = 4096;
inline constexpr long long MaxBitmapPixels = 1LL << 22;

class TrueTypeFace : public GlyphSource {
public:
    struct Opened {
        std::unique_ptr<TrueTypeFace> Face;
        std::string Reason;  // why the bytes are no usable font
    };
    // Takes the file's bytes, which the rasteriser reads from for as long as the face lives.
    static Opened Open(std::vector<std::uint8_t> bytes);

    TrueTypeFace() = default;
    ~TrueTypeFace() override = default;
    TrueTypeFace(const TrueTypeFace&) = delete;
    TrueTypeFace& operator=(const TrueTypeFace&) = delete;

    std::optional<InkBitmap> Render(char32_t c, int pixelSize) final { return RenderStyled(c, pixelSize, {}); }
    // Empty also for a style that is not valid.
    std::optional<InkBitmap> RenderStyled(char32_t c, int pixelSize, const GlyphStyle& style) override = 0;

    // "DejaVu Sans Book"
    virtual std::string Name() const = 0;
};

}  // namespace vorlith
