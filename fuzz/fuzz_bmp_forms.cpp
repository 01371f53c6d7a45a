// The BMP decoder and the colour matching behind the sheet reader, on small pictures of every
// form the decoder takes (BmpForge.h): a picture's indices and colours from the fuzzer's bytes,
// its size 1 x 1 to 64 x 48. The same code reads a 640 x 480 sheet, at a few hundredths of the
// cost. Checked: a picture decodes to the indices or colours it was written with when the file
// is undamaged, and the matching gives every pixel an index of the sheet (or none); decoded for
// a reader of indices, it has the same colours and matches the same.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "BmpForge.h"
#include "sheet/BmpPicture.h"
#include "sheet/ColourMatch.h"
#include "sheet/SheetFormat.h"

namespace {

// Names the check that failed, so that a finding says which property it broke.
#define Require(condition) \
    ((condition) ? void() : (std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #condition), std::abort()))

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int width = in.ConsumeIntegralInRange(1, 64);
    const int height = in.ConsumeIntegralInRange(1, 48);
    const bool nearest = in.ConsumeBool();
    // The colours: a ramp of ten levels and the frame's white, as a sheet's, then any others.
    vorlith::LevelRamp ramp;
    ramp.LowColor = in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF;
    ramp.HighColor = in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF;
    vorlith::MakeLevelColors(ramp);
    std::vector<vorlith::TColor> palette(ramp.LevelColors.begin(), ramp.LevelColors.end());
    palette.push_back(0xFFFFFF);
    for (int k = in.ConsumeIntegralInRange(0, 5); k > 0; --k)
        palette.push_back(in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF);
    std::array<vorlith::TColor, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = palette[i % palette.size()];

    const vorlith::forge::Form form = vorlith::forge::ChooseForm(in, palette);
    const vorlith::forge::Damage damage = vorlith::forge::ChooseDamage(in);
    // The pixels: the rest of the bytes, each an index into the colours, repeated to fill.
    const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
    std::vector<std::uint8_t> indices = in.ConsumeRemainingBytes<std::uint8_t>();
    if (indices.empty()) indices.push_back(0);
    const std::size_t given = indices.size();
    indices.resize(pixelCount > given ? pixelCount : given);
    for (std::size_t i = given; i < pixelCount; ++i) indices[i] = indices[i % given];
    static std::vector<std::uint8_t> file;
    const std::span<const std::uint8_t> bytes =
        vorlith::forge::Write(form, damage, width, height, indices.data(), colours, file);

    const vorlith::BmpDecoding decoding = vorlith::DecodeBmp(bytes, width, height);
    // Decoded for a reader that wants indices, as the sheet reader decodes: the same outcome, and
    // each pixel of the same colour, whether it is held by index or as a colour.
    const vorlith::BmpDecoding byIndex = vorlith::DecodeBmp(bytes, width, height, vorlith::IndexedColours::Deferred);
    Require(byIndex.Ok == decoding.Ok && byIndex.Detail == decoding.Detail);
    if (!decoding.Ok) {
        Require(!decoding.Detail.empty());
        return 0;
    }
    const vorlith::BmpPicture& picture = decoding.Picture;
    const vorlith::BmpPicture& held = byIndex.Picture;
    Require((held.ByIndex()    ? held.Indices.size()
             : held.WidePlaced ? held.WideIndices.size()
                               : held.Pixels.size()) == pixelCount);
    for (std::size_t i = 0; i < pixelCount; ++i) Require(vorlith::ColourAt(held, i) == picture.Pixels[i]);
    Require(picture.Form.Width == width && picture.Form.Height == height && picture.Pixels.size() == pixelCount);
    if (picture.Indexed()) {
        Require(picture.Indices.size() == pixelCount && !picture.Palette.empty());
        for (std::size_t i = 0; i < pixelCount; ++i) {
            const std::uint8_t index = picture.Indices[i];
            Require(picture.Pixels[i] == (index < picture.Palette.size() ? picture.Palette[index] : vorlith::NoColour));
        }
    }
    if (damage.Pristine()) {
        Require(picture.Form.BitCount == form.BitCount && picture.Form.TopDown == form.TopDown &&
                picture.Form.HeaderSize == form.HeaderSize);
        const std::uint8_t mask = form.BitCount <= 8 ? static_cast<std::uint8_t>((1u << form.BitCount) - 1) : 0;
        for (std::size_t i = 0; i < pixelCount; ++i) {
            if (form.BitCount <= 8) {
                Require(picture.Indices[i] == (indices[i] & mask));
            } else if (form.MasksFit()) {
                Require(picture.Pixels[i] == vorlith::forge::StoredColour(colours[indices[i]], form.PixelMasks()));
            }
        }
    }

    const vorlith::ColourMatch match = vorlith::MatchColours(picture, ramp.LowColor, ramp.HighColor, nearest);
    const vorlith::ColourMatch heldMatch = vorlith::MatchColours(held, ramp.LowColor, ramp.HighColor, nearest);
    Require(heldMatch.Ok == match.Ok && heldMatch.Problem == match.Problem && heldMatch.Low == match.Low &&
            heldMatch.High == match.High && heldMatch.Unmatched == match.Unmatched);
    if (!match.Ok) {
        Require(!match.Problem.empty());
        return 0;
    }
    Require(match.Indices.size() == pixelCount && heldMatch.Indices == match.Indices);
    std::size_t unknown = 0;
    for (const std::uint8_t index : match.Indices) {
        Require(index <= vorlith::FrameIndex || (index == vorlith::UnknownIndex && !nearest));
        if (index == vorlith::UnknownIndex) ++unknown;
    }
    Require(nearest || unknown == match.Unmatched);
    return 0;
}
