#pragma once

// Marks a function that runs once over every pixel of a picture and branches on nothing the
// file holds but through table lookups. Under the fuzzer such a loop would report its own
// counter's comparison for each pixel, hundreds of thousands a sheet, which tells the search
// nothing and costs most of its time; it is left out of the fuzzer's coverage. The sanitizers
// still check every access. Kept out of line, so that it is not instrumented where it would be
// inlined.
// VORLITH_PIXEL_STEP marks a small helper of such loops (a block's transpose, a table's probe)
// that may be inlined but, where it is not, is left out in the same way.
#if defined(__clang__)
#define VORLITH_PIXEL_LOOP __attribute__((no_sanitize("coverage"), noinline))
#define VORLITH_PIXEL_STEP __attribute__((no_sanitize("coverage")))
#else
#define VORLITH_PIXEL_LOOP
#define VORLITH_PIXEL_STEP
#endif
