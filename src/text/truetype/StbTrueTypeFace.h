#pragma once

// A TrueType font opened with stb_truetype: unhinted and anti-aliased, the same on every
// system. Its tables are checked before stb_truetype reads them (TrueTypeTables.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/truetype/TrueTypeFace.h"

namespace vorlith {

class StbTrueTypeFace final : public TrueTypeFace {
public:
    static Opened Open(std::vector<std::uint8_t> bytes);

    ~StbTrueTypeFace() override;
    StbTrueTypeFace(const StbTrueTypeFace&) = delete;
    StbTrueTypeFace& operator=(const StbTrueTypeFace&) = delete;

    bool HasChar(char32_t c) const override;
    // The outline is scaled and emboldened before it is rasterised; emboldening moves each
    // point along its corner's normals, as FreeType's does.
    std::optional<InkBitmap> RenderStyled(char32_t c, int pixelSize, const GlyphStyle& style) override;
    std::string Name() const override;

private:
    struct Font;
    explicit StbTrueTypeFace(std::unique_ptr<Font> font);
    int GlyphIndex(char32_t c) const;

    std::unique_ptr<Font> font_;
};

}  // namespace vorlith
