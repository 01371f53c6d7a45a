#pragma once

// A cell row's 32 pixels as one AVX2 register, for the whole-row form of the sheet's cell loops:
// packed two a byte as the sheet's file holds them, and spread again. Each runs only where
// HasWholeRows().

#include "sheet/RowForm.h"

#if VORLITH_WHOLE_ROWS
#include <immintrin.h>

#include <cstdint>

namespace vorlith {

// Byte i: the low four bits of pixel 2i above those of pixel 2i + 1.
VORLITH_WHOLE_ROW_STEP inline __m128i PackPairs32(__m256i pixels) {
    // Each 16-bit lane holds a pair, the even pixel low.
    const __m256i pairs = _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(pixels, 4), _mm256_set1_epi16(0x00F0)),
                                          _mm256_and_si256(_mm256_srli_epi16(pixels, 8), _mm256_set1_epi16(0x000F)));
    // The pack works within each 128-bit half: the halves' bytes land in quarters 0 and 2.
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(pairs, pairs), 0x08));
}

// The 32 pixels of the 16 bytes at `at`, the high four bits of each byte first.
VORLITH_WHOLE_ROW_STEP inline __m256i UnpackPairs32(const std::uint8_t* at) {
    const __m256i bytes = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
    return _mm256_or_si256(_mm256_srli_epi16(bytes, 4),
                           _mm256_slli_epi16(_mm256_and_si256(bytes, _mm256_set1_epi16(0x0F)), 8));
}

}  // namespace vorlith
#endif
