/*
 * Checks DecodeBmp against bitmaps that the tests build in memory. A File describes one bitmap,
 * Encode turns it into bytes, and the decoded picture is compared with expected indices and
 * colours worked out apart from the decoder. One test walks a table of small hand-written
 * pictures, one generates long rows at six depths, and one compares a decoding that defers indexed
 * colours with an outright one. The width and height given to DecodeBmp are the ones that Encode
 * wrote, so a test that changes one must change both.
 */
#include "sheet/BmpPicture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vorlith {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Small pictures, 5 x 2, written out byte by byte: each row of the table gives the header's
// fields, the bytes between the header and the pixels (masks, palette) and the pixel data as a
// paint program stores them, and the picture the decoder must make of them, top row first.
constexpr int Width = 5;
// Two rows are the fewest that show the row order. Five pixels leave padding at every depth used
// here but 32 bits: at 8 bits 5 bytes become 8, at 16 bits 10 become 12, at 24 bits 15 become 16.
constexpr int Height = 2;

// Low byte first, as a BMP holds its numbers: 0x4D42 becomes 0x42 0x4D, the letters BM. Bits above
// the sixteenth are dropped.
void Put16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// The low half goes first, so the four bytes run from lowest to highest: 2835, or 0x0B13, becomes
// 0x13 0x0B 0 0.
void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The defaults describe an uncompressed 8-bit picture with a 40-byte header and bottom-up rows, so
// a case sets only what differs. Encode writes these fields as they stand and checks none of them
// against another.
struct File {
    std::uint32_t HeaderSize = 40;  // 12 for the OS/2 core header
    int BitCount = 8;
    std::uint32_t Compression = BiRgb;
    std::uint32_t ClrUsed = 0;
    bool TopDown = false;
    Bytes BeforePixels;  // masks of a 40-byte header, then the palette
    Bytes Pixels;
    // Encode cuts the header to HeaderSize after writing these, so with a 40-byte header they
    // would be lost; there the masks belong in BeforePixels.
    std::vector<std::uint32_t> Masks;  // red, green, blue, alpha of a header of 52 bytes or more
};

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. It lets a
// table row fill in a File by field name inside one expression.
File Make(void (*set)(File&)) {
    File file;
    set(file);
    return file;
}

Bytes Encode(const File& f, int width = Width, int height = Height) {
    Bytes header;
    // The pixels follow the 14-byte file header, the information header and BeforePixels: with 40
    // bytes and four palette entries of 4 bytes they start at 14 + 40 + 16 = 70.
    const auto offBits = static_cast<std::uint32_t>(14 + f.HeaderSize + f.BeforePixels.size());
    Put16(header, 0x4D42);
    Put32(header, offBits + static_cast<std::uint32_t>(f.Pixels.size()));
    Put32(header, 0);
    Put32(header, offBits);
    Put32(header, f.HeaderSize);
    // The core header is its size and four 16-bit fields, 4 + 4 * 2 = 12 bytes. It has no room for
    // a compression or a colour count, and TopDown, Compression, ClrUsed and Masks are ignored
    // here.
    if (f.HeaderSize == 12) {
        Put16(header, static_cast<std::uint32_t>(width));
        Put16(header, static_cast<std::uint32_t>(height));
        Put16(header, 1);
        Put16(header, static_cast<std::uint32_t>(f.BitCount));
    } else {
        Put32(header, static_cast<std::uint32_t>(width));
        // A negative height marks top-down rows; the cast stores it in two's complement, so -2 is
        // written as 0xFFFFFFFE.
        Put32(header, f.TopDown ? static_cast<std::uint32_t>(-height) : static_cast<std::uint32_t>(height));
        Put16(header, 1);
        Put16(header, static_cast<std::uint32_t>(f.BitCount));
        Put32(header, f.Compression);
        Put32(header, static_cast<std::uint32_t>(f.Pixels.size()));
        Put32(header, 2835);
        Put32(header, 2835);
        Put32(header, f.ClrUsed);
        Put32(header, 0);
        for (std::uint32_t mask : f.Masks) Put32(header, mask);
        // By here 14 + 40 bytes and the masks are written. A longer header is filled with zeros to
        // its full size, 138 bytes in all for 124, so that BeforePixels begins exactly where the
        // header says it ends.
        header.resize(14 + f.HeaderSize, 0);
    }
    header.insert(header.end(), f.BeforePixels.begin(), f.BeforePixels.end());
    header.insert(header.end(), f.Pixels.begin(), f.Pixels.end());
    return header;
}

