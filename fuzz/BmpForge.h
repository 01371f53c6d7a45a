#pragma once

// Writes a BMP of any form from a picture of palette indices, for the structure-aware fuzz
// targets: the fuzzer's few bytes choose the form (header size, bits per pixel, compression,
// palette, colour masks, row order) and a few damages (bytes poked into the headers, an RLE
// stream spliced or cut, the file cut short), and the harness writes the whole file.
//
// The forge is the harness's own work, not the code under test, so it is built without the
// sanitizers' checks and the fuzzer's coverage: the time goes into the reader.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "sheet/BmpPicture.h"
#include "sheet/LevelRamp.h"

#define VORLITH_FORGE_UNCHECKED __attribute__((no_sanitize("address", "undefined", "coverage")))

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define VORLITH_FORGE_ASAN 1
#endif
#endif
#ifndef VORLITH_FORGE_ASAN
#define VORLITH_FORGE_ASAN 0
#endif

namespace vorlith::forge {

struct Form {
    std::uint32_t HeaderSize = 40;  // 12 for the core header
    int BitCount = 4;
    std::uint32_t Compression = BiRgb;
    bool TopDown = false;
    std::uint32_t ClrUsed = 0;
    std::uint32_t Gap = 0;  // bytes between the palette and the pixels
    std::vector<TColor> Palette;
    std::array<std::uint32_t, 3> Masks{};  // red, green, blue; 0 for the default of the depth
    bool BitFields = false;                // the masks are the pixels' own
    bool OddMasks = false;                 // one of them from the fuzzer's bytes
    bool MasksAfterHeader = false;         // a 40-byte header followed by its masks

    // Whether the pixels hold every bit of every mask, apart from one another.
    bool MasksFit() const {
        const auto masks = PixelMasks();
        const std::uint64_t all = std::uint64_t{masks[0]} | masks[1] | masks[2];
        return !OddMasks && (all >> BitCount) == 0 && (masks[0] & masks[1]) == 0 && (masks[0] & masks[2]) == 0 &&
               (masks[1] & masks[2]) == 0;
    }

    // The masks the pixels are packed by.
    std::array<std::uint32_t, 3> PixelMasks() const {
        if (BitFields) return Masks;
        if (BitCount == 16) return {0x7C00, 0x03E0, 0x001F};
        return {0x00FF0000, 0x0000FF00, 0x000000FF};
    }
};

// What was done to the file after it was written; a pristine file decodes to its picture.
struct Damage {
    std::vector<std::pair<std::uint16_t, std::uint8_t>> Pokes;  // offset, byte
    std::vector<std::uint8_t> Splice;                           // into the RLE stream
    std::size_t SpliceAt = 0;                                   // a fraction of it, of 256
    std::size_t Cut = 0;                                        // bytes taken off the end

