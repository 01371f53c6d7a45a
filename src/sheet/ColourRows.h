#pragma once

// Rows of 16-, 24- and 32-bit pixels, as a file stores them uncompressed: read as colours, or
// held by the places of their colours for a reader that wants indices.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "sheet/BmpPictureData.h"

namespace vorlith {

// A channel of a colour mask.
struct Channel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    int Bits = 0;  // at most 8: wider channels keep their top 8 bits

    std::uint32_t Field = 0;  // the channel's bits once shifted down; 0 for no channel

    explicit Channel(std::uint32_t mask = 0) : Mask(mask) {
        if (mask == 0) return;
        Shift = std::countr_zero(mask);
        Bits = std::popcount(mask);
        if (Bits > 8) {
            Shift += Bits - 8;
            Bits = 8;
        }
        Field = (1u << Bits) - 1;
    }
};

// The pixel data of an uncompressed picture of colours, from its first stored row.
struct ColourRows {
    std::span<const std::uint8_t> Data;  // at least Stride bytes for every row
    std::size_t Stride = 0;
    int BitCount = 24;                     // 16, 24 or 32
    std::array<std::uint32_t, 3> Masks{};  // red, green, blue
};

// The stored rows from `fromRow` on as colours into `picture`'s Pixels, which hold all its
// pixels, in the row order of its form.
void ReadColourRows(const ColourRows& rows, BmpPicture& picture, int fromRow = 0);

// The whole picture held by the places of its colours in the order first met, with the
// colours in its Palette and the pixels of each counted: a byte a pixel while it has at most
// 256 colours (Placed), two past that (WidePlaced), and past MostWidePlaced as colours, as
// ReadColourRows reads them. Its form gives the size and row order.
void HoldColourRows(const ColourRows& rows, BmpPicture& picture);

}  // namespace vorlith
