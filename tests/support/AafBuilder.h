#pragma once

// AAF file images and font models for tests, put together byte by byte without the code
// under test, so that reader, writer and sheet tests can share their fixtures.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "font/FontModel.h"

namespace vorlith::test {

// Levels 0 to 9 that differ from pixel to pixel and from code to code.
inline Level PatternLevel(int code, int row, int column) {
    return static_cast<Level>((code * 7 + row * 3 + column) % 10);
}

inline std::vector<std::uint8_t> PatternPixels(int code, std::uint16_t width, std::uint16_t height) {
    std::vector<std::uint8_t> pixels;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) pixels.push_back(PatternLevel(code, row, column));
    return pixels;
}

// Sets a character of `font` to `width` x `height` with the given levels, row by row.
inline void PutGlyph(FontModel& font, int code, std::uint16_t width, std::uint16_t height,
                     const std::vector<std::uint8_t>& pixels) {
    TSHeader& header = font.Headers[static_cast<std::size_t>(code)];
    header.Resize(width, height);
    std::size_t next = 0;
    for (Level& level : header.Glyph.Levels()) level = pixels.at(next++);
}

inline void PutPatternGlyph(FontModel& font, int code, std::uint16_t width, std::uint16_t height) {
    PutGlyph(font, code, width, height, PatternPixels(code, width, height));
}

class AafBuilder {
public:
    AafBuilder& Signature(std::array<std::uint8_t, 4> bytes) {
        signature_ = bytes;
        return *this;
    }

    // In the file's order.
    AafBuilder& Metrics(std::uint16_t maxHeight, std::uint16_t horzGap, std::uint16_t spaceWidth,
                        std::uint16_t vertGap) {
        metrics_ = {maxHeight, horzGap, spaceWidth, vertGap};
        return *this;
    }

    // A character with the pattern levels.
    AafBuilder& Char(int code, std::uint16_t width, std::uint16_t height) {
        return Char(code, width, height, PatternPixels(code, width, height));
    }

    AafBuilder& Char(int code, std::uint16_t width, std::uint16_t height, std::vector<std::uint8_t> pixels) {
        Entry& entry = chars_.at(static_cast<std::size_t>(code));
        entry.Width = width;
        entry.Height = height;
        entry.Pixels = std::move(pixels);
        return *this;
    }

    // A descriptor that announces a size, with no pixels behind it.
    AafBuilder& Descriptor(int code, std::uint16_t width, std::uint16_t height) {
        return Char(code, width, height, {});
    }

    // The offset the descriptor holds; without one it is the running sum of the sizes before.
    AafBuilder& Offset(int code, std::uint32_t offset) {
        chars_.at(static_cast<std::size_t>(code)).Offset = offset;
        return *this;
    }

    AafBuilder& Trailing(std::vector<std::uint8_t> bytes) {
        trailing_ = std::move(bytes);
        return *this;
    }

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out(signature_.begin(), signature_.end());
        for (std::uint16_t metric : metrics_) Put(out, metric, 2);
        std::uint32_t runningSum = 0;
        for (const Entry& entry : chars_) {
            Put(out, entry.Width, 2);
            Put(out, entry.Height, 2);
            Put(out, entry.Offset.value_or(runningSum), 4);
            runningSum += std::uint32_t{entry.Width} * entry.Height;
        }
        for (const Entry& entry : chars_) out.insert(out.end(), entry.Pixels.begin(), entry.Pixels.end());
        out.insert(out.end(), trailing_.begin(), trailing_.end());
        return out;
    }

    // The model that reading Bytes() must give (pixels are taken as given, so only for
    // characters whose pixels are all there).
    FontModel Model() const {
        FontModel font;
        font.MaxHeight = metrics_[0];
        font.HorzGap = metrics_[1];
        font.SpaceWidth = metrics_[2];
        font.VertGap = metrics_[3];
        std::uint32_t runningSum = 0;
        for (int code = 0; code < CharCount; ++code) {
            const Entry& entry = chars_[static_cast<std::size_t>(code)];
            PutGlyph(font, code, entry.Width, entry.Height, entry.Pixels);
            font.Headers[static_cast<std::size_t>(code)].Offset = entry.Offset.value_or(runningSum);
            runningSum += std::uint32_t{entry.Width} * entry.Height;
        }
        return font;
    }

private:
    struct Entry {
        std::uint16_t Width = 0;
        std::uint16_t Height = 0;
        std::optional<std::uint32_t> Offset;
        std::vector<std::uint8_t> Pixels;
    };

    static void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
        for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(value >> shift));
    }

    std::array<std::uint8_t, 4> signature_{'A', 'A', 'F', 'F'};
    std::array<std::uint16_t, 4> metrics_{};
    std::array<Entry, CharCount> chars_{};
    std::vector<std::uint8_t> trailing_;
};

}  // namespace vorlith::test
