#pragma once

#include <cstdint>
#include <vector>

#include "font/FontModel.h"
#include "format/Outcome.h"
#include "sheet/LevelRamp.h"
#include "sheet/SheetFormat.h"

namespace vorlith {

// DoesNotFit for the first character wider or higher than 30 or with a level above 15,
// with Detail such as "Character 65 is 31 x 12; a cell holds 30 x 30."; Done otherwise.
Outcome CheckFitsSheet(const FontModel& font);

// Builds the palette from the ramp and the metrics, clears the sheet, draws every frame and glyph.
// Expects a font that CheckFitsSheet accepted.
void DrawSheet(const FontModel& font, const LevelRamp& ramp, SheetImage& image);

// The 153702-byte BMP file image of `image`.
std::vector<std::uint8_t> EncodeSheet(const SheetImage& image);

// Writes a BMP file header's five fields, little-endian, 14 bytes.
void WriteBmpFileHeader(std::vector<std::uint8_t>& out, TBmpFileHeader header);

}  // namespace vorlith
