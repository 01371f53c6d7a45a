#pragma once

// Bytes sixteen at a time for the sheet's rows and cells: pixels packed two a byte and spread
// again, masks and tests of bytes, and 16 x 16 blocks turned across their diagonal for the
// picture, which is kept column by column. Also eight bytes moved as one word, for short copies.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "sheet/PixelLoop.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Eight copies of `byte` in a word, in any byte order.
inline constexpr std::uint64_t EightOf(std::uint8_t byte) { return byte * 0x0101010101010101u; }

// The high bit of each byte of `word` that is 0, and no other bit.
inline constexpr std::uint64_t ZeroBytes(std::uint64_t word) { return (word - EightOf(1)) & ~word & EightOf(0x80); }

// Sixteen bytes handled as one, for the picture's 16 x 16 blocks. `plain16` does it byte by byte
// and builds everywhere; `sse16` does the same with the SSE2 instructions that every x86-64
// processor has. `blocks16` is the one the converter uses.
namespace plain16 {

struct Bytes16 {
    std::array<std::uint8_t, 16> B;
};

inline Bytes16 Load16(const std::uint8_t* bytes) {
    Bytes16 v{};
    std::memcpy(v.B.data(), bytes, v.B.size());
    return v;
}

inline void Store16(std::uint8_t* bytes, const Bytes16& v) { std::memcpy(bytes, v.B.data(), v.B.size()); }

// Sixteen copies of `byte`.
inline Bytes16 Splat16(std::uint8_t byte) {
    Bytes16 v{};
    v.B.fill(byte);
    return v;
}

// Bitwise and and or; 0xFF in each byte where `a` and `b` agree, 0 elsewhere; whether any bit
// is set.
inline Bytes16 And16(Bytes16 a, const Bytes16& b) {
    for (std::size_t i = 0; i < a.B.size(); ++i) a.B[i] &= b.B[i];
    return a;
}
inline Bytes16 Or16(Bytes16 a, const Bytes16& b) {
    for (std::size_t i = 0; i < a.B.size(); ++i) a.B[i] |= b.B[i];
    return a;
}
inline Bytes16 Equal16(Bytes16 a, const Bytes16& b) {
    for (std::size_t i = 0; i < a.B.size(); ++i) a.B[i] = a.B[i] == b.B[i] ? 0xFF : 0;
    return a;
}
inline bool AnySet16(const Bytes16& v) {
    return std::any_of(v.B.begin(), v.B.end(), [](std::uint8_t b) { return b != 0; });
}

// The high four bits of each byte, as a value 0 to 15.
inline Bytes16 HighNibbles(Bytes16 v) {
    for (std::uint8_t& b : v.B) b = static_cast<std::uint8_t>(b >> 4);
    return v;
}

// The low four bits of each byte.
inline Bytes16 LowNibbles(Bytes16 v) {
    for (std::uint8_t& b : v.B) b = static_cast<std::uint8_t>(b & 0x0F);
    return v;
}

// Byte i: the low four bits of high[i] above those of low[i].
inline Bytes16 JoinNibbles(const Bytes16& high, const Bytes16& low) {
    Bytes16 v{};
    for (std::size_t i = 0; i < v.B.size(); ++i) {
        v.B[i] = static_cast<std::uint8_t>(((high.B[i] & 0x0F) << 4) | (low.B[i] & 0x0F));
    }
    return v;
}

// The bytes of `first` and `second` taken in turn: first[0], second[0], first[1], ... ; the
// first sixteen go to `lower`, the rest to `upper`.
inline void Interleave(const Bytes16& first, const Bytes16& second, Bytes16& lower, Bytes16& upper) {
    for (std::size_t i = 0; i < 8; ++i) {
        lower.B[2 * i] = first.B[i];
        lower.B[2 * i + 1] = second.B[i];
        upper.B[2 * i] = first.B[i + 8];
        upper.B[2 * i + 1] = second.B[i + 8];
    }
}

// Pixels two a byte, as a sheet's file holds them: byte i gets the low four bits of pixel 2i
// above those of pixel 2i + 1, of the 32 pixels of `first` and then `second`.
inline Bytes16 PackPairs(const Bytes16& first, const Bytes16& second) {
    Bytes16 v{};
    for (std::size_t i = 0; i < 8; ++i) {
        v.B[i] = static_cast<std::uint8_t>(((first.B[2 * i] & 0x0F) << 4) | (first.B[2 * i + 1] & 0x0F));
        v.B[i + 8] = static_cast<std::uint8_t>(((second.B[2 * i] & 0x0F) << 4) | (second.B[2 * i + 1] & 0x0F));
    }
    return v;
}

// Bit i set where byte i is `value`, the bits above 15 clear.
inline std::uint32_t BytesEqualTo(const Bytes16& v, std::uint8_t value) {
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < v.B.size(); ++i) mask |= static_cast<std::uint32_t>(v.B[i] == value) << i;
    return mask;
}