// Palette entries as a file holds them: blue, green, red and, but in the core header, a
// reserved byte.
Bytes Entries(const std::vector<TColor>& colours, bool core = false) {
    Bytes out;
    for (TColor c : colours) {
        out.push_back(BlueOf(c));
        out.push_back(GreenOf(c));
        out.push_back(RedOf(c));
        // The reserved byte is not zero, so a decoder that took it into the colour, or stepped 3
        // bytes where it should step 4, would give wrong colours.
        if (!core) out.push_back(0x5A);
    }
    return out;
}

// The masks go in the order red, green, blue and, where given, alpha, 4 bytes each: three take 12
// bytes and move the pixels from offset 54 to 66.
Bytes Masks(std::initializer_list<std::uint32_t> masks) {
    Bytes out;
    for (std::uint32_t mask : masks) Put32(out, mask);
    return out;
}

// The first argument is taken by value, so the caller's bytes stay as they were and the joined
// copy is returned.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A TColor has red in its lowest byte and blue in its third. A file's bytes 1, 2, 3 are blue,
// green, red, and so come out as 0x010203.
constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Grey = 0x808080;
// The position is the index: 1 is Red, 3 is Blue. The four differ, so a wrong index shows as a
// wrong pixel too.
const std::vector<TColor> Four = {0x000000, Red, Green, Blue};

// One row of the table. Empty Indices also tell the test that the picture has no palette, and then
// ChannelBits is compared.
struct Case {
    const char* What;
    File Input;
    std::vector<std::uint8_t> Indices;  // top row first (/**/ between the rows); empty without a palette
    std::vector<std::uint32_t> Pixels;  // top row first, each channel at the file's precision
    std::array<int, 3> ChannelBits{8, 8, 8};
    std::size_t PaletteSize = 0;  // entries read
};

