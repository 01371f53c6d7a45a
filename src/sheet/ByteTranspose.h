#pragma once

// Turning 8 x 8 blocks of bytes, eight bytes at a time: the sheet's picture is kept column by
// column, while glyphs and the file go row by row.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace vorlith {

// `word` with its bytes reversed on a big-endian machine, as it is elsewhere: byte i of memory
// then sits in bits 8i to 8i + 7 wherever the program runs.
inline std::uint64_t LittleEndianOrder(std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) {
        word = ((word & 0x00000000FFFFFFFFull) << 32) | (word >> 32);
        word = ((word & 0x0000FFFF0000FFFFull) << 16) | ((word >> 16) & 0x0000FFFF0000FFFFull);
        word = ((word & 0x00FF00FF00FF00FFull) << 8) | ((word >> 8) & 0x00FF00FF00FF00FFull);
    }
    return word;
}

inline std::uint64_t LoadBytes8(const std::uint8_t* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return LittleEndianOrder(word);
}

inline void StoreBytes8(std::uint8_t* bytes, std::uint64_t word) {
    word = LittleEndianOrder(word);
    std::memcpy(bytes, &word, sizeof word);
}

// Byte j of rows[k] becomes byte k of rows[j]: 1 x 1, then 2 x 2, then 4 x 4 squares swapped
// across the diagonal.
inline void Transpose8x8(std::array<std::uint64_t, 8>& rows) {
    constexpr std::uint64_t Masks[3] = {0x00FF00FF00FF00FFull, 0x0000FFFF0000FFFFull, 0x00000000FFFFFFFFull};
    for (int stage = 0; stage < 3; ++stage) {
        const int step = 1 << stage;
        const int shift = 8 << stage;
        const std::uint64_t mask = Masks[stage];
        for (int k = 0; k < 8; ++k) {
            if ((k & step) != 0) {
                continue;
            }
            const std::uint64_t a = rows[k];
            const std::uint64_t b = rows[k + step];
            rows[k] = (a & mask) | ((b & mask) << shift);
            rows[k + step] = ((a >> shift) & mask) | (b & ~mask);
        }
    }
}

}  // namespace vorlith
