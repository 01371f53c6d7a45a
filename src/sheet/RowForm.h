#pragma once

// How the sheet's cells are written and read: half a cell row, 16 pixels, at a time, as every
// processor can, or a whole row of 32 at a time with the AVX2 instructions that most x86-64
// processors since 2013 have. Both forms make and read the same bytes; the whole-row one costs
// less, and is taken wherever the processor runs it.

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define VORLITH_WHOLE_ROWS 1
// Marks a function that uses the AVX2 instructions; it runs only where HasWholeRows().
#define VORLITH_WHOLE_ROW_STEP __attribute__((target("avx2")))
// The same for the loop over a cell or a sheet that the half-row code calls, kept out of its
// callers' analysis: GCC 12 takes the addresses that its loop optimiser makes of such a loop's
// stores for a null pointer's, finds that the loop stores nothing, and drops the calls to it.
#if defined(__clang__)
#define VORLITH_WHOLE_ROW_LOOP __attribute__((target("avx2"), noinline))
#else
#define VORLITH_WHOLE_ROW_LOOP __attribute__((target("avx2"), noipa))
#endif
#else
#define VORLITH_WHOLE_ROWS 0
#endif

namespace vorlith {

enum class RowForm {
    Half,   // 16 pixels at a time: SSE2 on x86-64, byte by byte elsewhere
    Whole,  // 32 pixels at a time: AVX2
};

// Whether this processor runs the whole-row form.
bool HasWholeRows();

// The whole-row form where the processor runs it, the half-row form elsewhere.
inline RowForm BestRowForm() { return HasWholeRows() ? RowForm::Whole : RowForm::Half; }

// Whether the loops run a whole row at a time for `form`: asked for, and run by the processor.
inline bool RunsWholeRows(RowForm form) { return form == RowForm::Whole && HasWholeRows(); }

}  // namespace vorlith
