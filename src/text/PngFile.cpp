/*
 * Encodes an RGB image as PNG in memory: stb_image_write passes its output to a callback that
 * appends it to a byte vector.
 */
#include "text/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace vorlith {

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const RgbImage& image) {
    std::vector<std::uint8_t> out;
    if (image.Width <= 0 || image.Height <= 0) {
        return out;
    }
    // Rows are packed without padding, hence a stride of three bytes a pixel; whatever a failed
    // call had written is dropped.
    if (stbi_write_png_to_func(AppendBytes, &out, image.Width, image.Height, 3, image.Pixels.data(), image.Width * 3) ==
        0) {
        out.clear();
    }
    return out;
}

}  // namespace vorlith
