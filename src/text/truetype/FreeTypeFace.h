#pragma once

// A TrueType (or OpenType) font opened with FreeType: hinted and anti-aliased, as FreeType
// renders text for a screen.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/truetype/TrueTypeFace.h"

namespace vorlith {

class FreeTypeFace final : public TrueTypeFace {
public:
    static Opened Open(std::vector<std::uint8_t> bytes);

    ~FreeTypeFace() override;
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    bool HasChar(char32_t c) const override;
    // A vertical scale sets the vertical size apart, so that the hinting fits the scaled
    // outline; emboldening is FreeType's own.
    std::optional<InkBitmap> RenderStyled(char32_t c, int pixelSize, const GlyphStyle& style) override;
    std::string Name() const override;

private:
    struct Handles;
    explicit FreeTypeFace(std::unique_ptr<Handles> handles);

    std::unique_ptr<Handles> handles_;
};

}  // namespace vorlith
