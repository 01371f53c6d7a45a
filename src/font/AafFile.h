#pragma once

// AAF, the game's font file. Big-endian throughout:
//   0    4     signature "AAFF"
//   4    2x4   MaxHeight, HorzGap, SpaceWidth, VertGap (in this order)
//   12   8x256 descriptors: Width (2), Height (2), Offset (4) into the pixel area
//   2060 ...   pixel area: for each code in turn, Height rows of Width bytes, back to back

#include <cstdint>
#include <span>
#include <vector>

#include "font/FontModel.h"
#include "format/Outcome.h"

namespace vorlith {

inline constexpr std::uint32_t AafSignature = 0x41414646;
inline constexpr std::size_t AafHeaderSize = 12;
inline constexpr std::size_t AafDescriptorsEnd = 2060;

// Reads a whole AAF file image into `font`. On any outcome but Done the model is untouched.
// The sizes are checked against the input's length before anything is allocated.
Outcome ReadAaf(std::span<const std::uint8_t> bytes, FontModel& font);

// How much of an AAF file the reader takes, told from its first bytes: `head` is the file's first
// AafDescriptorsEnd bytes (all of a shorter file) and `fileLength` its length. Done with `length`
// the signature, descriptors and the pixel bytes they announce (bytes after them are never
// needed), or the refusal that ReadAaf would give the whole file; so a file is read no further
// than its font reaches.
Outcome MeasureAaf(std::span<const std::uint8_t> head, std::uint64_t fileLength, std::uint64_t& length);

// The AAF file image of `font`, offsets being the running sums.
std::vector<std::uint8_t> WriteAaf(const FontModel& font);

}  // namespace vorlith