// The colours of `indices` in `palette`, NoColour past its end.
std::vector<std::uint32_t> ColoursOf(const std::vector<std::uint8_t>& indices, const std::vector<TColor>& palette) {
    std::vector<std::uint32_t> out;
    // An index equal to the palette's size is already past its end: with two entries, 1 has a
    // colour and 2 has none.
    for (std::uint8_t i : indices) out.push_back(i < palette.size() ? palette[i] : NoColour);
    return out;
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    const auto paletted = [&](const char* what, File file, std::vector<std::uint8_t> indices,
                              const std::vector<TColor>& palette) {
        // The colours must be worked out before the next line moves `indices` away.
        std::vector<std::uint32_t> pixels = ColoursOf(indices, palette);
        cases.push_back({what, std::move(file), std::move(indices), std::move(pixels), {8, 8, 8}, palette.size()});
    };

    // Rows are stored bottom first unless the height is negative, each padded to 4 bytes.
    paletted("1-bit, bits from the most significant", Make([](File& f) {
                 f.BitCount = 1;
                 f.BeforePixels = Entries({0x000000, 0xFFFFFF});
                 // 0xB0 is 1011 0000, so the bottom row is 1 0 1 1 0 and the last three bits are
                 // unused; 0x48 is 0100 1000, the top row 0 1 0 0 1.
                 f.Pixels = {0xB0, 0, 0, 0, 0x48, 0, 0, 0};
             }),
             {0, 1, 0, 0, 1, /**/ 1, 0, 1, 1, 0}, {0x000000, 0xFFFFFF});
    paletted("4-bit, high nibble first, three colours used", Make([](File& f) {
                 f.BitCount = 4;
                 f.ClrUsed = 3;
                 f.BeforePixels = Entries({Red, Green, Blue});
                 // The bytes 0x21 0x01 0x20 read as 2 1 0 1 2 and an unused low nibble. The
                 // palette holds three entries, not the sixteen that 4 bits could name, so the
                 // pixels start 12 bytes after the header.
                 f.Pixels = {0x21, 0x01, 0x20, 0, 0x00, 0x11, 0x20, 0};
             }),
             {0, 0, 1, 1, 2, /**/ 2, 1, 0, 1, 2}, {Red, Green, Blue});
    paletted("4-bit, an index past the palette has no colour", Make([](File& f) {
                 f.BitCount = 4;
                 f.ClrUsed = 2;
                 f.BeforePixels = Entries({Red, Green});
                 // The bottom row reads 0 1 2 15 1. The indices 2 and 15 must be kept as read,
                 // while their pixels become NoColour and the decoding still succeeds.
                 f.Pixels = {0x01, 0x2F, 0x10, 0, 0, 0, 0, 0};
             }),
             {0, 0, 0, 0, 0, /**/ 0, 1, 2, 15, 1}, {Red, Green});
    paletted("8-bit, 40-byte header, palette as long as biClrUsed", Make([](File& f) {
                 f.ClrUsed = 4;
                 f.BeforePixels = Entries(Four);
                 f.Pixels = {3, 2, 1, 0, 3, 0, 0, 0, 1, 1, 2, 2, 3, 0, 0, 0};
             }),
             {1, 1, 2, 2, 3, /**/ 3, 2, 1, 0, 3}, Four);
    paletted("8-bit, top-down rows", Make([](File& f) {
                 f.ClrUsed = 4;
                 // The pixel bytes are those of the case before, so the expected rows are the same
                 // two, swapped.
                 f.TopDown = true;
                 f.BeforePixels = Entries(Four);
                 f.Pixels = {3, 2, 1, 0, 3, 0, 0, 0, 1, 1, 2, 2, 3, 0, 0, 0};
             }),
             {3, 2, 1, 0, 3, /**/ 1, 1, 2, 2, 3}, Four);
    paletted("8-bit, 124-byte header: the palette after it", Make([](File& f) {
                 // The palette starts at 14 + 124 = 138; a decoder that assumed 40 bytes would
                 // read header fields as colours.
                 f.HeaderSize = 124;
                 f.ClrUsed = 4;
                 f.BeforePixels = Entries(Four);
                 f.Pixels = {0, 1, 2, 3, 0, 0, 0, 0, 3, 3, 3, 3, 3, 0, 0, 0};
             }),
             {3, 3, 3, 3, 3, /**/ 0, 1, 2, 3, 0}, Four);
    paletted("8-bit, OS/2 core header: 3-byte entries, as many as fit before the pixels", Make([](File& f) {
                 f.HeaderSize = 12;
                 // A core header has no colour count, so the number of entries follows from the
                 // offsets: the header ends at 26, the pixels start at 38, and 12 / 3 gives four
                 // entries.
                 f.BeforePixels = Entries(Four, true);
                 f.Pixels = {0, 1, 2, 3, 1, 0, 0, 0, 2, 2, 2, 2, 2, 0, 0, 0};
             }),
             {2, 2, 2, 2, 2, /**/ 0, 1, 2, 3, 1}, Four);
    paletted("4-bit, OS/2 core header", Make([](File& f) {
                 f.HeaderSize = 12;
                 f.BitCount = 4;
                 f.BeforePixels = Entries(Four, true);
                 // 0x12 0x30 0x10 reads as 1 2 3 0 1, the bottom row, then one byte of padding.
                 f.Pixels = {0x12, 0x30, 0x10, 0, 0x33, 0x33, 0x30, 0};
             }),
             {3, 3, 3, 3, 3, /**/ 1, 2, 3, 0, 1}, Four);

    // Run lengths: an encoded run (a count and an index), 0 0 the end of a line, 0 1 the end of
    // the picture, 0 2 dx dy a move, 0 n and n indices a literal run padded to a whole word.
    // Pixels that no record sets stay index 0.
    paletted("RLE8, an encoded run and the end of a line", Make([](File& f) {
                 f.Compression = BiRle8;
                 f.ClrUsed = 4;
                 f.BeforePixels = Entries(Four);
                 // 5 2 fills the bottom row and 0 0 goes up a line. Then 2 3 and 3 1 give 3 3 1 1
                 // 1, so two runs share the top row, and 0 1 ends the picture.
                 f.Pixels = {5, 2, 0, 0, 2, 3, 3, 1, 0, 1};
             }),
             {3, 3, 1, 1, 1, /**/ 2, 2, 2, 2, 2}, Four);
    paletted("RLE8, a literal run of odd length with its padding byte", Make([](File& f) {
                 f.Compression = BiRle8;
                 f.ClrUsed = 4;
                 f.BeforePixels = Entries(Four);
                 // Three literal indices take three bytes, so one more follows to complete the
                 // word. If 0xEE were not skipped, it would be read as the count of a run of 238
                 // pixels of index 2.
                 f.Pixels = {0, 3, 1, 2, 3, 0xEE, 2, 1, 0, 0, 5, 2, 0, 1};
             }),
             {2, 2, 2, 2, 2, /**/ 1, 2, 3, 1, 1}, Four);
    paletted("RLE8, a move skips pixels and rows", Make([](File& f) {
                 f.Compression = BiRle8;
                 f.ClrUsed = 4;
                 f.BeforePixels = Entries(Four);
                 // After one pixel the position is column 1 of the bottom row. The move adds 2 and
                 // 1, so the run 2 1 lands in columns 3 and 4 of the top row, and what was passed
                 // over stays 0.
                 f.Pixels = {1, 3, 0, 2, 2, 1, 2, 1, 0, 1};
             }),
             {0, 0, 0, 1, 1, /**/ 3, 0, 0, 0, 0}, Four);
    paletted("RLE8, the end of the picture before its last row", Make([](File& f) {
                 f.Compression = BiRle8;
                 f.ClrUsed = 4;
                 f.BeforePixels = Entries(Four);
                 // No record reaches the top row, so it must come out as index 0 rather than fail
                 // the decoding.
                 f.Pixels = {5, 1, 0, 1};
             }),
             {0, 0, 0, 0, 0, /**/ 1, 1, 1, 1, 1}, Four);
    paletted("RLE8, a run past the row's end is cut there", Make([](File& f) {
                 f.Compression = BiRle8;
                 f.ClrUsed = 4;
                 f.BeforePixels = Entries(Four);
                 // Nine pixels are asked for and five fit; the other four must not run on into the
                 // next row. The 0 0 after them still moves up just one line.
                 f.Pixels = {9, 3, 0, 0, 5, 2, 0, 1};
             }),
             {2, 2, 2, 2, 2, /**/ 3, 3, 3, 3, 3}, Four);
    paletted("RLE8, top-down rows", Make([](File& f) {
                 f.Compression = BiRle8;
                 f.ClrUsed = 4;
                 f.TopDown = true;
                 f.BeforePixels = Entries(Four);
                 f.Pixels = {5, 1, 0, 0, 5, 3, 0, 1};
             }),
             {1, 1, 1, 1, 1, /**/ 3, 3, 3, 3, 3}, Four);
    paletted("RLE4, an encoded run alternates its two indices", Make([](File& f) {
                 f.BitCount = 4;
                 f.Compression = BiRle4;
                 f.ClrUsed = 4;
                 f.BeforePixels = Entries(Four);
                 // 0x12 gives 1 2 1 2 1, high nibble first; the count is in pixels, not bytes, so
                 // five is allowed and ends on the first index.
                 f.Pixels = {5, 0x12, 0, 0, 5, 0x30, 0, 1};
             }),
             {3, 0, 3, 0, 3, /**/ 1, 2, 1, 2, 1}, Four);
    paletted("RLE4, a literal run of five indices in three bytes and its padding byte", Make([](File& f) {
                 f.BitCount = 4;
                 f.Compression = BiRle4;
                 f.ClrUsed = 4;
                 f.BeforePixels = Entries(Four);
                 // Five indices take three bytes, with the low nibble of 0x20 unused. Three is
                 // odd, so a padding byte follows, and only then comes the 0 0 that ends the line.
                 f.Pixels = {0, 5, 0x32, 0x13, 0x20, 0xEE, 0, 0, 5, 0x11, 0, 1};
             }),
             {1, 1, 1, 1, 1, /**/ 3, 2, 1, 3, 2}, Four);
    paletted("RLE4, a move", Make([](File& f) {
                 f.BitCount = 4;
                 f.Compression = BiRle4;
                 f.ClrUsed = 4;
                 f.BeforePixels = Entries(Four);
                 // The move goes 4 to the right and 1 up from the start, so the single pixel lands
                 // in the last column of the top row; its index is the high nibble of 0x20.
                 f.Pixels = {0, 2, 4, 1, 1, 0x20, 0, 1};
             }),
             {0, 0, 0, 0, 2, /**/ 0, 0, 0, 0, 0}, Four);

    // Colour without a palette: each channel where its mask puts it, at the mask's precision
    // (a channel wider than 8 bits keeps its top 8).
    const auto colours = [&](const char* what, File file, std::vector<std::uint32_t> pixels, std::array<int, 3> bits) {
        cases.push_back({what, std::move(file), {}, std::move(pixels), bits});
    };
    // 24-bit: blue, green, red; a row of 15 bytes padded to 16.
    colours("24-bit", Make([](File& f) {
                f.BitCount = 24;
                f.Pixels = Concat({0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0x80, 0x80, 0x80, 1, 2, 3, 0},
                                  {0, 0, 0, 0x10, 0x20, 0x30, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0});
            }),
            {0x000000, 0x102030, 0x000000, 0x000000, 0xFFFFFF, /**/ Blue, Green, Red, Grey, 0x010203}, {8, 8, 8});
    colours("32-bit: blue, green, red and a byte that carries nothing", Make([](File& f) {
                f.BitCount = 32;
                // The fourth byte is 0x77 in the bottom row, 0 in the top one, and must not reach
                // the colour in either.
                f.Pixels = {0xFF, 0, 0, 0x77, 0, 0xFF, 0, 0x77, 0, 0, 0xFF, 0x77, 1, 2, 3, 0x77, 0, 0, 0, 0x77,
                            9,    8, 7, 0,    9, 8,    7, 0,    9, 8, 7,    0,    9, 8, 7, 0,    9, 8, 7, 0};
            }),
            {0x090807, 0x090807, 0x090807, 0x090807, 0x090807, /**/ Blue, Green, Red, 0x010203, 0x000000}, {8, 8, 8});
    // 16-bit without bit fields is 5-5-5: x rrrrr ggggg bbbbb.
    colours("16-bit 5-5-5", Make([](File& f) {
                f.BitCount = 16;
                // 0x7C00 is red 31 and comes out as 0x00001F: channels stay on the file's scale of
                // 0 to 31 and are not stretched to 255. 0x0421 has a 1 in each channel.
                f.Pixels = {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F, 0x21, 0x04, 0, 0,
                            0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0};
            }),
            {0x010000, 0, 0, 0, 0, /**/ 0x00001F, 0x001F00, 0x1F0000, 0x1F1F1F, 0x010101}, {5, 5, 5});
    colours("16-bit 5-6-5, masks after a 40-byte header", Make([](File& f) {
                f.BitCount = 16;
                f.Compression = BiBitFields;
                f.BeforePixels = Masks({0xF800, 0x07E0, 0x001F});
                // Green has six bits, so 0x07E0 gives 63, or 0x3F. 0x0820 is one step of red and
                // one of green, 0x000101, and 0x0040 is two steps of green.
                f.Pixels = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF, 0x20, 0x08, 0, 0,
                            0,    0,    0,    0,    0,    0,    0,    0,    0x40, 0x00, 0, 0};
            }),
            {0, 0, 0, 0, 0x000200, /**/ 0x00001F, 0x003F00, 0x1F0000, 0x1F3F1F, 0x000101}, {5, 6, 5});
    colours("16-bit 4-4-4, masks inside a 108-byte header", Make([](File& f) {
                f.HeaderSize = 108;
                f.BitCount = 16;
                f.Compression = BiBitFields;
                // 0x0321 splits into red 3, green 2 and blue 1, giving 0x010203. The fifth pixel,
                // 0xF000, has only alpha bits and must come out black.
                f.Pixels = {0x00, 0x0F, 0xF0, 0x00, 0x0F, 0x00, 0x21, 0x03, 0x00, 0xF0, 0, 0,
                            0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0, 0};
                f.Masks = {0x0F00, 0x00F0, 0x000F, 0xF000};
            }),
            {0, 0, 0, 0, 0, /**/ 0x00000F, 0x000F00, 0x0F0000, 0x010203, 0x000000}, {4, 4, 4});
    colours("32-bit bit fields, red in the lowest byte", Make([](File& f) {
                f.BitCount = 32;
                f.Compression = BiBitFields;
                f.BeforePixels = Masks({0x000000FF, 0x0000FF00, 0x00FF0000});
                // Here the file's byte order is that of a TColor, the reverse of the usual one:
                // bytes 1 2 3 are red, green, blue and give 0x030201.
                f.Pixels = {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0, 1, 2, 3, 0, 0, 0, 0, 0,
                            0,    0, 0, 0, 0, 0,    0, 0, 0, 0, 0,    0, 0, 0, 0, 0, 0, 0, 0, 0};
            }),
            {0, 0, 0, 0, 0, /**/ Red, Green, Blue, 0x030201, 0}, {8, 8, 8});
    colours("32-bit alpha bit fields, four masks after a 40-byte header", Make([](File& f) {
                f.BitCount = 32;
                f.Compression = BiAlphaBitFields;
                f.BeforePixels = Masks({0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF});
                // The first pixel is 0x33221180. The masks take red 0x11, green 0x22 and blue 0x33
                // from it, and the 0x80 under the alpha mask is dropped.
                f.Pixels = {0x80, 0x11, 0x22, 0x33, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            }),
            {0, 0, 0, 0, 0, /**/ 0x332211, 0, 0, 0, 0}, {8, 8, 8});
    colours("32-bit 10-10-10 bit fields: the top 8 bits of each channel", Make([](File& f) {
                f.HeaderSize = 124;
                f.BitCount = 32;
                f.Compression = BiBitFields;
                // The first pixel has all ten bits of red set and gives 255. The fourth,
                // 0x00401004, has 4 in each channel, and 4 >> 2 leaves 1, so 0x010101; ChannelBits
                // says 8 because that is what is kept.
                f.Pixels = {0x00, 0x00, 0xF0, 0x3F, 0x00, 0xFC, 0x0F, 0x00, 0xFF, 0x03, 0x00, 0x00, 0x04, 0x10,
                            0x40, 0x00, 0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
                            0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0};
                f.Masks = {0x3FF00000, 0x000FFC00, 0x000003FF};
            }),
            {0, 0, 0, 0, 0, /**/ Red, Green, Blue, 0x010101, 0}, {8, 8, 8});
    return cases;
}

