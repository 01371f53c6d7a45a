#include "sheet/SheetReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <string>
#include <utility>

#include "sheet/BmpPicture.h"
#include "sheet/ByteTranspose.h"
#include "sheet/LittleEndian.h"
#include "sheet/WholeRows.h"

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

// One cell as the reader measures it: row r of its 32 rows of indices at 32 * r, and for each
// row the columns of the frame index, bit k for column k.
struct CellRows {
    int Left = 0;
    int Top = 0;
    std::array<std::uint8_t, std::size_t{CellSize} * CellSize> Pixels{};
    std::array<std::uint32_t, CellSize> Frame{};

    bool IsFrame(int x, int y) const {
        return Pixels[static_cast<std::size_t>(y - Top) * CellSize + static_cast<std::size_t>(x - Left)] == FrameIndex;
    }
};

// The frame that the glyph's size calls for, whole: all four sides of the frame colour, and none
// of it inside, where it would cut the glyph or pass for a level that no font holds. A glyph that
// a paint program cut, or a frame moved on one side only, is refused by the pixel rather than read
// as another glyph.
Outcome CheckFrame(const CellRows& cell, int code, int width, int height) {
    const int right = cell.Left + CellSize - 1;
    const int bottom = cell.Top + CellSize - 1;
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
    // A whole frame is known by each row's columns of the frame index; only a frame that differs
    // from it is searched pixel by pixel for its first fault.
    const int leftColumn = left - cell.Left;
    const std::uint32_t framed = ~std::uint32_t{0} << leftColumn;
    const std::uint32_t sides = (std::uint32_t{1} << leftColumn) | (std::uint32_t{1} << (CellSize - 1));
    // The columns that differ, gathered over every row without a branch.
    std::uint32_t differ =
        ((cell.Frame[top - cell.Top] & framed) ^ framed) | ((cell.Frame[CellSize - 1] & framed) ^ framed);
    for (int r = top - cell.Top + 1; r < CellSize - 1; ++r) differ |= (cell.Frame[r] & framed) ^ sides;
    if (differ == 0) return {};
    // Column by column, each from the top, so that the first fault found is the one reported.
    for (int x = left; x <= right; ++x) {
        const bool side = x == left || x == right;
        for (int y = top; y <= bottom; ++y) {
            const bool edge = side || y == top || y == bottom;
            if (cell.IsFrame(x, y) == edge) continue;
            if (edge) return broken(x, y);
            return FrameFault(code, CharacterName(code) + " has the frame colour inside its glyph of " + size() +
                                        ", at pixel " + Pixel(x, y) + " in " + CellPlace(code) +
                                        "; only the frame may be of that colour.");
        }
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

// The sheet file's rows: 16 bytes to a cell's row, two pixels each, the high four bits first.
struct FileRows {
    std::span<const std::uint8_t> Pixels;
    // The bottom row comes first, so the row above is the next in the file.
    static constexpr std::ptrdiff_t Up = SheetRowBytes;

    const std::uint8_t* At(int x, int y) const { return &Pixels[FileRow(y) + static_cast<std::size_t>(x / 2)]; }
    static void Unpack(const std::uint8_t* at, blocks16::Bytes16& first, blocks16::Bytes16& second) {
        using namespace blocks16;
        const Bytes16 both = Load16(at);
        Interleave(HighNibbles(both), LowNibbles(both), first, second);
    }
#if VORLITH_WHOLE_ROWS
    VORLITH_WHOLE_ROW_STEP static __m256i UnpackWhole(const std::uint8_t* at) { return UnpackPairs32(at); }
#endif
};

// Indices kept one a byte, row by row from the top.
struct IndexRows {
    std::span<const std::uint8_t> Indices;
    static constexpr std::ptrdiff_t Up = -std::ptrdiff_t{SheetWidth};

    const std::uint8_t* At(int x, int y) const {
        return &Indices[static_cast<std::size_t>(y) * SheetWidth + static_cast<std::size_t>(x)];
    }
    static void Unpack(const std::uint8_t* at, blocks16::Bytes16& first, blocks16::Bytes16& second) {
        first = blocks16::Load16(at);
        second = blocks16::Load16(at + 16);
    }
#if VORLITH_WHOLE_ROWS
    VORLITH_WHOLE_ROW_STEP static __m256i UnpackWhole(const std::uint8_t* at) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    }
#endif
};

// Every row of a cell, from its bottom row at `bottom` up, into `cell`, half a row at a time.
template <typename Rows>
void LoadCellHalf(const std::uint8_t* bottom, CellRows& cell) {
    using namespace blocks16;
    for (int r = CellSize - 1; r >= 0; --r) {
        Bytes16 first{};
        Bytes16 second{};
        Rows::Unpack(bottom + (CellSize - 1 - r) * Rows::Up, first, second);
        std::uint8_t* const pixels = &cell.Pixels[static_cast<std::size_t>(r) * CellSize];
        Store16(pixels, first);
        Store16(pixels + 16, second);
        cell.Frame[r] = BytesEqualTo(first, FrameIndex) | (BytesEqualTo(second, FrameIndex) << 16);
    }
}

// The same a whole row at a time, where the processor runs that.
#if VORLITH_WHOLE_ROWS
template <typename Rows>
VORLITH_WHOLE_ROW_LOOP void LoadCellWhole(const std::uint8_t* bottom, CellRows& cell) {
    const __m256i frameIndex = _mm256_set1_epi8(FrameIndex);
    for (int r = CellSize - 1; r >= 0; --r) {
        const __m256i pixels = Rows::UnpackWhole(bottom + (CellSize - 1 - r) * Rows::Up);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&cell.Pixels[static_cast<std::size_t>(r) * CellSize]), pixels);
        cell.Frame[r] = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(pixels, frameIndex)));
    }
}
#else
template <typename Rows>
void LoadCellWhole(const std::uint8_t* bottom, CellRows& cell) {
    LoadCellHalf<Rows>(bottom, cell);
}
#endif

