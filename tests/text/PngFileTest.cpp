/*
 * Round-trips pictures through EncodePng and stb_image, which the two macros compile into this
 * translation unit with only its PNG reader. Gradient gives red, green and blue different
 * patterns, so swapped channels, rows or columns show up as different bytes.
 */
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <memory>

#include "text/PngFile.h"

namespace vorlith {
namespace {

// Pixels are appended row by row, three bytes each: at x 5, y 3 they are 5, 3 and 5 ^ 3 = 6.
RgbImage Gradient(int width, int height) {
    RgbImage image;
    image.Width = width;
    image.Height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.Pixels.insert(image.Pixels.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                                     static_cast<std::uint8_t>(x ^ y)});
        }
    }
    return image;
}

// Decoded by another reader, the picture comes back pixel for pixel.
TEST(PngFile, DecodesBackToThePixelsItWasMadeOf) {
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{256, 40}}) {
        const RgbImage image = Gradient(width, height);
        const std::vector<std::uint8_t> png = EncodePng(image);
        ASSERT_GT(png.size(), 8u);
        EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
                  (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
        int w = 0;
        int h = 0;
        int channels = 0;
        const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
            stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 3), stbi_image_free);
        ASSERT_NE(pixels, nullptr);
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, height);
        // This is the count stored in the file itself, not the 3 asked for in the call, so it
        // shows that the PNG is plain RGB.
        EXPECT_EQ(channels, 3);
        EXPECT_TRUE(std::equal(image.Pixels.begin(), image.Pixels.end(), pixels.get()));
    }
}

TEST(PngFile, NoPictureGivesNoFile) { EXPECT_TRUE(EncodePng(RgbImage{}).empty()); }

}  // namespace
}  // namespace vorlith
