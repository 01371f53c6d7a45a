#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "font/FontModel.h"
#include "font/Outcome.h"
#include "sheet/LevelRamp.h"
#include "sheet/RowForm.h"
#include "sheet/SheetFormat.h"

namespace vorlith {

// DoesNotFit for the first character wider or higher than 30, with a level above 15, or with
// level 10 (the frames' index, which the reader would take for a piece of a frame), with Detail
// such as "Character 65 is 31 x 12; a cell holds 30 x 30."; Done otherwise.
Outcome CheckFitsSheet(const FontModel& font);
// The same for one character's size alone, as a font's descriptors tell it before its pixels.
Outcome CheckGlyphSizeFits(int code, std::uint16_t width, std::uint16_t height);

// What of a font that fits a sheet does not come back from it, for a note: a glyph with one side
// 0 and the other not (it comes back 0 x 0), a metric above 255 (its low 8 bits come back), a
// Max. Height other than the tallest glyph's (the reader takes that). Empty when all comes back.
std::string SheetLosses(const FontModel& font);

// Builds the palette from the ramp and the metrics, clears the sheet, draws every frame and glyph.
// Expects a font that CheckFitsSheet accepted.
void DrawSheet(const FontModel& font, const LevelRamp& ramp, SheetImage& image);

// The 153702-byte BMP file image of `image`.
std::vector<std::uint8_t> EncodeSheet(const SheetImage& image);

// A sheet file's bytes as the font's encoder makes them: it writes every byte, so none is
// cleared first.
using SheetFileBytes = std::vector<std::uint8_t, LeftUnset<std::uint8_t>>;

// The file image of the sheet that DrawSheet and EncodeSheet make of `font`, byte for byte, made
// straight from the glyphs without the picture; nothing where a glyph is larger than a cell or
// holds a level above 15 or the frames' index (CheckFitsSheet words which). Either form of the
// cell loops gives the same bytes.
std::optional<SheetFileBytes> EncodeSheet(const FontModel& font, const LevelRamp& ramp, RowForm form = BestRowForm());

// Writes a BMP file header's five fields, little-endian, 14 bytes.
void WriteBmpFileHeader(std::vector<std::uint8_t>& out, TBmpFileHeader header);

}  // namespace vorlith
