#pragma once

#include <cstdint>
#include <vector>

#include "font/FontModel.h"
#include "text/CodePage.h"

namespace vorlith {

// What to take from another Vorlith font: the codes named (of the font's own code page), or
// every empty code that its code page maps to a printable character; a code that has a glyph
// is taken only with Replace.
struct FontFillRequest {
    std::vector<int> Codes;
    bool Replace = false;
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
// character, so by code where both fonts are for one code page. MaxHeight follows the tallest
// glyph, as after any edit.
FontFillResult FillFromFont(FontModel& font, const CodePage& page, const FontModel& source, const CodePage& sourcePage,
                            const FontFillRequest& request);

}  // namespace vorlith
