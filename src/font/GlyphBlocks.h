#pragma once

#include <cstddef>

namespace vorlith {

// A font's glyphs come and go 256 at a time, each a block of under a kilobyte: far more of one
// size than the C library keeps at hand, so that every glyph of a conversion would be taken from
// its heap's lists and put back into them one by one. Blocks of up to `MostKeptBytes` given back
// are kept here instead, by size, on the thread that gave them, for the next font's glyphs.
// Blocks are aligned as operator new aligns them; any thread may give back a block that another
// took.
inline constexpr std::size_t MostKeptBytes = 1024;

void* TakeGlyphBlock(std::size_t bytes);
void GiveGlyphBlock(void* block, std::size_t bytes) noexcept;

}  // namespace vorlith
