#include "sheet/SheetReader.h"

#include <array>
#include <string>

#include "sheet/BmpPicture.h"
#include "sheet/ByteTranspose.h"
#include "sheet/LittleEndian.h"

namespace vorlith {

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t MinInfoHeaderSize = 40;
constexpr std::uint16_t BmSignature = 0x4D42;
constexpr std::size_t PaletteEntrySize = 4;

Outcome MissingFrameAt(int code) {
    const int cx = code % CellsPerRow;
    const int cy = code / CellsPerRow;
    Outcome outcome;
    outcome.Kind = OutcomeKind::MissingFrame;
    outcome.Code = code;
    outcome.Detail = CharacterName(code) + " has no frame: its cell (column " + std::to_string(cx) + ", row " +
                     std::to_string(cy) + ", pixels " + std::to_string(CellSize * cx) + "," +
                     std::to_string(CellSize * cy) + " to " + std::to_string(CellSize * cx + CellSize - 1) + "," +
                     std::to_string(CellSize * cy + CellSize - 1) +
                     ") needs a pixel of the frame colour on the glyph's bottom row and on its rightmost column.";
    return outcome;
}

// The eleven fields of the info header at offset 14; the caller has checked that they are there.
BmpInfoHeader ReadInfoHeader(std::span<const std::uint8_t> bytes) {
    BmpInfoHeader info;
    info.biSize = ReadLe32(bytes, 14);
    info.biWidth = static_cast<std::int32_t>(ReadLe32(bytes, 18));
    info.biHeight = static_cast<std::int32_t>(ReadLe32(bytes, 22));
    info.biPlanes = ReadLe16(bytes, 26);
    info.biBitCount = ReadLe16(bytes, 28);
    info.biCompression = ReadLe32(bytes, 30);
    info.biSizeImage = ReadLe32(bytes, 34);
    info.biXPelsPerMeter = static_cast<std::int32_t>(ReadLe32(bytes, 38));
    info.biYPelsPerMeter = static_cast<std::int32_t>(ReadLe32(bytes, 42));
    info.biClrUsed = ReadLe32(bytes, 46);
    info.biClrImportant = ReadLe32(bytes, 50);
    return info;
}

bool IsSheetHeader(const TBmpFileHeader& file, const BmpInfoHeader& info) {
    return file.bfType == BmSignature && info.biWidth == SheetWidth && info.biHeight == SheetHeight &&
           info.biPlanes == 1 && info.biBitCount == 4 && info.biClrUsed == PaletteEntries;
}

// The file holds the picture row by row, bottom row first, two pixels a byte, and the image
// column by column: 8 rows of 8 bytes at a time are split into their high and low pixels and
// each block turned across its diagonal.
void ReadPixels(std::span<const std::uint8_t> pixels, SheetImage& image) {
    static_assert(SheetHeight % 8 == 0 && SheetRowBytes % 8 == 0);
    constexpr std::uint64_t LowNibbles = 0x0F0F0F0F0F0F0F0Full;
    std::array<std::uint64_t, 8> high{};
    std::array<std::uint64_t, 8> low{};
    for (int y = 0; y < SheetHeight; y += 8) {
        for (int n = 0; n < SheetRowBytes; n += 8) {
            for (int i = 0; i < 8; ++i) {
                const std::size_t row = static_cast<std::size_t>(SheetHeight - 1 - (y + i)) * SheetRowBytes;
                const std::uint64_t both = LoadBytes8(&pixels[row + n]);
                high[i] = (both >> 4) & LowNibbles;
                low[i] = both & LowNibbles;
            }
            Transpose8x8(high);
            Transpose8x8(low);
            for (int j = 0; j < 8; ++j) {
                const std::size_t x = 2 * static_cast<std::size_t>(n + j);
                StoreBytes8(&image.Sheet[x * SheetHeight + y], high[j]);
                StoreBytes8(&image.Sheet[(x + 1) * SheetHeight + y], low[j]);
            }
        }
    }
}

}  // namespace

