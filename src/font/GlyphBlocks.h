#pragma once

#include <cstddef>
// Any header of the C library tells whether it is glibc.
#include <cstdlib>

namespace vorlith {

// A font's glyphs come and go 256 at a time, each a block of under a kilobyte: far more of one
// size than glibc keeps at hand (seven), so that every glyph of a conversion would be taken from
// its heap's lists and put back into them one by one. With glibc, blocks of up to `MostKeptBytes`
// given back are kept here instead, by size, on the thread that gave them, for the next font's
// glyphs. Elsewhere they go to the heap as they come (the Windows heap keeps blocks of a size at
// hand itself, and MinGW's threads end their thread-local objects after freeing them).
// Blocks are aligned as operator new aligns them; any thread may give back a block that another
// took.
inline constexpr std::size_t MostKeptBytes = 1024;
#if defined(__GLIBC__)
inline constexpr bool KeepsGlyphBlocks = true;
#else
inline constexpr bool KeepsGlyphBlocks = false;
#endif

void* TakeGlyphBlock(std::size_t bytes);
void GiveGlyphBlock(void* block, std::size_t bytes) noexcept;

}  // namespace vorlith
