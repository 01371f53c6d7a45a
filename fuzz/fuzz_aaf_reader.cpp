/*
 * Feeds raw bytes to the AAF reader and aborts if an accepted font's glyph dimensions disagree
 * with its headers.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "font/AafFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vorlith::FontModel font;
    // Rejected input is a normal outcome; only accepted fonts are checked.
    if (!vorlith::ReadAaf(std::span<const std::uint8_t>(data, size), font).Ok()) {
        return 0;
    }
    for (const vorlith::TSHeader& header : font.Headers) {
        // Width is widened first, so the product is computed in size_t.
        if (header.Glyph.Width() != header.Width || header.Glyph.Height() != header.Height ||
            header.Glyph.Levels().size() != std::size_t{header.Width} * header.Height) {
            std::abort();
        }
    }
    return 0;
}
