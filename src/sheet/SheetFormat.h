#pragma once

// The glyph sheet: a 640 x 480 BMP, 4 bits per pixel, 12 palette entries, little-endian.
//   0   14   file header: "BM", bfSize 153702, 0, 0, bfOffBits 102
//   14  40   info header: 40, 640, 480, 1, 4, 0, 153600, 2835, 2835, 12, 12
//   54  48   palette: entries 0-9 the level colours, 10 the frame (white),
//            11 the MetricsEntry: blue SpaceWidth, green HorzGap, red VertGap (low 8 bits each)
//   102 153600 pixels, bottom row first, 320 bytes a row, high nibble = even x
// Character c sits in the 32 x 32 cell (c mod 20, c div 20), its glyph in the bottom-right
// corner inside a one-pixel frame of index 10.

#include <array>
#include <cstdint>
#include <vector>

namespace vorlith {

inline constexpr int SheetWidth = 640;
inline constexpr int SheetHeight = 480;
inline constexpr int CellSize = 32;
inline constexpr int CellsPerRow = 20;
inline constexpr int MaxGlyphSide = 30;
inline constexpr std::uint8_t FrameIndex = 10;
inline constexpr int PaletteEntries = 12;
inline constexpr int MetricsEntry = 11;
inline constexpr std::uint32_t SheetPixelOffset = 102;
inline constexpr std::uint32_t SheetPixelBytes = 153600;
inline constexpr std::uint32_t SheetFileSize = 153702;
inline constexpr int SheetRowBytes = 320;

struct TBmpFileHeader {
    std::uint16_t bfType = 0;
    std::uint32_t bfSize = 0;
    std::uint16_t bfReserved1 = 0;
    std::uint16_t bfReserved2 = 0;
    std::uint32_t bfOffBits = 0;
};

inline constexpr TBmpFileHeader SheetFileHeader{0x4D42, SheetFileSize, 0, 0, SheetPixelOffset};

struct BmpInfoHeader {
    std::uint32_t biSize = 0;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};

inline constexpr BmpInfoHeader SheetInfoHeader{40, 640, 480, 1, 4, 0, 153600, 2835, 2835, 12, 12};

// One palette entry in file order: blue, green, red, reserved.
using PaletteEntry = std::array<std::uint8_t, 4>;

struct SheetImage {
    // Palette indices, column by column: pixel (x, y) is at x * 480 + y.
    std::vector<std::uint8_t> Sheet = std::vector<std::uint8_t>(std::size_t{SheetWidth} * SheetHeight, 0);
    std::array<PaletteEntry, PaletteEntries> SheetPalette{};

    std::uint8_t& At(int x, int y) { return Sheet[static_cast<std::size_t>(x) * SheetHeight + y]; }
    std::uint8_t At(int x, int y) const { return Sheet[static_cast<std::size_t>(x) * SheetHeight + y]; }
};

}  // namespace vorlith