// Measures each cell in code order, straight from the rows that `rows` gives, and rebuilds the
// glyphs and MaxHeight. The glyph's width is where the frame crosses its bottom row, its height
// where the frame crosses its rightmost column, each the nearest such pixel to the glyph's
// bottom-right corner.
template <typename Rows>
Outcome ReadCellsFrom(const Rows& rows, RowForm form, FontModel& font) {
    using namespace blocks16;
    constexpr int GlyphEdge = CellSize - 2;  // the glyph's bottom row and rightmost column in its cell
    const bool whole = RunsWholeRows(form);
    CellRows cell;
    for (int code = 0; code < CharCount; ++code) {
        const int cellLeft = CellSize * (code % CellsPerRow);
        const int cellTop = CellSize * (code / CellsPerRow);
        const std::uint8_t* bottom = rows.At(cellLeft, cellTop + CellSize - 1);
        if (whole) {
            LoadCellWhole<Rows>(bottom, cell);
        } else {
            LoadCellHalf<Rows>(bottom, cell);
        }
        const std::uint32_t acrossBottom = cell.Frame[GlyphEdge] & ((std::uint32_t{1} << (GlyphEdge + 1)) - 1);
        if (acrossBottom == 0) return MissingFrameAt(code);
        const int width = GlyphEdge + 1 - static_cast<int>(std::bit_width(acrossBottom));
        int frameTop = GlyphEdge;
        while ((cell.Frame[frameTop] >> GlyphEdge & 1) == 0) {
            if (frameTop == 0) return MissingFrameAt(code);
            --frameTop;
        }
        const int height = GlyphEdge - frameTop;
        cell.Left = cellLeft;
        cell.Top = cellTop;
        if (Outcome frame = CheckFrame(cell, code, width, height); !frame.Ok()) return frame;

        TSHeader& header = font.Headers[code];
        // Every level is copied below, row by row.
        header.ResizeToFill(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
        if (font.MaxHeight < height) font.MaxHeight = static_cast<std::uint16_t>(height);
        const std::span<Level> levels = header.Glyph.Levels();
        const auto skip = static_cast<std::size_t>(GlyphEdge + 1 - width);
        const std::size_t glyphTop = static_cast<std::size_t>(frameTop) + 1;
        for (std::size_t r = 0; r < static_cast<std::size_t>(height); ++r) {
            // A 32-byte read from a row's glyph part ends inside the next row of the cell.
            const std::uint8_t* source = &cell.Pixels[(glyphTop + r) * CellSize + skip];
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
    }
    return {};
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

Outcome ReadCells(std::span<const std::uint8_t> pixels, SheetRows layout, FontModel& font, RowForm form) {
    if (layout == SheetRows::FilePacked) return ReadCellsFrom(FileRows{pixels}, form, font);
    return ReadCellsFrom(IndexRows{pixels}, form, font);
}

std::string SheetTooLargeDetail(std::uint64_t fileLength) {
    return "The file is " + std::to_string(fileLength) + " bytes long; a 640 x 480 sheet in any form is at most " +
           std::to_string(MaxSheetFileBytes) + " bytes.";
}

Outcome ReadSheet(std::span<const std::uint8_t> bytes, FontModel& font, LevelRamp& ramp,
                  const SheetReadOptions& options) {
    font.MaxHeight = 0;
    if (bytes.size() < FileHeaderSize + MinInfoHeaderSize) return ReadResavedSheet(bytes, font, ramp, options);
    const TBmpFileHeader fileHeader = ReadBmpFileHeader(bytes);
    const BmpInfoHeader info = ReadInfoHeader(bytes);

    // The palette follows the info header, whatever its size.
    const std::uint64_t palette = FileHeaderSize + std::uint64_t{info.biSize};
    if (info.biSize < MinInfoHeaderSize || bytes.size() < palette + PaletteEntries * PaletteEntrySize) {
        return ReadResavedSheet(bytes, font, ramp, options);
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
        return ReadResavedSheet(bytes, font, ramp, options);
    }
    return ReadCells(bytes.subspan(fileHeader.bfOffBits, SheetPixelBytes), SheetRows::FilePacked, font, options.Rows);
}

}  // namespace vorlith
