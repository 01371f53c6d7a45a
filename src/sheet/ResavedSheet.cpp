#include "sheet/ResavedSheet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <string>
#include <utility>

#include "sheet/BmpPicture.h"
#include "sheet/ByteTranspose.h"
#include "sheet/ColourMatch.h"
#include "sheet/PixelLoop.h"
#include "sheet/SheetReader.h"

namespace vorlith {

namespace {

constexpr TColor White = 0xFFFFFF;
constexpr int CellRows = (CharCount + CellsPerRow - 1) / CellsPerRow;

Outcome Invalid(std::string detail) {
    Outcome outcome;
    outcome.Kind = OutcomeKind::InvalidSheet;
    outcome.Detail = std::move(detail);
    return outcome;
}

// Entry 10 white, entries 0 to 9 the ramp between entries 0 and 9, and no pixel past entry 11:
// a palette in another order cannot pass for the sheet's.
bool HoldsSheetPalette(const BmpPicture& picture) {
    if (!picture.Indexed() || picture.Palette.size() < static_cast<std::size_t>(PaletteEntries)) return false;
    if (picture.Palette[FrameIndex] != White) return false;
    LevelRamp ramp;
    ramp.LowColor = picture.Palette[0];
    ramp.HighColor = picture.Palette[LevelCount - 1];
    MakeLevelColors(ramp);
    if (!std::equal(ramp.LevelColors.begin(), ramp.LevelColors.end(), picture.Palette.begin())) return false;
    const std::array<std::size_t, 256> counts = CountIndices(picture);
    return std::all_of(counts.begin() + PaletteEntries, counts.end(), [](std::size_t count) { return count == 0; });
}

// How many pixels of row `y` from the left lie in a cell: all of them, those of the last
// characters' cells, or none below the cells.
int CellsAlong(int y) {
    const int cellRow = y / CellSize;
    if (cellRow >= CellRows) return 0;
    return std::min(SheetWidth, (CharCount - cellRow * CellsPerRow) * CellSize);
}

// The high bit of each byte of `word` that is UnknownIndex, and no other bit.
VORLITH_PIXEL_INLINE std::uint64_t UnknownBytes(std::uint64_t word) {
    static_assert(UnknownIndex == 0xFF);
    const std::uint64_t low7 = EightOf(0x7F);
    const std::uint64_t inverse = ~word;
    return ~(((inverse & low7) + low7) | inverse | low7);
}

struct UnknownInCells {
    std::size_t Count = 0;
    std::size_t First = 0;  // the topmost, then leftmost
};

// Counts the pixels of no sheet colour that lie in a cell, and makes the rest background; eight
// pixels at a time, as a word.
VORLITH_PIXEL_LOOP UnknownInCells SweepUnknown(std::vector<std::uint8_t>& indices) {
    static_assert(SheetWidth % 8 == 0 && CellSize % 8 == 0);
    static_assert(std::endian::native == std::endian::little);
    UnknownInCells found;
    std::uint8_t* pixels = indices.data();
    for (int y = 0; y < SheetHeight; ++y) {
        const std::size_t rowStart = static_cast<std::size_t>(y) * SheetWidth;
        const auto inCells = static_cast<std::size_t>(CellsAlong(y));
        for (std::size_t x = 0; x < std::size_t{SheetWidth}; x += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, pixels + rowStart + x, sizeof word);
            const std::uint64_t unknown = UnknownBytes(word);
            if (unknown == 0) continue;
            if (x < inCells) {
                if (found.Count == 0)
                    found.First = rowStart + x + static_cast<std::size_t>(std::countr_zero(unknown) / 8);
                found.Count += static_cast<std::size_t>(std::popcount(unknown));
            } else {
                word &= ~((unknown >> 7) * 0xFF);
                std::memcpy(pixels + rowStart + x, &word, sizeof word);
            }
        }
    }
    return found;
}

// The pixels of no sheet colour, in the row-major indices: those in a cell refuse the sheet,
// the rest carry nothing and become background.
std::string CheckUnmatched(std::vector<std::uint8_t>& indices, const ColourMatch& match, const BmpPicture& picture) {
    const auto [inCells, first] = SweepUnknown(indices);
    if (inCells == 0) return {};
    const int firstX = static_cast<int>(first % SheetWidth);
    const int firstY = static_cast<int>(first / SheetWidth);
    const std::uint32_t stored = ColourAt(picture, first);
    const std::string colour = stored == NoColour ? "an index past the palette" : WebColour(stored);
    const int code = (firstY / CellSize) * CellsPerRow + firstX / CellSize;
    std::string character = CharacterName(code);
    character[0] = 'c';
    return std::to_string(inCells) + (inCells == 1 ? " pixel is" : " pixels are") +
           " of none of the sheet's colours (the frame's white, the levels from " + WebColour(match.Low) + " to " +
           WebColour(match.High) + "); the first is at (" + std::to_string(firstX) + ", " + std::to_string(firstY) +
           "), " + colour + ", in the cell of " + character + ".";
}

}  // namespace

