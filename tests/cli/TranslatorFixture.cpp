/*
 * Implements the shared fixture and helpers: it copies the sample font into the test's folder,
 * writes texts, reads back fonts and PNG pictures, and swaps short names for paths. The stb_image
 * implementation is compiled here, limited to PNG, so no other source linked into the same program
 * may define it again.
 */
#include "cli/TranslatorFixture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <memory>

#include "font/AafFile.h"
#include "sheet/SheetReader.h"
#include "support/SampleFontFile.h"
#include "ui/ConversionState.h"

namespace vorlith::test {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so a test may change or overwrite its
// sample without touching the source file or another test.
TranslatorTest::TranslatorTest() {
    const fs::path original = SampleFontFile();
    sample = folder.In("sample.aaf");
    WriteFile(sample, ReadFile(original));
}

std::string TranslatorTest::Text(const std::string& name, const std::string& text) const {
    WriteFile(folder.In(name), Bytes(text.begin(), text.end()));
    return folder.In(name);
}

FontModel TranslatorTest::FontAt(const std::string& path) const {
    const Bytes bytes = ReadFile(path);
    FontModel font;
    if (InputTypeOf(path) == InputType::Font) {
        // EXPECT is used because ASSERT needs a function that returns void. After a failure the
        // caller still gets a model, whatever the reader left in it.
        EXPECT_TRUE(ReadAaf(bytes, font).Ok()) << path;
    } else {
        // ReadSheet hands back a level ramp as well; the tests want only the font, so it is
        // dropped.
        LevelRamp ramp;
        EXPECT_TRUE(ReadSheet(bytes, font, ramp).Ok()) << path;
    }
    return font;
}

TColor Picture::At(int x, int y) const {
    // Three bytes a pixel, row after row: in a picture 10 wide, (2, 1) starts at (1 * 10 + 2) * 3
    // = 36. Rgb.at throws past the end of the data, but an x of 10 would quietly read the first
    // pixel of the next row, so x must stay below Width.
    const std::size_t at = (static_cast<std::size_t>(y) * Width + x) * 3;
    return MakeColor(Rgb.at(at), Rgb.at(at + 1), Rgb.at(at + 2));
}

Picture ReadPng(const std::string& path) {
    const Bytes bytes = ReadFile(path);
    Picture picture;
    int channels = 0;
    // Asking for 3 channels makes stb convert to RGB whatever the file holds; `channels` receives
    // the file's own count and is not used. The buffer belongs to stb and must go back through
    // stbi_image_free.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &picture.Width, &picture.Height, &channels,
                              3),
        stbi_image_free);
    if (!pixels) {
        // An empty Picture is returned rather than `picture`, whose size stb may already have
        // filled in.
        return {};
    }
    picture.Rgb.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(picture.Width) * picture.Height * 3);
    return picture;
}

std::string Expand(const std::string& arg, const StandIns& standIns) {
    const auto found = standIns.find(arg);
    return found == standIns.end() ? arg : found->second;
}

std::vector<std::string> Expand(const std::vector<std::string>& args, const StandIns& standIns) {
    std::vector<std::string> expanded;
    for (const std::string& arg : args) {
        expanded.push_back(Expand(arg, standIns));
    }
    return expanded;
}

}  // namespace vorlith::test
