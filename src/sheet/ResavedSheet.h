#pragma once

// A sheet that a paint program has saved again in another form. Read in two ways, never by a
// guess:
// - by index, where the file still has a palette whose first 12 entries are a sheet's (entry 10
//   white, entries 0 to 9 exactly the ramp between entries 0 and 9, no pixel past entry 11):
//   levels, frame and metrics as from a proper sheet;
// - by colour otherwise: every pixel's colour is matched against the frame's white and the ten
//   colours of a ramp (the given one, or the one the picture's colours lie on). The metrics
//   were lost with the palette.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "font/FontModel.h"
#include "font/Outcome.h"
#include "sheet/BmpPicture.h"
#include "sheet/LevelRamp.h"
#include "sheet/RowForm.h"
#include "sheet/SheetFormat.h"

namespace vorlith {

// What reading a re-saved sheet decodes into. A caller that reads many sheets keeps one from
// read to read, so that the picture's memory is taken once rather than for every sheet.
struct ResavedBuffers {
    BmpPicture Picture;
    std::vector<std::uint8_t> Matched;
};

struct SheetReadOptions {
    // Take a pixel of none of the sheet's colours as the nearest of them instead of refusing.
    bool Nearest = false;
    // Buffers to decode into; without them the read takes its own.
    ResavedBuffers* Buffers = nullptr;
    // How the cells are read; either form reads the same.
    RowForm Rows = BestRowForm();
};

// Reads `bytes` as a re-saved sheet, with the ramp's LowColor and HighColor as the colours the
// sheet was written with. On success: LevelColors, the metrics (0 where lost) and the glyphs
// as from a proper sheet, Note set. InvalidSheet (Headers untouched) or MissingFrame otherwise,
// each with a Detail.
Outcome ReadResavedSheet(std::span<const std::uint8_t> bytes, FontModel& font, LevelRamp& ramp,
                         const SheetReadOptions& options);

// "Character 65 'A'" or "Character 200".
std::string CharacterName(int code);

}  // namespace vorlith
