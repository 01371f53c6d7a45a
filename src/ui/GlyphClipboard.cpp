/*
 * Turns a glyph into bytes for the clipboard and back, and converts between ink levels and the
 * greys of a picture. Encoder and decoder share one layout, a fixed header followed by the levels,
 * and the decoder takes only a buffer whose length agrees exactly with the size written in it.
 * Both grey conversions round to the nearest, so levels 0 to 9 survive the way to grey and back.
 */
#include "ui/GlyphClipboard.h"

#include <algorithm>
#include <array>

namespace vorlith {

namespace {

constexpr std::array<std::uint8_t, 4> Magic{'V', 'G', 'L', 'Y'};
constexpr std::uint8_t Version = 1;
constexpr std::size_t HeaderBytes = 4 + 1 + 1 + 2 + 2 + 1 + 1;
constexpr int MaxSide = 255;
constexpr int TopLevel = 9;

void PutInt16(std::vector<std::uint8_t>& bytes, int value) {
    // The position may be negative: -3 is stored as FD FF, and Int16At reads 0xFFFD back as -3.
    const auto raw = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(raw & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(raw >> 8));
}

int Int16At(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8));
}

}  // namespace

std::vector<std::uint8_t> EncodeClipGlyph(const ClipGlyph& glyph) {
    const TGlyph& levels = glyph.Levels;
    std::vector<std::uint8_t> bytes(Magic.begin(), Magic.end());
    bytes.push_back(Version);
    bytes.push_back(glyph.Whole ? 1 : 0);
    PutInt16(bytes, glyph.X);
    PutInt16(bytes, glyph.Y);
    bytes.push_back(static_cast<std::uint8_t>(std::min<int>(levels.Width(), MaxSide)));
    bytes.push_back(static_cast<std::uint8_t>(std::min<int>(levels.Height(), MaxSide)));
    // The rows are cut to the same limit as the size bytes, since DecodeClipGlyph refuses a length
    // other than 12 + width * height.
    for (int r = 0; r < std::min<int>(levels.Height(), MaxSide); ++r) {
        const auto row = levels[static_cast<std::size_t>(r)];
        bytes.insert(bytes.end(), row.begin(), row.begin() + std::min<int>(levels.Width(), MaxSide));
    }
    return bytes;
}

std::optional<ClipGlyph> DecodeClipGlyph(std::span<const std::uint8_t> bytes) {
    // The length is tested first, as the fixed bytes read from here on lie within HeaderBytes.
    if (bytes.size() < HeaderBytes || !std::equal(Magic.begin(), Magic.end(), bytes.begin()) || bytes[4] != Version) {
        return std::nullopt;
    }
    const std::uint16_t width = bytes[10];
    const std::uint16_t height = bytes[11];
    if (bytes.size() != HeaderBytes + std::size_t{width} * height) {
        return std::nullopt;
    }
    ClipGlyph glyph;
    glyph.Whole = (bytes[5] & 1) != 0;
    glyph.X = Int16At(bytes, 6);
    glyph.Y = Int16At(bytes, 8);
    glyph.Levels = TGlyph(width, height);
    std::copy(bytes.begin() + HeaderBytes, bytes.end(), glyph.Levels.Levels().begin());
    return glyph;
}

std::vector<std::uint8_t> GreyPictureOf(const TGlyph& glyph) {
    std::vector<std::uint8_t> grey;
    grey.reserve(glyph.Levels().size());
    for (const Level level : glyph.Levels()) {
        const int clamped = std::min<int>(level, TopLevel);
        // Level 5 gives (1275 + 4) / 9 = 142 of ink, so grey 113; LevelOfGrey(113) gives (1278 +
        // 127) / 255 = 5.
        grey.push_back(static_cast<std::uint8_t>(255 - (clamped * 255 + TopLevel / 2) / TopLevel));
    }
    return grey;
}

Level LevelOfGrey(int grey) {
    const int ink = 255 - std::clamp(grey, 0, 255);
    return static_cast<Level>((ink * TopLevel + 127) / 255);
}

}  // namespace vorlith