    bool Pristine() const { return Pokes.empty() && Splice.empty() && Cut == 0; }
};

inline constexpr std::uint32_t HeaderSizes[] = {40, 12, 52, 56, 64, 108, 124, 40};
inline constexpr int BitCounts[] = {4, 8, 1, 16, 24, 32, 4, 8};
inline constexpr std::array<std::uint32_t, 3> MaskSets[] = {
    {0x7C00, 0x03E0, 0x001F},         {0xF800, 0x07E0, 0x001F},         {0x0F00, 0x00F0, 0x000F},
    {0x00FF0000, 0x0000FF00, 0xFF},   {0x3FF00000, 0x000FFC00, 0x03FF}, {0x000000FF, 0x0000FF00, 0x00FF0000},
    {0x0000001F, 0x000003E0, 0x7C00}, {0x80000000, 0x00000001, 0x00F0},
};

// Chooses a form, most choices from tables of the common ones, some from the bytes themselves.
inline Form ChooseForm(FuzzedDataProvider& in, const std::vector<TColor>& palette) {
    Form form;
    const std::uint8_t kind = in.ConsumeIntegral<std::uint8_t>();
    form.HeaderSize = HeaderSizes[kind & 7];
    form.BitCount = BitCounts[(kind >> 3) & 7];
    if (kind & 0x40) form.TopDown = true;
    if (form.HeaderSize == 12) form.TopDown = false;
    const std::uint8_t compression = in.ConsumeIntegral<std::uint8_t>();
    if (form.HeaderSize != 12) {
        switch (compression & 7) {
            case 1:
                form.Compression = form.BitCount == 4 ? BiRle4 : BiRle8;
                if (form.BitCount != 4) form.BitCount = 8;
                break;
            case 2:
                if (form.BitCount > 8 && form.BitCount != 24)
                    form.Compression = (compression & 8) ? BiAlphaBitFields : BiBitFields;
                break;
            case 3:
                form.Compression = compression >> 3;  // anything, mostly what the reader refuses
                break;
            default:
                break;
        }
    }
    const bool bitFields = form.Compression == BiBitFields || form.Compression == BiAlphaBitFields;
    // Masks in a header of 52 bytes or more that does not ask for bit fields are not to be used.
    if (bitFields || (form.BitCount > 8 && (compression & 0x10))) {
        form.Masks = MaskSets[in.ConsumeIntegral<std::uint8_t>() & 7];
        if (in.ConsumeBool()) {
            form.Masks[in.ConsumeIntegralInRange(0, 2)] = in.ConsumeIntegral<std::uint32_t>();
            form.OddMasks = true;
        }
    }
    form.BitFields = bitFields;
    form.MasksAfterHeader = bitFields && form.HeaderSize == 40;

    // The palette: the given one, cut, lengthened or with entries changed.
    form.Palette = palette;
    const std::uint8_t paletteChoice = in.ConsumeIntegral<std::uint8_t>();
    if (form.BitCount <= 8) {
        const std::size_t full = std::size_t{1} << form.BitCount;
        if (paletteChoice & 1) form.Palette.resize(full, 0);
        if (paletteChoice & 2) form.Palette.resize(in.ConsumeIntegralInRange<std::size_t>(0, full));
        if (form.Palette.size() > full) form.Palette.resize(full);
        const int changes = (paletteChoice >> 2) & 3;
        for (int k = 0; k < changes && !form.Palette.empty(); ++k) {
            form.Palette[in.ConsumeIntegralInRange<std::size_t>(0, form.Palette.size() - 1)] =
                in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF;
        }
        form.ClrUsed = static_cast<std::uint32_t>(form.Palette.size());
        if (paletteChoice & 0x10) form.ClrUsed = 0;
        if (paletteChoice & 0x20) form.ClrUsed = in.ConsumeIntegral<std::uint16_t>();
    } else {
        form.Palette.clear();
    }
    if (paletteChoice & 0x40) form.Gap = in.ConsumeIntegralInRange<std::uint32_t>(0, 64);
    return form;
}

inline Damage ChooseDamage(FuzzedDataProvider& in) {
    Damage damage;
    const std::uint8_t choice = in.ConsumeIntegral<std::uint8_t>();
    for (int k = 0; k < (choice & 3); ++k) {
        damage.Pokes.emplace_back(in.ConsumeIntegralInRange<std::uint16_t>(0, 200), in.ConsumeIntegral<std::uint8_t>());
    }
    if (choice & 4) {
        damage.SpliceAt = in.ConsumeIntegral<std::uint8_t>();
        damage.Splice = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(1, 32));
    }
    if (choice & 8) damage.Cut = in.ConsumeIntegralInRange<std::size_t>(1, 4096);
    return damage;
}

namespace detail {

// What lies in `out` past the file's `length` bytes, poisoned under AddressSanitizer, and all of
// it made usable again before the next file is written.
inline void PoisonPast([[maybe_unused]] const std::vector<std::uint8_t>& out, [[maybe_unused]] std::size_t length) {
#if VORLITH_FORGE_ASAN
    ASAN_POISON_MEMORY_REGION(out.data() + length, out.size() - length);
#endif
}

inline void Unpoison([[maybe_unused]] const std::vector<std::uint8_t>& out) {
#if VORLITH_FORGE_ASAN
    ASAN_UNPOISON_MEMORY_REGION(out.data(), out.size());
#endif
}

inline void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) out[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

// `channel` (8 bits) into the bits of `mask`: cut to a narrower field, widened to a wider one.
inline std::uint32_t IntoMask(unsigned channel, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const std::uint32_t stored = bits >= 8 ? std::uint32_t{channel} << (bits - 8) : channel >> (8 - bits);
    return (stored << shift) & mask;
}

// One row of indices as RLE8 or RLE4 into `out`: runs where the pixels repeat (in pairs for
// RLE4), literal runs where they do not. Returns the end of what it wrote, at most two bytes a
// pixel.
VORLITH_FORGE_UNCHECKED inline std::uint8_t* EncodeRow(const std::uint8_t* row, int width, bool fourBits,
                                                       std::uint8_t* out) {
    int x = 0;
    while (x < width) {
        int run = 1;
        while (x + run < width && run < 255 && row[x + run] == row[x + (fourBits ? run % 2 : 0)]) ++run;
        if (run >= 3 || width - x < 3) {
            const std::uint8_t value =
                fourBits ? static_cast<std::uint8_t>((row[x] & 15) << 4 | (run > 1 ? row[x + 1] & 15 : 0)) : row[x];
            *out++ = static_cast<std::uint8_t>(run);
            *out++ = value;
            x += run;
            continue;
        }
        int length = 3;
        while (x + length < width && length < 255) ++length;
        if (length > 64) length = 64;
        *out++ = 0;
        *out++ = static_cast<std::uint8_t>(length);
        std::size_t bytes = 0;
        if (fourBits) {
            for (int i = 0; i < length; i += 2) {
                const std::uint8_t high = row[x + i] & 15;
                const std::uint8_t low = i + 1 < length ? row[x + i + 1] & 15 : 0;
                *out++ = static_cast<std::uint8_t>(high << 4 | low);
                ++bytes;
            }
        } else {
            for (int i = 0; i < length; ++i) *out++ = row[x + i];
            bytes = static_cast<std::size_t>(length);
        }
        if (bytes % 2) *out++ = 0;
        x += length;
    }
    return out;
}

}  // namespace detail