std::string CharacterName(int code) {
    std::string name = "Character " + std::to_string(code);
    if (code == ' ') return name + " (space)";
    if (code > ' ' && code < 127) return name + " '" + static_cast<char>(code) + "'";
    return name;
}

Outcome ReadResavedSheet(std::span<const std::uint8_t> bytes, FontModel& font, LevelRamp& ramp,
                         const SheetReadOptions& options) {
    // A paletted file's colours are worked out only if its palette is not the sheet's.
    ResavedBuffers own;
    ResavedBuffers& buffers = options.Buffers != nullptr ? *options.Buffers : own;
    BmpPicture& picture = buffers.Picture;
    if (std::string problem = DecodeBmpInto(bytes, SheetWidth, SheetHeight, IndexedColours::Deferred, picture);
        !problem.empty()) {
        return Invalid(problem);
    }
    const std::string form = "saved again as " + DescribeForm(picture.Form);

    std::string note;
    bool metricsLost = false;
    std::span<const std::uint8_t> indices;
    if (HoldsSheetPalette(picture)) {
        indices = picture.Indices;
        std::copy_n(picture.Palette.begin(), LevelCount, ramp.LevelColors.begin());
        const TColor metrics = picture.Palette[MetricsEntry];
        font.VertGap = RedOf(metrics);
        font.HorzGap = GreenOf(metrics);
        font.SpaceWidth = BlueOf(metrics);
        note = form + "; read by palette index, as the sheet it was.";
    } else {
        ColourMatch match =
            MatchColours(picture, ramp.LowColor, ramp.HighColor, options.Nearest, std::move(buffers.Matched));
        if (!match.Ok) {
            buffers.Matched = std::move(match.Indices);
            return Invalid("It was " + form + " and can only be read by colour. " + match.Problem);
        }
        // Only a pixel that nothing matched and that was not taken as the nearest is left unknown.
        std::string problem =
            match.Unmatched > 0 && !options.Nearest ? CheckUnmatched(match.Indices, match, picture) : std::string();
        buffers.Matched = std::move(match.Indices);
        indices = buffers.Matched;
        if (!problem.empty()) {
            Outcome refused = Invalid("It was " + form + ", read by colour: " + problem);
            refused.Advice = Remedy::SheetColoursOnly;
            return refused;
        }
        ramp.LevelColors = match.Levels;
        font.VertGap = 0;
        font.HorzGap = 0;
        font.SpaceWidth = 0;
        metricsLost = true;
        note = form + ": read by colour, the levels from " + WebColour(match.Low) + " to " + WebColour(match.High) +
               (match.Found ? " (found in the picture)" : "");
        if (match.Unmatched > 0) {
            note += ", " + std::to_string(match.Unmatched) +
                    (match.Unmatched == 1 ? " pixel of another colour" : " pixels of other colours") +
                    " taken as the nearest";
        }
        note += "; the sheet's metrics were lost.";
    }
    Outcome outcome = ReadCells(indices, SheetRows::IndicesFromTop, font, options.Rows);
    if (outcome.Ok()) {
        outcome.Note = note;
        outcome.MetricsLost = metricsLost;
    }
    return outcome;
}

}  // namespace vorlith
