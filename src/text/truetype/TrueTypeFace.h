#pragma once

// A TrueType (or OpenType) font opened with FreeType, as a source of new glyphs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/GlyphSource.h"

namespace vorlith {

class TrueTypeFace : public GlyphSource {
public:
    struct Opened {
        std::unique_ptr<TrueTypeFace> Face;
        std::string Reason;  // why the bytes are no usable font
    };
    // Takes the file's bytes, which FreeType reads from for as long as the face lives.
    static Opened Open(std::vector<std::uint8_t> bytes);

    ~TrueTypeFace() override;
    TrueTypeFace(const TrueTypeFace&) = delete;
    TrueTypeFace& operator=(const TrueTypeFace&) = delete;

    bool HasChar(char32_t c) const override;
    // Hinted and anti-aliased, as FreeType renders text for a screen.
    std::optional<InkBitmap> Render(char32_t c, int pixelSize) override;

    // "DejaVu Sans Book"
    std::string Name() const;

private:
    struct Handles;
    explicit TrueTypeFace(std::unique_ptr<Handles> handles);

    std::unique_ptr<Handles> handles_;
};

}  // namespace vorlith
