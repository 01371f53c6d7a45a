#pragma once

// What the TrueType tests share: DejaVu Sans (Debian's fonts-dejavu-core; under Wine by its Z:
// path, VORLITH_DEJAVU_SANS), the sample font and code pages.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "font/AafFile.h"
#include "platform/FileIo.h"
#include "support/SampleFontFile.h"
#include "text/CodePage.h"
#include "text/truetype/TrueTypeFace.h"

namespace vorlith::test {

inline const std::filesystem::path DejaVuSans = VORLITH_DEJAVU_SANS;

inline std::vector<std::uint8_t> DejaVuBytes() {
    ReadResult file = ReadWholeFile(DejaVuSans);
    EXPECT_TRUE(file.Ok) << file.Reason << " (Debian's fonts-dejavu-core)";
    return std::move(file.Bytes);
}

// With the rasteriser that TrueTypeFace::Open stands for in this test program.
inline std::unique_ptr<TrueTypeFace> OpenDejaVu() {
    TrueTypeFace::Opened opened = TrueTypeFace::Open(DejaVuBytes());
    EXPECT_NE(opened.Face, nullptr) << opened.Reason;
    return std::move(opened.Face);
}

inline FontModel SampleFontFromFile() {
    const std::filesystem::path path = SampleFontFile();
    FontModel font;
    const ReadResult file = ReadWholeFile(path);
    EXPECT_TRUE(file.Ok) << file.Reason;
    EXPECT_TRUE(ReadAaf(file.Bytes, font).Ok());
    return font;
}

inline CodePage Page(const char* name) { return *LoadCodePage(*FindCodePage(name)).Page; }

}  // namespace vorlith::test
