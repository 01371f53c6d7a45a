#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ui/GlyphEditView.h"

namespace vorlith {

// The name of the private clipboard format, the same on every system, in which two copies of
// the program pass a glyph with its exact levels and size.
inline const std::string GlyphClipFormat = "application/x-vorlith-glyph";

// The private format: "VGLY", a version byte, the flags (1: a whole glyph), x and y as
// signed 16-bit little-endian numbers, width and height as bytes, then the levels row after
// row from the top.
std::vector<std::uint8_t> EncodeClipGlyph(const ClipGlyph& glyph);
// Nothing for bytes that are not that format, or a glyph larger than 255 x 255.
std::optional<ClipGlyph> DecodeClipGlyph(std::span<const std::uint8_t> bytes);

// A glyph as the grey picture a paint program takes: one byte a pixel, row after row, level 0
// white and level 9 black, the levels between as even greys.
std::vector<std::uint8_t> GreyPictureOf(const TGlyph& glyph);
// A picture's grey (0 black, 255 white) to the nearest level.
Level LevelOfGrey(int grey);

}  // namespace vorlith