// The file of `indices` (row by row from the top, `width` x `height`) in `form`; pixels of more
// than 8 bits take the colour of their index in `colours`. Written into `out`, which keeps its
// storage and its size from one input to the next, so that no input takes or clears a buffer of
// the file's size: the file is the span returned, and under AddressSanitizer what lies past it
// in `out` is poisoned, so that a read past the file's end is still caught.
VORLITH_FORGE_UNCHECKED inline std::span<const std::uint8_t> Write(const Form& form, const Damage& damage, int width,
                                                                   int height, const std::uint8_t* indices,
                                                                   const std::array<TColor, 256>& colours,
                                                                   std::vector<std::uint8_t>& out) {
    using detail::Put16;
    using detail::Put32;
    const bool core = form.HeaderSize == 12;
    const std::size_t entrySize = core ? 3 : 4;
    const std::size_t masksAfter = form.MasksAfterHeader ? (form.Compression == BiAlphaBitFields ? 16 : 12) : 0;
    const std::size_t paletteAt = 14 + form.HeaderSize + masksAfter;
    const std::size_t pixelsAt = paletteAt + form.Palette.size() * entrySize + form.Gap;
    const int bits = form.BitCount;
    const bool rle = form.Compression == BiRle4 || form.Compression == BiRle8;
    const std::size_t stride = (static_cast<std::size_t>(width) * (bits > 0 ? bits : 1) + 31) / 32 * 4;
    const std::size_t rows = static_cast<std::size_t>(height);
    const std::size_t room =
        rle ? (2 * static_cast<std::size_t>(width) + 2) * rows + 2 + damage.Splice.size() : stride * rows;
    detail::Unpoison(out);
    if (out.size() < pixelsAt + room) out.resize(pixelsAt + room);
    std::uint8_t* file = out.data();

    std::memset(file, 0, pixelsAt);
    Put16(out, 0, 0x4D42);
    Put32(out, 10, static_cast<std::uint32_t>(pixelsAt));
    Put32(out, 14, form.HeaderSize);
    if (core) {
        Put16(out, 18, static_cast<std::uint32_t>(width));
        Put16(out, 20, static_cast<std::uint32_t>(height));
        Put16(out, 22, 1);
        Put16(out, 24, static_cast<std::uint32_t>(bits));
    } else {
        Put32(out, 18, static_cast<std::uint32_t>(width));
        Put32(out, 22, static_cast<std::uint32_t>(form.TopDown ? -height : height));
        Put16(out, 26, 1);
        Put16(out, 28, static_cast<std::uint32_t>(bits));
        Put32(out, 30, form.Compression);
        Put32(out, 38, 2835);
        Put32(out, 42, 2835);
        Put32(out, 46, form.ClrUsed);
        if (form.HeaderSize >= 52 || form.MasksAfterHeader) {
            for (int k = 0; k < 3; ++k) Put32(out, 54 + 4 * k, form.Masks[k]);
        }
    }
    for (std::size_t k = 0; k < form.Palette.size(); ++k) {
        const TColor colour = form.Palette[k];
        file[paletteAt + k * entrySize] = BlueOf(colour);
        file[paletteAt + k * entrySize + 1] = GreenOf(colour);
        file[paletteAt + k * entrySize + 2] = RedOf(colour);
    }

    const auto rowOf = [&](int fileRow) {
        const int y = form.TopDown ? fileRow : height - 1 - fileRow;
        return indices + static_cast<std::size_t>(y) * width;
    };
    std::size_t length = pixelsAt;
    if (rle) {
        std::uint8_t* const stream = file + pixelsAt;
        std::uint8_t* end = stream;
        for (int fileRow = 0; fileRow < height; ++fileRow) {
            end = detail::EncodeRow(rowOf(fileRow), width, form.Compression == BiRle4, end);
            *end++ = 0;
            *end++ = 0;
        }
        *end++ = 0;
        *end++ = 1;
        std::size_t streamLength = static_cast<std::size_t>(end - stream);
        if (!damage.Splice.empty()) {
            const std::size_t at = streamLength * damage.SpliceAt / 256 / 2 * 2;
            std::memmove(stream + at + damage.Splice.size(), stream + at, streamLength - at);
            std::memcpy(stream + at, damage.Splice.data(), damage.Splice.size());
            streamLength += damage.Splice.size();
        }
        length += streamLength;
        if (!core) Put32(out, 34, static_cast<std::uint32_t>(streamLength));
    } else {
        std::uint32_t packed[256];
        const std::array<std::uint32_t, 3> masks = form.PixelMasks();
        for (int i = 0; i < 256; ++i) {
            const TColor colour = colours[i];
            packed[i] = detail::IntoMask(RedOf(colour), masks[0]) | detail::IntoMask(GreenOf(colour), masks[1]) |
                        detail::IntoMask(BlueOf(colour), masks[2]);
        }
        // The bytes of a row that its pixels fill; the rest, up to the stride, are padding.
        const std::size_t filled = (static_cast<std::size_t>(width) * bits + 7) / 8;
        for (int fileRow = 0; fileRow < height; ++fileRow) {
            const std::uint8_t* row = rowOf(fileRow);
            std::uint8_t* line = file + pixelsAt + static_cast<std::size_t>(fileRow) * stride;
            if (bits < 8) std::memset(line, 0, filled);
            std::memset(line + filled, 0, stride - filled);
            if (bits == 8) {
                std::memcpy(line, row, static_cast<std::size_t>(width));
                continue;
            }
            if (bits == 4) {
                for (int x = 0; x + 1 < width; x += 2) {
                    line[x / 2] = static_cast<std::uint8_t>((row[x] & 15) << 4 | (row[x + 1] & 15));
                }
                if (width % 2 != 0) line[width / 2] = static_cast<std::uint8_t>((row[width - 1] & 15) << 4);
                continue;
            }
            if (bits < 8) {
                for (int x = 0; x < width; ++x) {
                    const int bit = x * bits;
                    line[bit / 8] |= static_cast<std::uint8_t>((row[x] & ((1 << bits) - 1)) << (8 - bits - bit % 8));
                }
                continue;
            }
            // The packed value's low bytes, least significant first, as a little-endian machine
            // holds them; copies of a fixed size, which are plain stores, not calls.
            static_assert(std::endian::native == std::endian::little);
            const auto bytes = static_cast<std::size_t>(bits / 8);
            for (int x = 0; x < width; ++x) {
                std::uint8_t* at = line + x * bytes;
                const std::uint32_t* value = &packed[row[x]];
                if (bytes == 4) {
                    std::memcpy(at, value, 4);
                } else {
                    std::memcpy(at, value, 2);
                    if (bytes == 3) at[2] = static_cast<std::uint8_t>(*value >> 16);
                }
            }
        }
        length += stride * rows;
        if (!core) Put32(out, 34, static_cast<std::uint32_t>(stride * rows));
    }
    Put32(out, 2, static_cast<std::uint32_t>(length));
    for (const auto& [at, value] : damage.Pokes) {
        if (at < length) file[at] = value;
    }
    length -= std::min(damage.Cut, length);
    detail::PoisonPast(out, length);
    return std::span<const std::uint8_t>(out.data(), length);
}

// The colour the decoder gives a pixel of more than 8 bits: each channel at the precision of
// its mask, the top 8 bits of a wider one.
inline std::uint32_t StoredColour(TColor colour, const std::array<std::uint32_t, 3>& masks) {
    const auto channel = [](unsigned value, std::uint32_t mask) -> unsigned {
        const int bits = std::popcount(mask);
        if (bits == 0) return 0;
        return bits >= 8 ? value : value >> (8 - bits);
    };
    return MakeColor(channel(RedOf(colour), masks[0]), channel(GreenOf(colour), masks[1]),
                     channel(BlueOf(colour), masks[2]));
}

}  // namespace vorlith::forge
