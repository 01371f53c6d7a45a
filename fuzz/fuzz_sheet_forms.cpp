// The sheet reader, fed whole 640 x 480 files that the harness writes from a few bytes: the
// sheet the writer makes of a small font, a few patches painted over it (rectangles, cell
// frames drawn or wiped, stray pixels), saved in any form (BmpForge.h) and perhaps damaged.
// Besides the checks of the raw-bytes target: a sheet that is read is one the writer can write
// again, and a sheet saved in a form that keeps its colours exactly, unpatched and undamaged,
// reads back as the writer's own file of it does.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "BmpForge.h"
#include "SeedFont.h"
#include "sheet/SheetReader.h"
#include "sheet/SheetWriter.h"

namespace {

using vorlith::SheetHeight;
using vorlith::SheetWidth;

// Names the check that failed, so that a finding says which property it broke.
#define Require(condition) \
    ((condition) ? void() : (std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #condition), std::abort()))

struct Base {
    vorlith::FontModel Font;  // as read from the writer's own file
    vorlith::LevelRamp Ramp;
    std::vector<std::uint8_t> Indices;  // row by row from the top
    std::vector<vorlith::TColor> Palette;
    std::array<vorlith::TColor, 256> Colours{};
};

const Base& TheBase() {
    static const Base base = [] {
        Base b;
        b.Font = vorlith::fuzz::SeedFont();
        b.Ramp.LowColor = 0x102030;
        b.Ramp.HighColor = 0xF0E0D0;
        vorlith::MakeLevelColors(b.Ramp);
        vorlith::SheetImage image;
        vorlith::DrawSheet(b.Font, b.Ramp, image);
        // A glyph with one side 0 comes back 0 x 0, as a sheet cannot show the other side.
        vorlith::LevelRamp ramp;
        Require(vorlith::ReadSheet(vorlith::EncodeSheet(image), b.Font, ramp).Ok());
        b.Indices.resize(std::size_t{SheetWidth} * SheetHeight);
        for (int y = 0; y < SheetHeight; ++y) {
            for (int x = 0; x < SheetWidth; ++x) b.Indices[std::size_t(y) * SheetWidth + x] = image.At(x, y);
        }
        for (const vorlith::PaletteEntry& entry : image.SheetPalette) {
            b.Palette.push_back(vorlith::MakeColor(entry[2], entry[1], entry[0]));
        }
        // Indices past the sheet's twelve stand for colours of no sheet.
        for (std::size_t i = 0; i < b.Colours.size(); ++i) {
            b.Colours[i] = i < b.Palette.size() ? b.Palette[i]
                                                : vorlith::MakeColor(unsigned(i), 255 - unsigned(i), unsigned(i) * 7);
        }
        return b;
    }();
    return base;
}

// Fills what of the rectangle lies in the picture.
VORLITH_FORGE_UNCHECKED void Fill(std::vector<std::uint8_t>& indices, int left, int top, int width, int height,
                                  std::uint8_t value) {
    for (int y = std::max(top, 0); y < top + height && y < SheetHeight; ++y) {
        for (int x = std::max(left, 0); x < left + width && x < SheetWidth; ++x) {
            indices[std::size_t(y) * SheetWidth + x] = value;
        }
    }
}

// Paints up to six patches; false when none was painted.
bool Patch(FuzzedDataProvider& in, std::vector<std::uint8_t>& indices) {
    const int count = in.ConsumeIntegralInRange(0, 6);
    for (int n = 0; n < count; ++n) {
        const std::uint8_t kind = in.ConsumeIntegral<std::uint8_t>();
        const int code = in.ConsumeIntegral<std::uint8_t>();
        const int cellLeft = vorlith::CellSize * (code % vorlith::CellsPerRow);
        const int cellTop = vorlith::CellSize * (code / vorlith::CellsPerRow);
        switch (kind % 4) {
            case 0: {  // a rectangle of one index anywhere
                const int left = in.ConsumeIntegralInRange(0, SheetWidth - 1);
                const int top = in.ConsumeIntegralInRange(0, SheetHeight - 1);
                const int width = in.ConsumeIntegralInRange(1, 40);
                const int height = in.ConsumeIntegralInRange(1, 40);
                Fill(indices, left, top, width, height, in.ConsumeIntegral<std::uint8_t>());
                break;
            }
            case 1: {  // a cell drawn anew: its frame for a glyph of any size, the glyph one level
                const int width = in.ConsumeIntegralInRange(0, vorlith::MaxGlyphSide);
                const int height = in.ConsumeIntegralInRange(0, vorlith::MaxGlyphSide);
                const auto level = static_cast<std::uint8_t>(in.ConsumeIntegralInRange(0, 11));
                const int left = cellLeft + vorlith::CellSize - 2 - width;
                const int top = cellTop + vorlith::CellSize - 2 - height;
                Fill(indices, cellLeft, cellTop, vorlith::CellSize, vorlith::CellSize, 0);
                Fill(indices, left, top, width + 2, height + 2, vorlith::FrameIndex);
                Fill(indices, left + 1, top + 1, width, height, level);
                break;
            }
            case 2: {  // the frame's bottom row or right column wiped
                const int at = in.ConsumeIntegralInRange(0, vorlith::CellSize - 1);
                if (kind & 4) {
                    Fill(indices, cellLeft + at, cellTop + vorlith::CellSize - 1, vorlith::CellSize - at, 1, 0);
                } else {
                    Fill(indices, cellLeft + vorlith::CellSize - 1, cellTop + at, 1, vorlith::CellSize - at, 0);
                }
                break;
            }
            default: {  // stray pixels in one cell
                const std::uint8_t value = in.ConsumeIntegral<std::uint8_t>();
                for (int k = (kind >> 2) & 15; k >= 0; --k) {
                    const int x = cellLeft + in.ConsumeIntegralInRange(0, vorlith::CellSize - 1);
                    const int y = cellTop + in.ConsumeIntegralInRange(0, vorlith::CellSize - 1);
                    if (y < SheetHeight) indices[std::size_t(y) * SheetWidth + x] = value;
                }
                break;
            }
        }
    }
    return count > 0;
}

// The forms whose colours come through exactly: a palette of four or eight bits whose sheet
// entries are unchanged and all read, or 24 and 32 bits with channels of eight bits or more.
bool KeepsColours(const vorlith::forge::Form& form, const Base& base) {
    // A file of a sheet's header fields (4 bits, 12 colours) is read as a sheet is written,
    // whatever its compression says; compressed, its bytes are not the picture's.
    if (form.BitCount == 4 && form.ClrUsed == vorlith::PaletteEntries && form.Compression != vorlith::BiRgb) {
        return false;
    }
    if (form.BitCount == 4 || form.BitCount == 8) {
        if (form.Palette.size() < base.Palette.size() || (form.ClrUsed != 0 && form.ClrUsed < base.Palette.size())) {
            return false;
        }
        return std::equal(base.Palette.begin(), base.Palette.end(), form.Palette.begin());
    }
    if (form.BitCount < 24 || !form.MasksFit()) return false;
    const auto masks = form.PixelMasks();
    return std::all_of(masks.begin(), masks.end(), [](std::uint32_t mask) { return std::popcount(mask) >= 8; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Base& base = TheBase();
    FuzzedDataProvider in(data, size);
    static vorlith::ResavedBuffers buffers;
    vorlith::SheetReadOptions options;
    options.Buffers = &buffers;
    options.Nearest = in.ConsumeBool();
    const vorlith::forge::Form form = vorlith::forge::ChooseForm(in, base.Palette);
    static std::vector<std::uint8_t> indices;
    indices = base.Indices;
    const bool patched = Patch(in, indices);
    const vorlith::forge::Damage damage = vorlith::forge::ChooseDamage(in);
    static std::vector<std::uint8_t> file;
    const std::span<const std::uint8_t> bytes =
        vorlith::forge::Write(form, damage, SheetWidth, SheetHeight, indices.data(), base.Colours, file);

    vorlith::FontModel font;
    vorlith::LevelRamp ramp;
    ramp.LowColor = base.Ramp.LowColor;
    ramp.HighColor = base.Ramp.HighColor;
    const vorlith::Outcome outcome = vorlith::ReadSheet(bytes, font, ramp, options);
    for (const vorlith::TSHeader& header : font.Headers) {
        const bool empty = header.Width == 0 && header.Height == 0;
        const bool fits = header.Width >= 1 && header.Height >= 1 && header.Width <= vorlith::MaxGlyphSide &&
                          header.Height <= vorlith::MaxGlyphSide;
        Require((empty || fits) && header.Glyph.Width() == header.Width && header.Glyph.Height() == header.Height);
    }
    if (!outcome.Ok()) return 0;
    Require(vorlith::CheckFitsSheet(font).Ok());
    if (!patched && damage.Pristine() && !options.Nearest && KeepsColours(form, base)) {
        for (int c = 0; c < vorlith::CharCount; ++c) Require(font.Headers[c] == base.Font.Headers[c]);
        Require(font.MaxHeight == base.Font.MaxHeight);
        Require(ramp.LevelColors == base.Ramp.LevelColors);
    }
    return 0;
}
