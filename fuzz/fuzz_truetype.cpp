// TrueType fonts for --fill-from: the fuzzer's bytes, less the last few, are the font file; the
// last choose a pixel size, a style and two characters, each drawn plain or styled. Opened with stb_truetype, which
// reads whatever its table checks let through (the Windows build's rasteriser), and with FreeType where the build has
// it. Checked: a face that opens renders each character into a bitmap whose coverage is its width times its height, or
// into nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "text/truetype/StbTrueTypeFace.h"
#ifdef VORLITH_FUZZ_FREETYPE
#include "text/truetype/FreeTypeFace.h"
#endif

namespace {

// Names the check that failed, so that a finding says which property it broke.
#define Require(condition) \
    ((condition) ? void() : (std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #condition), std::abort()))

struct Job {
    int PixelSize = 12;
    vorlith::GlyphStyle Style;
    char32_t Chars[2] = {};
    bool Styled[2] = {};
};

void Render(vorlith::TrueTypeFace& face, const Job& job) {
    (void)face.Name();
    for (int k = 0; k < 2; ++k) {
        const char32_t c = job.Chars[k];
        (void)face.HasChar(c);
        const bool styled = job.Styled[k];
        const std::optional<vorlith::InkBitmap> ink =
            styled ? face.RenderStyled(c, job.PixelSize, job.Style) : face.Render(c, job.PixelSize);
        if (!ink) continue;
        Require(ink->Width >= 0 && ink->Height >= 0);
        Require(ink->Coverage.size() == static_cast<std::size_t>(ink->Width) * static_cast<std::size_t>(ink->Height));
        Require(!styled || job.Style.IsValid());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    Job job;
    job.PixelSize = in.ConsumeIntegralInRange(-2, 40);
    // Mostly valid styles, now and then one past the limits, which is refused.
    job.Style.VerticalScale = in.ConsumeIntegralInRange(-1, 90) / 20.0;
    job.Style.Embolden = in.ConsumeIntegralInRange(-1, 34) / 4.0;
    // Characters of Latin, Greek, Cyrillic and beyond, and now and then any value.
    for (int k = 0; k < 2; ++k) {
        const std::uint16_t pick = in.ConsumeIntegral<std::uint16_t>();
        job.Chars[k] = pick < 0xF000 ? char32_t{pick} % 0x500 : char32_t{pick} * 0x111;
        job.Styled[k] = in.ConsumeBool();
    }
    const std::vector<std::uint8_t> font = in.ConsumeRemainingBytes<std::uint8_t>();

    vorlith::TrueTypeFace::Opened stb = vorlith::StbTrueTypeFace::Open(font);
    Require(stb.Face || !stb.Reason.empty());
    if (stb.Face) Render(*stb.Face, job);
#ifdef VORLITH_FUZZ_FREETYPE
    vorlith::TrueTypeFace::Opened freetype = vorlith::FreeTypeFace::Open(font);
    Require(freetype.Face || !freetype.Reason.empty());
    if (freetype.Face) Render(*freetype.Face, job);
#endif
    return 0;
}
