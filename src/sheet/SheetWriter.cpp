#include "sheet/SheetWriter.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "sheet/LittleEndian.h"

namespace vorlith {

namespace {

constexpr Level MaxSheetLevel = 15;

PaletteEntry EntryOf(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    return {blue, green, red, 0};
}

// Rows per band of the pixel turn; it divides 480.
constexpr int PixelBand = 32;

// Where the file row of picture row y begins; the bottom row comes first.
std::size_t RowStart(int y) {
    return SheetPixelOffset + static_cast<std::size_t>(SheetHeight - 1 - y) * SheetRowBytes;
}

std::uint8_t Low8(std::uint16_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

void WriteInfoHeader(std::vector<std::uint8_t>& out, const BmpInfoHeader& info) {
    AppendLe32(out, info.biSize);
    AppendLe32(out, static_cast<std::uint32_t>(info.biWidth));
    AppendLe32(out, static_cast<std::uint32_t>(info.biHeight));
    AppendLe16(out, info.biPlanes);
    AppendLe16(out, info.biBitCount);
    AppendLe32(out, info.biCompression);
    AppendLe32(out, info.biSizeImage);
    AppendLe32(out, static_cast<std::uint32_t>(info.biXPelsPerMeter));
    AppendLe32(out, static_cast<std::uint32_t>(info.biYPelsPerMeter));
    AppendLe32(out, info.biClrUsed);
    AppendLe32(out, info.biClrImportant);
}

void DrawCharacter(const TSHeader& header, int code, SheetImage& image) {
    // A glyph too large for its cell keeps its bottom-right 30 x 30 pixels, so that nothing is
    // drawn outside the cell even for a font that was not checked.
    const int width = std::min<int>(header.Width, MaxGlyphSide);
    const int height = std::min<int>(header.Height, MaxGlyphSide);
    const int skipColumns = header.Width - width;
    const int skipRows = header.Height - height;
    const int left = CellSize * (code % CellsPerRow) + CellSize - 2 - width;
    const int top = CellSize * (code / CellsPerRow) + CellSize - 2 - height;
    for (int j = 0; j <= width + 1; ++j) {
        image.At(left + j, top) = FrameIndex;
        image.At(left + j, top + height + 1) = FrameIndex;
    }
    for (int i = 1; i <= height; ++i) {
        image.At(left, top + i) = FrameIndex;
        image.At(left + width + 1, top + i) = FrameIndex;
        const std::span<const Level> row = header.Glyph[skipRows + i - 1];
        for (int j = 1; j <= width; ++j) image.At(left + j, top + i) = row[skipColumns + j - 1];
    }
}

}  // namespace

namespace {

Outcome DoesNotFitAt(int code, std::string detail) {
    Outcome outcome;
    outcome.Kind = OutcomeKind::DoesNotFit;
    outcome.Code = code;
    outcome.Detail = std::move(detail);
    return outcome;
}

}  // namespace

Outcome CheckFitsSheet(const FontModel& font) {
    for (int code = 0; code < CharCount; ++code) {
        const TSHeader& header = font.Headers[code];
        if (header.Width > MaxGlyphSide || header.Height > MaxGlyphSide) {
            return DoesNotFitAt(code, "Character " + std::to_string(code) + " is " + std::to_string(header.Width) +
                                          " x " + std::to_string(header.Height) + "; a cell holds 30 x 30.");
        }
        const std::span<const Level> levels = header.Glyph.Levels();
        const auto high = std::find_if(levels.begin(), levels.end(), [](Level l) { return l > MaxSheetLevel; });
        if (high != levels.end()) {
            return DoesNotFitAt(code, "Character " + std::to_string(code) + " has level " + std::to_string(*high) +
                                          "; a sheet holds levels 0 to 15.");
        }
    }
    return {};
}

void DrawSheet(const FontModel& font, const LevelRamp& ramp, SheetImage& image) {
    for (int k = 0; k < LevelCount; ++k) {
        const TColor color = ramp.LevelColors[k];
        image.SheetPalette[k] = EntryOf(BlueOf(color), GreenOf(color), RedOf(color));
    }
    image.SheetPalette[FrameIndex] = EntryOf(255, 255, 255);
    image.SheetPalette[MetricsEntry] = EntryOf(Low8(font.SpaceWidth), Low8(font.HorzGap), Low8(font.VertGap));

    // Cleared first, so that a sheet never shows what an earlier conversion left outside the frames.
    std::fill(image.Sheet.begin(), image.Sheet.end(), 0);
    for (int code = 0; code < CharCount; ++code) DrawCharacter(font.Headers[code], code, image);
}

void WriteBmpFileHeader(std::vector<std::uint8_t>& out, TBmpFileHeader header) {
    AppendLe16(out, header.bfType);
    AppendLe32(out, header.bfSize);
    AppendLe16(out, header.bfReserved1);
    AppendLe16(out, header.bfReserved2);
    AppendLe32(out, header.bfOffBits);
}

std::vector<std::uint8_t> EncodeSheet(const SheetImage& image) {
    std::vector<std::uint8_t> out;
    out.reserve(SheetFileSize);
    WriteBmpFileHeader(out, SheetFileHeader);
    WriteInfoHeader(out, SheetInfoHeader);
    for (const PaletteEntry& entry : image.SheetPalette) out.insert(out.end(), entry.begin(), entry.end());

    out.resize(SheetFileSize);
    // The image is kept column by column and the file row by row: going through bands of rows
    // keeps both sides of the turn in the cache.
    for (int bandTop = 0; bandTop < SheetHeight; bandTop += PixelBand) {
        for (int x = 0; x < SheetWidth; x += 2) {
            const std::uint8_t* left = &image.Sheet[static_cast<std::size_t>(x) * SheetHeight + bandTop];
            const std::uint8_t* right = left + SheetHeight;
            const std::size_t column = static_cast<std::size_t>(x / 2);
            for (int y = bandTop; y < bandTop + PixelBand; ++y) {
                const int i = y - bandTop;
                out[RowStart(y) + column] =
                    static_cast<std::uint8_t>(((left[i] & 0x0F) << 4) | (right[i] & 0x0F));
            }
        }
    }
    return out;
}

}  // namespace vorlith
