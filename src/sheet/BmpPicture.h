#pragma once

// Any common form of a 640 x 480 BMP, as paint programs save a sheet again: the 12-byte core
// header or an info header of 40 bytes or more; 1, 4 or 8 bits per pixel with a palette, or
// 16, 24 or 32 bits of colour (bit fields where the file gives them); uncompressed, RLE8 or
// RLE4; rows bottom-up or top-down.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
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

// "8-bit with 256 colours, RLE8, 124-byte header", "24-bit without a palette", ...
std::string DescribeForm(const BmpForm& form);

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

inline constexpr std::size_t MostWidePlaced = 65536;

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
