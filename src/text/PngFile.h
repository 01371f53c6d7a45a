#pragma once

#include <cstdint>
#include <vector>

#include "text/Preview.h"

namespace vorlith {

// The PNG file image of `image` (8-bit RGB, no interlace), made by stb_image_write.
// Empty when the encoder failed.
std::vector<std::uint8_t> EncodePng(const RgbImage& image);

}  // namespace vorlith
