#pragma once

// Marks a function that runs once over every pixel of a picture and branches on nothing the
// file holds but through table lookups. Under the fuzzer such a loop would report its own
// counter's comparison for each pixel, hundreds of thousands a sheet, which tells the search
// nothing and costs most of its time; it is left out of the fuzzer's coverage. The sanitizers
// still check every access. Kept out of line, so that it is not instrumented where it would be
// inlined.
// VORLITH_PIXEL_STEP marks a small helper of such loops (a block's transpose, a table's probe)
// that may be inlined but, where it is not, is left out in the same way. VORLITH_PIXEL_INLINE
// marks one that is always inlined, for a helper of a few instructions on values that must stay
// in registers: the sanitizers' builds otherwise often call it, its arguments in memory.
#if defined(__clang__)
#define VORLITH_PIXEL_LOOP __attribute__((no_sanitize("coverage"), noinline))
#define VORLITH_PIXEL_STEP __attribute__((no_sanitize("coverage")))
#define VORLITH_PIXEL_INLINE __attribute__((no_sanitize("coverage"), always_inline)) inline
#elif defined(__GNUC__)
#define VORLITH_PIXEL_LOOP
#define VORLITH_PIXEL_STEP
#define VORLITH_PIXEL_INLINE __attribute__((always_inline)) inline
#else
#define VORLITH_PIXEL_LOOP
#define VORLITH_PIXEL_STEP
#define VORLITH_PIXEL_INLINE inline
#endif
