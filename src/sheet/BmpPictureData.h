#pragma once

// A picture as the BMP decoder gives it: its form, its palette, and each pixel by its index, by
// the place of its colour, or as its colour.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sheet/LevelRamp.h"

namespace vorlith {

inline constexpr std::uint32_t BiRgb = 0;
inline constexpr std::uint32_t BiRle8 = 1;
inline constexpr std::uint32_t BiRle4 = 2;
inline constexpr std::uint32_t BiBitFields = 3;
inline constexpr std::uint32_t BiAlphaBitFields = 6;

// What the file turned out to be, for telling the user.
struct BmpForm {
    std::uint32_t HeaderSize = 0;  // 12 for the core header
    int Width = 0;
    int Height = 0;  // as a picture: always positive
    int BitCount = 0;
    std::uint32_t Compression = BiRgb;
    bool TopDown = false;
    int PaletteSize = 0;               // entries read, 0 without a palette
    std::array<int, 3> ChannelBits{};  // red, green, blue, for 16 to 32 bits per pixel
};

// A pixel whose colour the file does not give (an index past the palette).
inline constexpr std::uint32_t NoColour = 0xFF000000u;

struct BmpPicture {
    BmpForm Form;
    std::vector<TColor> Palette;  // entries as $00BBGGRR, reserved bytes dropped
    // Palette index of each pixel, row by row from the top (paletted files and Placed pictures
    // only; DecodeBmpInto leaves a picture's earlier indices in place for another file without
    // a palette).
    std::vector<std::uint8_t> Indices;
    // Colour of each pixel, row by row from the top, each channel at the file's own precision
    // (ChannelBits) in the bytes of a TColor; NoColour where there is none.
    std::vector<std::uint32_t> Pixels;
    // A picture of colours held as if paletted (IndexedColours::Deferred): Palette its colours in
    // the order first met, Indices each pixel's place among them, Pixels of no use.
    bool Placed = false;
    // The same for a picture of more than 256 colours and at most MostWidePlaced, two bytes a
    // pixel: WideIndices each pixel's place, Indices and Pixels of no use.
    bool WidePlaced = false;
    std::vector<std::uint16_t> WideIndices;
    // How many pixels have each place, in place order, for Placed and WidePlaced pictures.
    std::vector<std::uint32_t> PlaceCounts;

    bool Indexed() const { return Form.BitCount <= 8; }
    // Whether each pixel's colour is its index's in the palette.
    bool ByIndex() const { return Indexed() || Placed; }
};

// The most colours a picture of colours is held by place for.
inline constexpr std::size_t MostWidePlaced = 65536;

}  // namespace vorlith
