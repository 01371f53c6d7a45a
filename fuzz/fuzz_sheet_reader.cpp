#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "SheetInput.h"
#include "sheet/SheetReader.h"

// A glyph taken from a sheet is 0 x 0 or from 1 x 1 to 30 x 30, its rows its Width long,
// also when the reader stopped at a cell without a frame. Every other input is read taking
// stray colours as the nearest, so that both ways of reading by colour are fuzzed. The input's
// pixels may be given in part, and are repeated to the file's length (SheetInput.h).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vorlith::FontModel font;
    vorlith::LevelRamp ramp;
    static vorlith::ResavedBuffers buffers;  // kept from input to input, as the converter keeps them
    vorlith::SheetReadOptions options;
    options.Buffers = &buffers;
    options.Nearest = size % 2 == 1;
    vorlith::ReadSheet(vorlith::fuzz::WholeSheet(std::span<const std::uint8_t>(data, size)), font, ramp, options);
    for (const vorlith::TSHeader& header : font.Headers) {
        const bool empty = header.Width == 0 && header.Height == 0;
        const bool fits = header.Width >= 1 && header.Height >= 1 && header.Width <= vorlith::MaxGlyphSide &&
                          header.Height <= vorlith::MaxGlyphSide;
        if ((!empty && !fits) || header.Glyph.Width() != header.Width || header.Glyph.Height() != header.Height) {
            std::abort();
        }
    }
    return 0;
}
