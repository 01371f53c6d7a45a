#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "font/FontModel.h"
#include "sheet/LevelRamp.h"
#include "text/CodePage.h"
#include "ui/Converter.h"

namespace vorlith {

// What to take from another Vorlith font: the codes named (of the font's own code page), or
// every empty code that its code page maps to a printable character; a code that has a glyph
// is taken only with Replace.
struct FontFillRequest {
    std::vector<int> Codes;
    bool Replace = false;
    // Each code takes the other font's glyph of the same code, whatever its character.
    bool ByCode = false;
};

struct TakenGlyph {
    std::uint8_t Code = 0;
    // The code of the same character in the other font.
    std::uint8_t From = 0;
};

struct FontFillResult {
    std::vector<TakenGlyph> Taken;
    // Named codes left as they were: they have a glyph, and Replace was not given.
    std::vector<std::uint8_t> Kept;
    // Codes whose character the other font's code page lacks, or whose glyph there is empty.
    std::vector<std::uint8_t> NotInSource;
    std::uint16_t MaxHeightBefore = 0;
    std::uint16_t MaxHeightAfter = 0;
};

// Copies glyphs of `source` (made for `sourcePage`) into `font` (for `page`), each by its
// character, so by code where both fonts are for one code page, or by code where ByCode is
// asked. MaxHeight follows the tallest glyph, as after any edit.
FontFillResult FillFromFont(FontModel& font, const CodePage& page, const FontModel& source, const CodePage& sourcePage,
                            const FontFillRequest& request);

// Reads another font or sheet to take glyphs from, as an input is read: a font by its
// extension, else a sheet, in the colours of `ramp` (the start-up ramp when none is given). A
// refusal is reported through the converter's notices; false then.
bool ReadFontSource(Converter& source, const std::string& path, const std::optional<LevelRamp>& ramp = std::nullopt);

// "code 193 (0xC1) LATIN CAPITAL LETTER A WITH ACUTE", or only the code where the page has no
// character for it.
std::string FillCodeName(const CodePage& page, std::uint8_t code);
// What a fill took and kept, a line each: "Took 2 codes from OTHER:" and then each code.
std::string FontFillListing(const FontFillResult& result, const CodePage& page, const CodePage& sourcePage,
                            const std::string& sourceName);

}  // namespace vorlith
