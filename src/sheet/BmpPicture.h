#pragma once

// Any common form of a 640 x 480 BMP, as paint programs save a sheet again: the 12-byte core
// header or an info header of 40 bytes or more; 1, 4 or 8 bits per pixel with a palette, or
// 16, 24 or 32 bits of colour (bit fields where the file gives them); uncompressed, RLE8 or
// RLE4; rows bottom-up or top-down.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sheet/BmpPictureData.h"
#include "sheet/LevelRamp.h"

namespace vorlith {

// "8-bit with 256 colours, RLE8, 124-byte header", "24-bit without a palette", ...
std::string DescribeForm(const BmpForm& form);

struct BmpDecoding {
    bool Ok = false;
    std::string Detail;  // why the file is no sheet picture, for the user
    BmpPicture Picture;
};

// Whether a paletted picture's Pixels are filled in from its palette as it is decoded, or left
// unset, of no use until FillColours, for a reader that may need only the indices; such a
// reader also gets a picture of colours that has at most 256 of them held by index (Placed), and
// one of at most MostWidePlaced by a place of two bytes (WidePlaced).
enum class IndexedColours { Filled, Deferred };

// Decodes `bytes` as a 640 x 480 BMP of any of the forms above; anything else, or a file that
// ends early, is refused with a detail line. Nothing is allocated before the header has passed,
// and then only the picture's own arrays.
BmpDecoding DecodeBmp(std::span<const std::uint8_t> bytes, int width, int height,
                      IndexedColours colours = IndexedColours::Filled);

// DecodeBmp into a picture that may hold an earlier one, whose memory it takes over: an empty
// text on success, else the detail line (the picture is then not of use).
std::string DecodeBmpInto(std::span<const std::uint8_t> bytes, int width, int height, IndexedColours colours,
                          BmpPicture& picture);

// How many pixels of a paletted picture use each palette index.
std::array<std::size_t, 256> CountIndices(const BmpPicture& picture);

// The colour of palette index `index`: NoColour past the palette.
std::uint32_t ColourOfIndex(const BmpPicture& picture, std::size_t index);

// The colour of pixel `pixel`, row by row from the top, however the picture holds it.
std::uint32_t ColourAt(const BmpPicture& picture, std::size_t pixel);

// Fills a paletted picture's Pixels from its indices and palette.
void FillColours(BmpPicture& picture);

}  // namespace vorlith