// Byte j of rows[k] becomes byte k of rows[j].
VORLITH_PIXEL_STEP inline void Transpose16x16(std::array<Bytes16, 16>& rows) {
    for (std::size_t k = 0; k < 16; ++k) {
        for (std::size_t j = k + 1; j < 16; ++j) std::swap(rows[k].B[j], rows[j].B[k]);
    }
}

}  // namespace plain16

#if defined(__SSE2__)
namespace sse16 {

// In a struct of its own, so that arrays of it keep the vector type's alignment.
struct Bytes16 {
    __m128i V;
};

inline Bytes16 Load16(const std::uint8_t* bytes) { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes))}; }

inline void Store16(std::uint8_t* bytes, Bytes16 v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), v.V); }

inline Bytes16 Splat16(std::uint8_t byte) { return {_mm_set1_epi8(static_cast<char>(byte))}; }
inline Bytes16 And16(Bytes16 a, Bytes16 b) { return {_mm_and_si128(a.V, b.V)}; }
inline Bytes16 Or16(Bytes16 a, Bytes16 b) { return {_mm_or_si128(a.V, b.V)}; }
inline Bytes16 Equal16(Bytes16 a, Bytes16 b) { return {_mm_cmpeq_epi8(a.V, b.V)}; }
inline bool AnySet16(Bytes16 v) { return _mm_movemask_epi8(_mm_cmpeq_epi8(v.V, _mm_setzero_si128())) != 0xFFFF; }

// Shifts go by 16-bit lanes; the mask drops what crossed from the neighbouring byte.
inline Bytes16 HighNibbles(Bytes16 v) { return {_mm_and_si128(_mm_srli_epi16(v.V, 4), _mm_set1_epi8(0x0F))}; }

inline Bytes16 LowNibbles(Bytes16 v) { return {_mm_and_si128(v.V, _mm_set1_epi8(0x0F))}; }

inline Bytes16 JoinNibbles(Bytes16 high, Bytes16 low) {
    return {_mm_or_si128(_mm_slli_epi16(LowNibbles(high).V, 4), LowNibbles(low).V)};
}

inline void Interleave(Bytes16 first, Bytes16 second, Bytes16& lower, Bytes16& upper) {
    lower.V = _mm_unpacklo_epi8(first.V, second.V);
    upper.V = _mm_unpackhi_epi8(first.V, second.V);
}

// Each 16-bit lane holds a pair, the even pixel low: its low four bits go up, the odd pixel's
// down, and the lanes are packed to bytes.
inline Bytes16 PackPairs(Bytes16 first, Bytes16 second) {
    const auto pairs = [](__m128i lanes) {
        return _mm_or_si128(_mm_and_si128(_mm_slli_epi16(lanes, 4), _mm_set1_epi16(0x00F0)),
                            _mm_and_si128(_mm_srli_epi16(lanes, 8), _mm_set1_epi16(0x000F)));
    };
    return {_mm_packus_epi16(pairs(first.V), pairs(second.V))};
}

inline std::uint32_t BytesEqualTo(Bytes16 v, std::uint8_t value) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v.V, _mm_set1_epi8(static_cast<char>(value)))));
}

// Rows paired at ever wider units: after pairs of bytes, of 2, 4 and 8 bytes, each row holds one
// column.
VORLITH_PIXEL_STEP inline void Transpose16x16(std::array<Bytes16, 16>& rows) {
    std::array<Bytes16, 16> t{};
    for (std::size_t i = 0; i < 8; ++i) {
        t[2 * i].V = _mm_unpacklo_epi8(rows[2 * i].V, rows[2 * i + 1].V);
        t[2 * i + 1].V = _mm_unpackhi_epi8(rows[2 * i].V, rows[2 * i + 1].V);
    }
    std::array<Bytes16, 16> u{};
    for (std::size_t i = 0; i < 4; ++i) {
        u[4 * i].V = _mm_unpacklo_epi16(t[4 * i].V, t[4 * i + 2].V);
        u[4 * i + 1].V = _mm_unpackhi_epi16(t[4 * i].V, t[4 * i + 2].V);
        u[4 * i + 2].V = _mm_unpacklo_epi16(t[4 * i + 1].V, t[4 * i + 3].V);
        u[4 * i + 3].V = _mm_unpackhi_epi16(t[4 * i + 1].V, t[4 * i + 3].V);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        for (std::size_t m = 0; m < 4; ++m) {
            t[8 * i + 2 * m].V = _mm_unpacklo_epi32(u[8 * i + m].V, u[8 * i + 4 + m].V);
            t[8 * i + 2 * m + 1].V = _mm_unpackhi_epi32(u[8 * i + m].V, u[8 * i + 4 + m].V);
        }
    }
    for (std::size_t q = 0; q < 8; ++q) {
        rows[2 * q].V = _mm_unpacklo_epi64(t[q].V, t[8 + q].V);
        rows[2 * q + 1].V = _mm_unpackhi_epi64(t[q].V, t[8 + q].V);
    }
}

}  // namespace sse16
namespace blocks16 = sse16;
#else
namespace blocks16 = plain16;
#endif

}  // namespace vorlith
