// Whatever a reader accepts, its writer writes and the reader reads back as the same model.
// The first byte picks the format; a sheet's pixels may be given in part (SheetInput.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "SheetInput.h"
#include "font/AafFile.h"
#include "sheet/SheetReader.h"
#include "sheet/SheetWriter.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool SameGlyphs(const vorlith::FontModel& a, const vorlith::FontModel& b) {
    for (int c = 0; c < vorlith::CharCount; ++c) {
        if (a.Headers[c].Width != b.Headers[c].Width || a.Headers[c].Height != b.Headers[c].Height ||
            a.Headers[c].Glyph != b.Headers[c].Glyph) {
            return false;
        }
    }
    return true;
}

// The sheet that the converter writes straight from the glyphs is the picture's, byte for byte,
// and is written exactly when the font fits a sheet; by either form of the cell loops.
void SameSheetBothWays(const vorlith::FontModel& font, const vorlith::LevelRamp& ramp) {
    const std::optional<vorlith::SheetFileBytes> written = vorlith::EncodeSheet(font, ramp);
    Require(written.has_value() == vorlith::CheckFitsSheet(font).Ok());
    const std::optional<vorlith::SheetFileBytes> half = vorlith::EncodeSheet(font, ramp, vorlith::RowForm::Half);
    Require(half.has_value() == written.has_value() && (!half || std::ranges::equal(*half, *written)));
    if (written) {
        static vorlith::SheetImage picture;
        vorlith::DrawSheet(font, ramp, picture);
        Require(std::ranges::equal(*written, vorlith::EncodeSheet(picture)));
    }
}

void AafRoundTrip(std::span<const std::uint8_t> bytes) {
    vorlith::FontModel first;
    if (!vorlith::ReadAaf(bytes, first).Ok()) {
        return;
    }
    vorlith::LevelRamp ramp;
    vorlith::MakeLevelColors(ramp);
    SameSheetBothWays(first, ramp);
    vorlith::FontModel second;
    Require(vorlith::ReadAaf(vorlith::WriteAaf(first), second).Ok());
    Require(SameGlyphs(first, second));
    Require(first.MaxHeight == second.MaxHeight && first.HorzGap == second.HorzGap && first.VertGap == second.VertGap &&
            first.SpaceWidth == second.SpaceWidth);
}

void SheetRoundTrip(std::span<const std::uint8_t> bytes) {
    vorlith::FontModel first;
    vorlith::LevelRamp ramp;
    // Kept from input to input, as the converter keeps its buffers.
    static vorlith::ResavedBuffers buffers;
    vorlith::SheetReadOptions options;
    options.Buffers = &buffers;
    if (!vorlith::ReadSheet(vorlith::fuzz::WholeSheet(bytes), first, ramp, options).Ok()) {
        return;
    }
    // A glyph taken from a sheet always fits one again.
    Require(vorlith::CheckFitsSheet(first).Ok());
    SameSheetBothWays(first, ramp);
    const std::optional<vorlith::SheetFileBytes> written = vorlith::EncodeSheet(first, ramp);
    vorlith::FontModel second;
    vorlith::LevelRamp rampBack;
    Require(written && vorlith::ReadSheet(*written, second, rampBack, options).Ok());
    Require(SameGlyphs(first, second));
    vorlith::FontModel third;
    vorlith::SheetReadOptions halfRows = options;
    halfRows.Rows = vorlith::RowForm::Half;
    Require(vorlith::ReadSheet(*written, third, rampBack, halfRows).Ok() && SameGlyphs(first, third));
    Require(first.MaxHeight == second.MaxHeight && first.HorzGap == second.HorzGap && first.VertGap == second.VertGap &&
            first.SpaceWidth == second.SpaceWidth);
    Require(ramp.LevelColors == rampBack.LevelColors);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    if (data[0] & 1) {
        SheetRoundTrip(rest);
    } else {
        AafRoundTrip(rest);
    }
    return 0;
}
