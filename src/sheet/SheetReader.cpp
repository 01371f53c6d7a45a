#include "sheet/SheetReader.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "sheet/BmpPicture.h"
#include "sheet/ByteTranspose.h"
#include "sheet/LittleEndian.h"

namespace vorlith {

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t MinInfoHeaderSize = 40;
constexpr std::uint16_t BmSignature = 0x4D42;
constexpr std::size_t PaletteEntrySize = 4;

std::string Pixel(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

std::string CellPlace(int code) {
    const int cx = code % CellsPerRow;
    const int cy = code / CellsPerRow;
    return "its cell (column " + std::to_string(cx) + ", row " + std::to_string(cy) + ", pixels " +
           Pixel(CellSize * cx, CellSize * cy) + " to " +
           Pixel(CellSize * cx + CellSize - 1, CellSize * cy + CellSize - 1) + ")";
}

Outcome FrameFault(int code, std::string detail) {
    Outcome outcome;
    outcome.Kind = OutcomeKind::MissingFrame;
    outcome.Code = code;
    outcome.Detail = std::move(detail);
    return outcome;
}

Outcome MissingFrameAt(int code) {
    return FrameFault(code,
                      CharacterName(code) + " has no frame: " + CellPlace(code) +
                          " needs a pixel of the frame colour on the glyph's bottom row and on its rightmost column.");
}

// The frame that the glyph's size calls for, whole: all four sides of the frame colour, and none
// of it inside, where it would cut the glyph or pass for a level that no font holds. A glyph that
// a paint program cut, or a frame moved on one side only, is refused by the pixel rather than read
// as another glyph.
Outcome CheckFrame(const SheetImage& image, int code, int width, int height) {
    const int right = CellSize * (code % CellsPerRow) + CellSize - 1;
    const int bottom = CellSize * (code / CellsPerRow) + CellSize - 1;
    const int left = right - 1 - width;
    const int top = bottom - 1 - height;
    const auto size = [&] { return std::to_string(width) + " x " + std::to_string(height); };
    const auto broken = [&](int x, int y) {
        return FrameFault(code, CharacterName(code) + " has a broken frame: the frame colour at " +
                                    Pixel(left, bottom - 1) + " on the glyph's bottom row and at " +
                                    Pixel(right - 1, top) + " above its rightmost column make it " + size() +
                                    ", framed from " + Pixel(left, top) + " to " + Pixel(right, bottom) +
                                    ", but pixel " + Pixel(x, y) + " of that frame, in " + CellPlace(code) +
                                    ", is not of the frame colour. A pixel of the frame colour inside a "
                                    "glyph cuts it.");
    };
    // Column by column, each from the top, so that the first fault found is the one reported.
    for (int x = left; x <= right; ++x) {
        const std::uint8_t* column = &image.Sheet[static_cast<std::size_t>(x) * SheetHeight];
        if (x == left || x == right) {
            const std::uint8_t* off = FindByte(column + top, column + bottom + 1, FrameIndex, false);
            if (off != column + bottom + 1) return broken(x, static_cast<int>(off - column));
            continue;
        }
        if (column[top] != FrameIndex) return broken(x, top);
        if (const std::uint8_t* inside = FindByte(column + top + 1, column + bottom, FrameIndex, true);
            inside != column + bottom) {
            return FrameFault(code, CharacterName(code) + " has the frame colour inside its glyph of " + size() +
                                        ", at pixel " + Pixel(x, static_cast<int>(inside - column)) + " in " +
                                        CellPlace(code) + "; only the frame may be of that colour.");
        }
        if (column[bottom] != FrameIndex) return broken(x, bottom);
    }
    return {};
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

// Where the file row of picture row y begins in the pixels; the bottom row comes first.
std::size_t FileRow(int y) { return static_cast<std::size_t>(SheetHeight - 1 - y) * SheetRowBytes; }

// The file holds the picture row by row, bottom row first, two pixels a byte, and the image
// column by column: 16 rows of 16 bytes at a time are split into their high and low pixels and
// each block turned across its diagonal.
void ReadPixels(std::span<const std::uint8_t> pixels, SheetImage& image) {
    using namespace blocks16;
    static_assert(SheetHeight % 16 == 0 && SheetRowBytes % 16 == 0);
    std::array<Bytes16, 16> high{};
    std::array<Bytes16, 16> low{};
    for (int y = 0; y < SheetHeight; y += 16) {
        for (int n = 0; n < SheetRowBytes; n += 16) {
            for (int i = 0; i < 16; ++i) {
                const Bytes16 both = Load16(&pixels[FileRow(y + i) + n]);
                high[i] = HighNibbles(both);
                low[i] = LowNibbles(both);
            }
            Transpose16x16(high);
            Transpose16x16(low);
            for (int j = 0; j < 16; ++j) {
                const std::size_t x = 2 * static_cast<std::size_t>(n + j);
                Store16(&image.Sheet[x * SheetHeight + y], high[j]);
                Store16(&image.Sheet[(x + 1) * SheetHeight + y], low[j]);
            }
        }
    }
}

// Measures each cell's glyph in the picture and has `copyGlyph(left, top, width, height, levels)`
// fill its levels.
template <typename CopyGlyph>
Outcome ReadCellsWith(const SheetImage& image, FontModel& font, CopyGlyph copyGlyph) {
    for (int code = 0; code < CharCount; ++code) {
        const int cx = code % CellsPerRow;
        const int cy = code / CellsPerRow;
        int width = 0;
        int height = 0;
        FindGlyphSize(image, CellSize * (cx + 1), CellSize * (cy + 1), width, height);
        if (width < 0 || height < 0) return MissingFrameAt(code);
        if (Outcome frame = CheckFrame(image, code, width, height); !frame.Ok()) return frame;

        TSHeader& header = font.Headers[code];
        header.Resize(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
        if (font.MaxHeight < height) font.MaxHeight = static_cast<std::uint16_t>(height);
        const int left = CellSize * cx + CellSize - 1 - width;
        const int top = CellSize * cy + CellSize - 1 - height;
        copyGlyph(left, top, width, height, header.Glyph.Levels());
    }
    return {};
}

// The glyphs of a sheet whose file pixels are at hand, taken from the file's rows, where each
// glyph row lies in one piece: the 16 bytes of its cell row spread into 32 pixels, and the
// glyph's part of them copied. They are the picture's pixels, which came from the same bytes.
Outcome ReadCellsFromFile(std::span<const std::uint8_t> pixels, const SheetImage& image, FontModel& font) {
    using namespace blocks16;
    // A glyph's rows of its cell, all spread before any is read back, so that no read waits for
    // the writes. A 32-byte read from a row's glyph part ends inside the next row.
    constexpr std::size_t RowBytes = CellSize;
    std::array<std::uint8_t, MaxGlyphSide * RowBytes> cell{};
    return ReadCellsWith(image, font, [&](int left, int top, int width, int height, std::span<Level> levels) {
        const int cellLeft = left - left % CellSize;
        const auto skip = static_cast<std::size_t>(left - cellLeft);
        const auto rows = static_cast<std::size_t>(height);
        for (std::size_t r = 0; r < rows; ++r) {
            const Bytes16 both =
                Load16(&pixels[FileRow(top + static_cast<int>(r)) + static_cast<std::size_t>(cellLeft / 2)]);
            Bytes16 first{};
            Bytes16 second{};
            Interleave(HighNibbles(both), LowNibbles(both), first, second);
            Store16(&cell[r * RowBytes], first);
            Store16(&cell[r * RowBytes + 16], second);
        }
        for (std::size_t r = 0; r < rows; ++r) {
            const std::uint8_t* source = &cell[r * RowBytes + skip];
            // Rows are copied in order, so 32 bytes where they fit: what lands past this row is
            // written again by the next.
            const std::size_t start = r * static_cast<std::size_t>(width);
            if (levels.size() - start >= std::size_t{2} * 16) {
                Store16(&levels[start], Load16(source));
                Store16(&levels[start + 16], Load16(source + 16));
            } else {
                std::copy_n(source, width, &levels[start]);
            }
        }
    });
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
    return ReadCellsWith(image, font, [&](int left, int top, int width, int height, std::span<Level> levels) {
        // Down each of the image's columns, which it holds in one piece.
        for (int k = 0; k < width; ++k) {
            const std::uint8_t* column = &image.Sheet[static_cast<std::size_t>(left + k) * SheetHeight + top];
            for (int r = 0; r < height; ++r) levels[static_cast<std::size_t>(r) * width + k] = column[r];
        }
    });
}

std::string SheetTooLargeDetail(std::uint64_t fileLength) {
    return "The file is " + std::to_string(fileLength) + " bytes long; a 640 x 480 sheet in any form is at most " +
           std::to_string(MaxSheetFileBytes) + " bytes.";
}

Outcome ReadSheet(std::span<const std::uint8_t> bytes, FontModel& font, LevelRamp& ramp, SheetImage& image,
                  const SheetReadOptions& options) {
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
    const std::span<const std::uint8_t> pixels = bytes.subspan(fileHeader.bfOffBits, SheetPixelBytes);
    ReadPixels(pixels, image);
    return ReadCellsFromFile(pixels, image, font);
}

}  // namespace vorlith
