#pragma once

// Fonts and sheet file images made by the tests themselves.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "font/FontModel.h"
#include "sheet/LevelRamp.h"
#include "sheet/SheetFormat.h"
#include "sheet/SheetWriter.h"

namespace vorlith::test {

// A glyph whose levels 0 to 9 differ from pixel to pixel and from code to code.
inline void FillGlyph(TSHeader& header, int code, int width, int height) {
    header.Resize(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
    for (int r = 0; r < height; ++r) {
        for (int k = 0; k < width; ++k) header.Glyph[r][k] = static_cast<Level>((code + 3 * r + 7 * k) % 10);
    }
}

// Every code gets a glyph of its own size, from 1 x 1 to 30 x 30, a few with a zero side.
inline FontModel VariedFont() {
    FontModel font;
    for (int code = 0; code < CharCount; ++code) {
        int width = 1 + code % 30;
        int height = 1 + (code * 7) % 30;
        if (code == 40) width = height = 30;
        if (code == 41) width = height = 1;
        if (code == 50) width = 0;
        if (code == 51) height = 0;
        if (code == 52) width = height = 0;
        if (code == 65) width = 7, height = 12;
        FillGlyph(font.Headers[code], code, width, height);
    }
    font.MaxHeight = 77;
    font.SpaceWidth = 12;
    font.HorzGap = 3;
    font.VertGap = 300;
    return font;
}

inline std::vector<std::uint8_t> SheetBytes(const FontModel& font, const LevelRamp& ramp) {
    SheetImage image;
    DrawSheet(font, ramp, image);
    return EncodeSheet(image);
}

inline void PutLe16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutLe32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    PutLe16(bytes, offset, static_cast<std::uint16_t>(value & 0xFFFF));
    PutLe16(bytes, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

// The byte of pixel (x, y) in a sheet whose pixel data begins at `pixelOffset`.
inline std::size_t PixelByte(int x, int y, std::size_t pixelOffset = SheetPixelOffset) {
    return pixelOffset + static_cast<std::size_t>(SheetHeight - 1 - y) * SheetRowBytes + x / 2;
}

inline int GetPixel(const std::vector<std::uint8_t>& bytes, int x, int y) {
    const std::uint8_t pair = bytes[PixelByte(x, y)];
    return x % 2 == 0 ? pair >> 4 : pair & 0x0F;
}

// What a paint program does to one pixel of a written sheet.
inline void SetPixel(std::vector<std::uint8_t>& bytes, int x, int y, int index) {
    std::uint8_t& pair = bytes[PixelByte(x, y)];
    pair = x % 2 == 0 ? static_cast<std::uint8_t>((pair & 0x0F) | (index << 4))
                      : static_cast<std::uint8_t>((pair & 0xF0) | index);
}

inline int CellLeft(int code) { return CellSize * (code % CellsPerRow); }
inline int CellTop(int code) { return CellSize * (code / CellsPerRow); }

}  // namespace vorlith::test
