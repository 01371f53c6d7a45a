#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "font/FontModel.h"
#include "font/Outcome.h"
#include "sheet/LevelRamp.h"
#include "sheet/ResavedSheet.h"
#include "sheet/SheetFormat.h"

namespace vorlith {

// The longest file that can be a sheet in any form the reader takes: a 32-bit picture of
// 640 x 480 behind the largest info header (124 bytes) with colour masks and a full palette,
// plus a margin for what some programs add (a colour profile, padding). A longer file is
// refused by its length, unread.
inline constexpr std::uint64_t MaxSheetFileBytes =
    14 + 124 + 16 + 256 * 4 + std::uint64_t{640} * 480 * 4 + std::uint64_t{64} * 1024;

// The detail line for a file refused by its length.
std::string SheetTooLargeDetail(std::uint64_t fileLength);

// Reads a BMP file image as a glyph sheet, in the reader's order of effects:
// MaxHeight := 0; level colours from the palette; metrics from the MetricsEntry; header test
// (InvalidSheet: Headers untouched); then each cell in turn, read from the file's rows
// (MissingFrame at the first cell without a frame: the codes below it are already replaced).
// The palette is taken right after the info header, at 14 + biSize. A file too short for its
// headers or pixels is InvalidSheet. The caller recomputes the ramp after a refusal.
//
// A file that fails the header test is read as a sheet saved again by another program where
// it can be (see ResavedSheet.h): Done with a Note that says how, MetricsLost where the file
// kept no metrics. Every refusal carries a Detail line for the user.
Outcome ReadSheet(std::span<const std::uint8_t> bytes, FontModel& font, LevelRamp& ramp,
                  const SheetReadOptions& options = {});

// The five fields of a BMP file header at the start of `bytes`, which holds at least 14 bytes.
TBmpFileHeader ReadBmpFileHeader(std::span<const std::uint8_t> bytes);

// How the pixels given to ReadCells lie.
enum class SheetRows {
    // As in the sheet file: the bottom row first, 320 bytes a row, two pixels a byte, the high
    // four bits the left one.
    FilePacked,
    // One palette index a byte, 640 a row, the top row first.
    IndicesFromTop,
};

// Measures each cell of the whole picture `pixels` in code order and rebuilds the glyphs and
// MaxHeight from it; MissingFrame at the first cell without a frame, the codes below it already
// replaced.
Outcome ReadCells(std::span<const std::uint8_t> pixels, SheetRows layout, FontModel& font,
                  RowForm form = BestRowForm());

}  // namespace vorlith