// A failed decoding stops the whole test at the assertion, because its picture could not be
// compared; a wrong picture is only noted and the next case runs.
TEST(DecodeBmp, EveryFormDecodesToItsPixels) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.What);
        const BmpDecoding decoding = DecodeBmp(Encode(c.Input), Width, Height);
        ASSERT_TRUE(decoding.Ok) << decoding.Detail;
        const BmpPicture& picture = decoding.Picture;
        EXPECT_EQ(picture.Indices, c.Indices);
        EXPECT_EQ(picture.Pixels, c.Pixels);
        EXPECT_EQ(picture.Form.BitCount, c.Input.BitCount);
        EXPECT_EQ(picture.Form.TopDown, c.Input.TopDown);
        EXPECT_EQ(picture.Palette.size(), c.PaletteSize);
        // For pictures with a palette the channel widths are left unchecked.
        if (c.Indices.empty()) {
            EXPECT_EQ(picture.Form.ChannelBits, c.ChannelBits);
        }
    }
}

// Rows long enough for the decoder's wide steps (8 pixels at once, 32 for 4 bits) and a tail
// after them, with runs that end inside a step, single pixels, and a row that repeats the one
// before: at each depth every pixel comes out as it went in.
TEST(DecodeBmp, LongRowsDecodeEveryPixel) {
    // 75 is 9 * 8 + 3 and 2 * 32 + 11, so both step sizes leave a tail.
    constexpr int Wide = 75;
    constexpr int Rows = 4;
    const auto valueAt = [](int x, int y) {
        if (y == 2) y = 1;
        // Runs are six pixels long, so they end inside steps of eight. The value 3 stands alone at
        // 17 and 70, the latter inside the last full step of eight, and at 8 * y, the first pixel
        // of a step.
        return x == 17 || x == 70 || x == 8 * y ? 3 : (x / 6 + y) % 3;
    };
    // The values 0 to 3 as 16-bit 5-5-5, 24-bit and 32-bit pixels, and their colours.
    const std::array<std::uint32_t, 4> raw16 = {0x0000, 0x7C00, 0x03E1, 0x1234};
    // Read as 0xRRGGBB, not as a TColor: written low byte first, 0x123456 gives the file's blue
    // 0x56, green 0x34, red 0x12.
    const std::array<std::uint32_t, 4> raw24 = {0x000000, 0xFF0000, 0x00FF01, 0x123456};
    for (const int bits : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        File file;
        file.BitCount = bits;
        if (bits <= 8) file.BeforePixels = Entries(Four);
        // The row's bits rounded up to whole 32-bit words, in bytes: 75 pixels take 12 bytes at 1
        // bit, and at 24 bits 225 become 228.
        const std::size_t stride = (static_cast<std::size_t>(Wide) * bits + 31) / 32 * 4;
        file.Pixels.assign(stride * Rows, 0);
        std::vector<std::uint8_t> indices;
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < Rows; ++y) {
            // The picture's row 0 goes to the last line of the file, since TopDown is left false.
            std::uint8_t* line = &file.Pixels[static_cast<std::size_t>(Rows - 1 - y) * stride];
            for (int x = 0; x < Wide; ++x) {
                const int value = valueAt(x, y);
                const auto at = static_cast<std::size_t>(x);
                if (bits == 1) {
                    // Pixel 9 goes to bit 6 of byte 1. Pixels are added with OR, which relies on
                    // the bytes being zero to begin with. One bit holds only the values' lowest
                    // bit, so 3 is stored as 1 and 2 as 0.
                    line[at / 8] |= static_cast<std::uint8_t>((value & 1) << (7 - at % 8));
                    indices.push_back(static_cast<std::uint8_t>(value & 1));
                } else if (bits == 4) {
                    line[at / 2] |= static_cast<std::uint8_t>(at % 2 == 0 ? value << 4 : value);
                    indices.push_back(static_cast<std::uint8_t>(value));
                } else if (bits == 8) {
                    line[at] = static_cast<std::uint8_t>(value);
                    indices.push_back(static_cast<std::uint8_t>(value));
                } else {
                    // 32-bit pixels get a fourth byte that is not zero, and the expected colour
                    // below leaves it out.
                    const std::uint32_t v = bits == 16 ? raw16[value] : raw24[value] | (bits == 32 ? 0xAB000000 : 0);
                    for (int k = 0; k < bits / 8; ++k) {
                        line[at * static_cast<std::size_t>(bits / 8) + static_cast<std::size_t>(k)] =
                            static_cast<std::uint8_t>(v >> (8 * k));
                    }
                    pixels.push_back(bits == 16 ? MakeColor((v >> 10) & 31, (v >> 5) & 31, v & 31)
                                                : MakeColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
                }
            }
        }
        if (bits <= 8) pixels = ColoursOf(indices, Four);
        const BmpDecoding decoding = DecodeBmp(Encode(file, Wide, Rows), Wide, Rows);
        ASSERT_TRUE(decoding.Ok) << decoding.Detail;
        EXPECT_EQ(decoding.Picture.Indices, indices);
        EXPECT_EQ(decoding.Picture.Pixels, pixels);
    }
}