TBmpFileHeader ReadBmpFileHeader(std::span<const std::uint8_t> bytes) {
    TBmpFileHeader header;
    header.bfType = ReadLe16(bytes, 0);
    header.bfSize = ReadLe32(bytes, 2);
    header.bfReserved1 = ReadLe16(bytes, 6);
    header.bfReserved2 = ReadLe16(bytes, 8);
    header.bfOffBits = ReadLe32(bytes, 10);
    return header;
}

void FindGlyphSize(const SheetImage& image, int cellRight, int cellBottom, int& width, int& height) {
    width = -1;
    height = -1;
    const int right = cellRight - 2;
    const int bottom = cellBottom - 2;
    for (int x = right; x >= cellRight - CellSize; --x) {
        if (image.At(x, bottom) == FrameIndex) {
            width = right - x;
            break;
        }
    }
    for (int y = bottom; y >= cellBottom - CellSize; --y) {
        if (image.At(right, y) == FrameIndex) {
            height = bottom - y;
            break;
        }
    }
}

Outcome ReadCells(const SheetImage& image, FontModel& font) {
    for (int code = 0; code < CharCount; ++code) {
        const int cx = code % CellsPerRow;
        const int cy = code / CellsPerRow;
        int width = 0;
        int height = 0;
        FindGlyphSize(image, CellSize * (cx + 1), CellSize * (cy + 1), width, height);
        if (width < 0 || height < 0) return MissingFrameAt(code);

        TSHeader& header = font.Headers[code];
        header.Resize(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
        if (font.MaxHeight < height) font.MaxHeight = static_cast<std::uint16_t>(height);
        const int left = CellSize * cx + CellSize - 1 - width;
        const int top = CellSize * cy + CellSize - 1 - height;
        // Down each of the image's columns, which it holds in one piece.
        const std::span<Level> levels = header.Glyph.Levels();
        for (int k = 0; k < width; ++k) {
            const std::uint8_t* column = &image.Sheet[static_cast<std::size_t>(left + k) * SheetHeight + top];
            for (int r = 0; r < height; ++r) levels[static_cast<std::size_t>(r) * width + k] = column[r];
        }
    }
    return {};
}

Outcome ReadSheet(std::span<const std::uint8_t> bytes, FontModel& font, LevelRamp& ramp,
                  SheetImage& image, const SheetReadOptions& options) {
    font.MaxHeight = 0;
    if (bytes.size() < FileHeaderSize + MinInfoHeaderSize) return ReadResavedSheet(bytes, font, ramp, image, options);
    const TBmpFileHeader fileHeader = ReadBmpFileHeader(bytes);
    const BmpInfoHeader info = ReadInfoHeader(bytes);

    // The palette follows the info header, whatever its size.
    const std::uint64_t palette = FileHeaderSize + std::uint64_t{info.biSize};
    if (info.biSize < MinInfoHeaderSize || bytes.size() < palette + PaletteEntries * PaletteEntrySize) {
        return ReadResavedSheet(bytes, font, ramp, image, options);
    }
    for (int k = 0; k < LevelCount; ++k) {
        const std::size_t entry = static_cast<std::size_t>(palette) + k * PaletteEntrySize;
        ramp.LevelColors[k] = MakeColor(bytes[entry + 2], bytes[entry + 1], bytes[entry]);
    }
    const std::size_t metrics = static_cast<std::size_t>(palette) + MetricsEntry * PaletteEntrySize;
    font.VertGap = bytes[metrics + 2];
    font.HorzGap = bytes[metrics + 1];
    font.SpaceWidth = bytes[metrics];

    // A file too short for plain pixels may hold them as run lengths (GIMP's RLE export): that
    // goes the way of the other forms that paint programs save, and so does any other header.
    const bool pixelsThere =
        fileHeader.bfOffBits <= bytes.size() && bytes.size() - fileHeader.bfOffBits >= SheetPixelBytes;
    if (!IsSheetHeader(fileHeader, info) || !pixelsThere) {
        return ReadResavedSheet(bytes, font, ramp, image, options);
    }
    ReadPixels(bytes.subspan(fileHeader.bfOffBits, SheetPixelBytes), image);
    return ReadCells(image, font);
}

}  // namespace vorlith
