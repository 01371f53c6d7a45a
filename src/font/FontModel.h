#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vorlith {

// One byte per pixel: 0 is the background, 9 full ink. Nothing clamps it.
using Level = std::uint8_t;

// Height rows of Width levels each, row 0 at the top.
using TGlyph = std::vector<std::vector<Level>>;

struct TSHeader {
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    std::uint32_t Offset = 0;  // as read from the last AAF file; never used to position a read
    TGlyph Glyph;

    // Sets Width and Height and gives the glyph exactly `height` rows of `width` zero levels,
    // releasing what was there.
    void Resize(std::uint16_t width, std::uint16_t height);

    bool operator==(const TSHeader&) const = default;
};

inline constexpr int CharCount = 256;

struct FontModel {
    std::array<TSHeader, CharCount> Headers;
    std::uint16_t MaxHeight = 0;
    std::uint16_t HorzGap = 0;
    std::uint16_t VertGap = 0;
    std::uint16_t SpaceWidth = 0;

    bool operator==(const FontModel&) const = default;
};

}  // namespace vorlith
