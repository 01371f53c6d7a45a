#include "sheet/ResavedSheet.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "sheet/BmpPicture.h"
#include "sheet/ByteTranspose.h"
#include "sheet/ColourMatch.h"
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
    return std::all_of(picture.Indices.begin(), picture.Indices.end(),
                       [](std::uint8_t index) { return index < PaletteEntries; });
}

// Row-major indices from the top into the column-major sheet, 16 by 16 bytes.
void PutIndices(const std::vector<std::uint8_t>& indices, SheetImage& image) {
    using namespace blocks16;
    static_assert(SheetWidth % 16 == 0 && SheetHeight % 16 == 0);
    std::array<Bytes16, 16> block{};
    for (int y = 0; y < SheetHeight; y += 16) {
        for (int x = 0; x < SheetWidth; x += 16) {
            for (int i = 0; i < 16; ++i) {
                block[i] = Load16(&indices[static_cast<std::size_t>(y + i) * SheetWidth + x]);
            }
            Transpose16x16(block);
            for (int j = 0; j < 16; ++j) Store16(&image.At(x + j, y), block[j]);
        }
    }
}

bool InACell(int x, int y) {
    const int code = (y / CellSize) * CellsPerRow + x / CellSize;
    return y / CellSize < CellRows && code < CharCount;
}

// The pixels of no sheet colour: those in a cell refuse the sheet, the rest carry nothing and
// become background.
std::string CheckUnmatched(SheetImage& image, const ColourMatch& match, const BmpPicture& picture) {
    std::size_t inCells = 0;
    int firstX = -1;
    int firstY = -1;
    // Down the columns, as the sheet holds them; the first is the topmost, then leftmost.
    for (int x = 0; x < SheetWidth; ++x) {
        for (int y = 0; y < SheetHeight; ++y) {
            std::uint8_t& pixel = image.At(x, y);
            if (pixel != UnknownIndex) continue;
            if (!InACell(x, y)) {
                pixel = 0;
                continue;
            }
            ++inCells;
            if (firstY < 0 || y < firstY) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (inCells == 0) return {};
    const std::uint32_t stored = picture.Pixels[static_cast<std::size_t>(firstY) * SheetWidth + firstX];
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

Outcome ReadResavedSheet(std::span<const std::uint8_t> bytes, FontModel& font, LevelRamp& ramp, SheetImage& image,
                         const SheetReadOptions& options) {
    const BmpDecoding decoding = DecodeBmp(bytes, SheetWidth, SheetHeight);
    if (!decoding.Ok) return Invalid(decoding.Detail);
    const BmpPicture& picture = decoding.Picture;
    const std::string form = "saved again as " + DescribeForm(picture.Form);

    SheetImage read;
    std::string note;
    bool metricsLost = false;
    if (HoldsSheetPalette(picture)) {
        PutIndices(picture.Indices, read);
        std::copy_n(picture.Palette.begin(), LevelCount, ramp.LevelColors.begin());
        const TColor metrics = picture.Palette[MetricsEntry];
        font.VertGap = RedOf(metrics);
        font.HorzGap = GreenOf(metrics);
        font.SpaceWidth = BlueOf(metrics);
        note = form + "; read by palette index, as the sheet it was.";
    } else {
        const ColourMatch match = MatchColours(picture, ramp.LowColor, ramp.HighColor, options.Nearest);
        if (!match.Ok) return Invalid("It was " + form + " and can only be read by colour. " + match.Problem);
        PutIndices(match.Indices, read);
        if (std::string problem = CheckUnmatched(read, match, picture); !problem.empty()) {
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
    image.Sheet = std::move(read.Sheet);
    Outcome outcome = ReadCells(image, font);
    if (outcome.Ok()) {
        outcome.Note = note;
        outcome.MetricsLost = metricsLost;
    }
    return outcome;
}

}  // namespace vorlith