// Each pixel's colour as a decoded picture holds it: by its index or place, or as its colour.
std::vector<std::uint32_t> ColoursAsHeld(const BmpPicture& picture) {
    std::vector<std::uint32_t> colours;
    // A picture may fill only some of these arrays, so the loop runs to the end of the longest.
    for (std::size_t i = 0; i < picture.Pixels.size() || i < picture.Indices.size() || i < picture.WideIndices.size();
         ++i) {
        colours.push_back(ColourAt(picture, i));
    }
    return colours;
}

// A reader that wants indices gets a picture of colours by a place of a byte where it has at
// most 256 of them, by one of two bytes up to 65,536, else as colours, the rows placed before
// each limit was passed given theirs: the same colours as decoded outright, at every depth and
// in both row orders, with the pixels of each place counted.
TEST(DecodeBmp, PicturesOfColoursAreHeldByPlaceUpTo65536Colours) {
    struct Case {
        int Wide;
        int Rows;
        int Colours;
        int Run;  // pixels of each colour in a row, in file order
        std::vector<int> Bits;
    };
    // 37 x 24 is 888 pixels, in threes 296 runs, so the case of 700 meets only 296 colours. 256
    // and 257, 65536 and 65537 stand on either side of the two limits, and 32768 is all that 5-5-5
    // can hold. In 300 x 240 = 72000 pixels the last case never repeats a colour.
    const std::vector<Case> cases = {
        {37, 24, 1, 3, {16, 24, 32}},   {37, 24, 256, 3, {16, 24, 32}}, {37, 24, 257, 3, {16, 24, 32}},
        {37, 24, 700, 3, {16, 24, 32}}, {200, 200, 32768, 1, {16}},     {300, 240, 65536, 1, {24, 32}},
        {300, 240, 65537, 1, {24, 32}}, {300, 240, 72000, 1, {24, 32}},
    };
    for (const Case& c : cases) {
        for (const int bits : c.Bits) {
            for (const bool topDown : {false, true}) {
                SCOPED_TRACE(std::to_string(bits) + " bits, " + (topDown ? "top-down, " : "") +
                             std::to_string(c.Colours) + " colours");
                File file;
                file.BitCount = bits;
                file.TopDown = topDown;
                const std::size_t stride = (static_cast<std::size_t>(c.Wide) * bits + 31) / 32 * 4;
                file.Pixels.assign(stride * c.Rows, 0);
                // The n-th pixel in file order has colour n / Run of `Colours`, each colour first
                // met one after another through the rows. Odd factors keep the colours apart.
                for (int n = 0; n < c.Wide * c.Rows; ++n) {
                    const auto value = static_cast<std::uint32_t>((n / c.Run) % c.Colours);
                    // Multiplying by an odd number is one to one modulo 2^24, so different values
                    // still differ in the three bytes that make the colour. At 16 bits the value
                    // itself is the pixel and stays below 32768, within the 15 bits of colour.
                    const std::uint32_t raw = bits == 16 ? value : value * 0x010203u;
                    // Rows are filled in file order whatever TopDown says, so colours are first
                    // met in the order stored.
                    std::uint8_t* at = &file.Pixels[static_cast<std::size_t>(n / c.Wide) * stride +
                                                    static_cast<std::size_t>(n % c.Wide * bits / 8)];
                    for (int k = 0; k < bits / 8; ++k) at[k] = static_cast<std::uint8_t>(raw >> (8 * k));
                }
                const Bytes bytes = Encode(file, c.Wide, c.Rows);
                const BmpDecoding outright = DecodeBmp(bytes, c.Wide, c.Rows);
                const BmpDecoding held = DecodeBmp(bytes, c.Wide, c.Rows, IndexedColours::Deferred);
                ASSERT_TRUE(outright.Ok && held.Ok) << held.Detail;
                EXPECT_FALSE(outright.Picture.ByIndex() || outright.Picture.WidePlaced);
                // The number of colours the picture really has: the runs, rounded up for a last
                // one cut short, or Colours if that is fewer. For 888 pixels in threes, (888 + 2)
                // / 3 is 296.
                const int met = std::min(c.Colours, (c.Wide * c.Rows + c.Run - 1) / c.Run);
                EXPECT_EQ(held.Picture.Placed, met <= 256);
                EXPECT_EQ(held.Picture.WidePlaced, met > 256 && met <= 65536);
                EXPECT_EQ(ColoursAsHeld(held.Picture), outright.Picture.Pixels);
                if (held.Picture.Placed || held.Picture.WidePlaced) {
                    // Counted anew from the places the picture holds. The vectors are compared
                    // whole, so PlaceCounts must also have one entry for each palette entry.
                    std::vector<std::uint32_t> counts(held.Picture.Palette.size(), 0);
                    for (std::size_t i = 0; i < outright.Picture.Pixels.size(); ++i) {
                        ++counts[held.Picture.Placed ? held.Picture.Indices[i] : held.Picture.WideIndices[i]];
                    }
                    EXPECT_EQ(held.Picture.PlaceCounts, counts);
                }
            }
        }
    }
}

}  // namespace
}  // namespace vorlith
