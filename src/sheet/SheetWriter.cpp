#include "sheet/SheetWriter.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "sheet/ByteTranspose.h"
#include "sheet/LittleEndian.h"
#include "sheet/WholeRows.h"

namespace vorlith {

namespace {

constexpr Level MaxSheetLevel = 15;

PaletteEntry EntryOf(std::uint8_t blue, std::uint8_t green, std::uint8_t red) { return {blue, green, red, 0}; }

// Where the file row of picture row y begins; the bottom row comes first.
std::size_t RowStart(int y) { return SheetPixelOffset + static_cast<std::size_t>(SheetHeight - 1 - y) * SheetRowBytes; }

std::uint8_t Low8(std::uint16_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

void WriteInfoHeader(std::vector<std::uint8_t>& out, const BmpInfoHeader& info) {
    AppendLe32(out, info.biSize);
    AppendLe32(out, static_cast<std::uint32_t>(info.biWidth));
    AppendLe32(out, static_cast<std::uint32_t>(info.biHeight));
    AppendLe16(out, info.biPlanes);
    AppendLe16(out, info.biBitCount);
    AppendLe32(out, info.biCompression);
    AppendLe32(out, info.biSizeImage);
    AppendLe32(out, static_cast<std::uint32_t>(info.biXPelsPerMeter));
    AppendLe32(out, static_cast<std::uint32_t>(info.biYPelsPerMeter));
    AppendLe32(out, info.biClrUsed);
    AppendLe32(out, info.biClrImportant);
}

// Whether a level above 15 or the frame's index is among `levels`: the bits above the low four of
// all of them, ORed, and whether any is 10, eight levels at a time and without a branch at each.
bool HasLevelOffSheet(std::span<const Level> levels) {
    std::uint64_t bits = 0;
    std::uint64_t frame = 0;  // a high bit set for a byte that was 10
    std::size_t i = 0;
    for (; i + 8 <= levels.size(); i += 8) {
        const std::uint64_t word = LoadBytes8(&levels[i]);
        bits |= word;
        frame |= ZeroBytes(word ^ EightOf(FrameIndex));
    }
    for (; i < levels.size(); ++i) {
        bits |= levels[i];
        frame |= levels[i] == FrameIndex ? 1 : 0;
    }
    return (bits & EightOf(static_cast<std::uint8_t>(~MaxSheetLevel))) != 0 || frame != 0;
}

// A cell's frame and glyph, row after row, as they go into the picture.
using CellPixels = std::array<std::uint8_t, std::size_t{CellSize} * CellSize>;

// `count` levels (at most 30) from `source` to `target`, eight at a time where the glyph's
// levels go on that far, so that a row costs a few moves rather than a call. Up to seven bytes
// past `count` may be written: the caller writes them afterwards.
void CopyLevels(const Level* source, const Level* end, int count, std::uint8_t* target) {
    const std::ptrdiff_t words = (count + 7) / 8;
    if (end - source < words * 8) {
        std::copy_n(source, count, target);
        return;
    }
    for (std::ptrdiff_t w = 0; w < MaxGlyphSide / 8 + 1; ++w) {
        if (w < words) {
            StoreBytes8(target + 8 * w, LoadBytes8(source + 8 * w));
        }
    }
}

// `count` levels (at most 30) from `source` to `target`, by words that may overlap at the end,
// so that a glyph's edge rows cost a few moves rather than a call.
void CopyFew(const Level* source, std::ptrdiff_t count, std::uint8_t* target) {
    if (count < 8) {
        for (std::ptrdiff_t k = 0; k < count; ++k) target[k] = source[k];
        return;
    }
    for (std::ptrdiff_t k = 0; k + 8 < count; k += 8) StoreBytes8(target + k, LoadBytes8(source + k));
    StoreBytes8(target + count - 8, LoadBytes8(source + count - 8));
}

void FrameCharacter(const TSHeader& header, CellPixels& cell) {
    // A glyph too large for its cell keeps its bottom-right 30 x 30 pixels, so that nothing is
    // drawn outside the cell even for a font that was not checked.
    const int width = std::min<int>(header.Width, MaxGlyphSide);
    const int height = std::min<int>(header.Height, MaxGlyphSide);
    const int skipColumns = header.Width - width;
    const int skipRows = header.Height - height;
    const int left = CellSize - 2 - width;
    const int top = CellSize - 2 - height;
    // Row by row from the top, each written whole: the frame's right column and bottom row are
    // the cell's last.
    const auto row = [&](int r) { return cell.data() + static_cast<std::size_t>(r) * CellSize; };
    std::fill_n(cell.data(), static_cast<std::size_t>(top) * CellSize, 0);
    std::fill_n(row(top), CellSize, 0);
    std::fill_n(row(top) + left, width + 2, FrameIndex);
    const std::size_t glyphWidth = header.Glyph.Width();
    const Level* levelsEnd = header.Glyph.data() + header.Glyph.Levels().size();
    for (int i = 1; i <= height; ++i) {
        const Level* levels =
            header.Glyph.data() + static_cast<std::size_t>(skipRows + i - 1) * glyphWidth + skipColumns;
        std::uint8_t* pixels = row(top + i);
        std::fill_n(pixels, CellSize, 0);
        pixels[left] = FrameIndex;
        CopyLevels(levels, levelsEnd, width, pixels + left + 1);
        pixels[CellSize - 1] = FrameIndex;
    }
    std::fill_n(row(CellSize - 1), CellSize, 0);
    std::fill_n(row(CellSize - 1) + left, width + 2, FrameIndex);
}

// Turns the cell of `code` into the picture's columns, 16 by 16 pixels.
void PlaceCell(const CellPixels& cell, int code, SheetImage& image) {
    using namespace blocks16;
    const int cellLeft = CellSize * (code % CellsPerRow);
    const int cellTop = CellSize * (code / CellsPerRow);
    // A plain pointer, so that no byte stored makes the compiler fetch it again.
    std::uint8_t* const sheet = image.Sheet.data() + static_cast<std::size_t>(cellLeft) * SheetHeight + cellTop;
    std::array<Bytes16, 16> block{};
    for (int y = 0; y < CellSize; y += 16) {
        for (int x = 0; x < CellSize; x += 16) {
            for (int k = 0; k < 16; ++k) {
                block[k] = Load16(cell.data() + static_cast<std::size_t>(y + k) * CellSize + x);
            }
            Transpose16x16(block);
            for (int k = 0; k < 16; ++k) {
                Store16(sheet + static_cast<std::size_t>(x + k) * SheetHeight + y, block[k]);
            }
        }
    }
}

// Every cell is written whole, so clearing what no cell covers leaves nothing of an earlier
// conversion: the rows below the last cell of each column.
void ClearOutsideCells(SheetImage& image) {
    for (int x = 0; x < SheetWidth; ++x) {
        const int cells = (CharCount - x / CellSize + CellsPerRow - 1) / CellsPerRow;
        std::uint8_t* column = image.Sheet.data() + static_cast<std::size_t>(x) * SheetHeight;
        std::fill(column + static_cast<std::ptrdiff_t>(cells) * CellSize, column + SheetHeight, 0);
    }
}

// The file's rows of one cell, 16 bytes each, made from the glyph's rows for its width: each
// row's 32 pixels are the glyph's levels moved into place, kept where the glyph is, with the
// frame's pixels either side; the frame's top and bottom rows and the background above are
// the same for every glyph of that width.
class CellRows {
public:
    CellRows() {
        using namespace blocks16;
        for (int width = 0; width <= MaxGlyphSide; ++width) {
            const int left = CellSize - 2 - width;
            Masks& masks = masks_[width];
            std::fill(masks.Glyph.begin() + left + 1, masks.Glyph.end() - 1, 0xFF);
            masks.Sides[left] = masks.Sides[CellSize - 1] = FrameIndex;
            std::array<std::uint8_t, CellSize> edge{};
            std::fill(edge.begin() + left, edge.end(), FrameIndex);
            masks.Edge = PackPairs(Load16(edge.data()), Load16(edge.data() + 16));
        }
    }

    // Writes the cell of `code` into `pixels`, the file's pixel area, from `header`, which a
    // cell holds, half a row at a time; what its glyph's levels held, ORed into `levels`, and
    // which were the frames' index, into `frames`.
    void WriteHalf(const TSHeader& header, int code, std::uint8_t* pixels, blocks16::Bytes16& levels,
                   blocks16::Bytes16& frames) {
        using namespace blocks16;
        const Masks& masks = masks_[header.Width];
        const Bytes16 glyphMask[2] = {Load16(masks.Glyph.data()), Load16(masks.Glyph.data() + 16)};
        const Bytes16 sides[2] = {Load16(masks.Sides.data()), Load16(masks.Sides.data() + 16)};
        const Bytes16 frameIndex = Splat16(FrameIndex);
        const GlyphRows glyph(header, edgeRow_);
        const int height = header.Height;
        std::uint8_t* row = WriteAboveGlyph(header, code, pixels);
        for (int i = 0; i < height; ++i) {
            row -= SheetRowBytes;
            const Level* levelsRow = glyph.Row(i);
            const Bytes16 low = And16(Load16(levelsRow), glyphMask[0]);
            const Bytes16 high = And16(Load16(levelsRow + 16), glyphMask[1]);
            levels = Or16(levels, Or16(low, high));
            frames = Or16(frames, Or16(Equal16(low, frameIndex), Equal16(high, frameIndex)));
            Store16(row, PackPairs(Or16(low, sides[0]), Or16(high, sides[1])));
        }
        Store16(row - SheetRowBytes, masks.Edge);
    }

#if VORLITH_WHOLE_ROWS
    // The same a whole row at a time.
    VORLITH_WHOLE_ROW_STEP void WriteWhole(const TSHeader& header, int code, std::uint8_t* pixels, __m256i& levels,
                                           __m256i& frames) {
        const Masks& masks = masks_[header.Width];
        const __m256i glyphMask = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(masks.Glyph.data()));
        const __m256i sides = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(masks.Sides.data()));
        const __m256i frameIndex = _mm256_set1_epi8(FrameIndex);
        const GlyphRows glyph(header, edgeRow_);
        const int height = header.Height;
        std::uint8_t* row = WriteAboveGlyph(header, code, pixels);
        for (int i = 0; i < height; ++i) {
            row -= SheetRowBytes;
            const __m256i levelsRow =
                _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(glyph.Row(i))), glyphMask);
            levels = _mm256_or_si256(levels, levelsRow);
            frames = _mm256_or_si256(frames, _mm256_cmpeq_epi8(levelsRow, frameIndex));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row), PackPairs32(_mm256_or_si256(levelsRow, sides)));
        }
        blocks16::Store16(row - SheetRowBytes, masks.Edge);
    }
#endif

private:
    struct Masks {
        std::array<std::uint8_t, CellSize> Glyph{};  // 0xFF where the glyph's levels go
        std::array<std::uint8_t, CellSize> Sides{};  // the frame's left and right pixel
        blocks16::Bytes16 Edge{};                    // the frame's top and bottom row, in the file's form
    };

    // The cell's rows above the frame, cleared, and the frame's top row: where that row lies; the
    // glyph's rows follow below it.
    std::uint8_t* WriteAboveGlyph(const TSHeader& header, int code, std::uint8_t* pixels) const {
        const int top = CellSize - 2 - header.Height;
        const int cellTop = CellSize * (code / CellsPerRow);
        // The file's rows go from the bottom up: the row below is SheetRowBytes before.
        std::uint8_t* row = pixels + static_cast<std::size_t>(CellSize / 2) * (code % CellsPerRow) +
                            static_cast<std::size_t>(SheetHeight - 1 - cellTop) * SheetRowBytes;
        for (int r = 0; r < top; ++r, row -= SheetRowBytes) blocks16::Store16(row, blocks16::Bytes16{});
        blocks16::Store16(row, masks_[header.Width].Edge);
        return row;
    }

    // The 32 levels of each cell row of a glyph, which begin where the frame's left side goes,
    // one before the glyph's row: in place, or where that would reach outside the glyph's
    // levels, from a copy. Taken apart once a glyph, so that no pixel stored makes the compiler
    // fetch the glyph's fields again.
    class GlyphRows {
    public:
        GlyphRows(const TSHeader& header, std::array<std::uint8_t, CellSize>& copy)
            : levels_(header.Glyph.Levels().data()),
              size_(static_cast<std::ptrdiff_t>(header.Glyph.Levels().size())),
              width_(header.Width),
              skip_(CellSize - 1 - header.Width),
              copy_(copy.data()) {}

        const Level* Row(int i) const {
            const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(i) * width_;
            if (start >= skip_ && start - skip_ + CellSize <= size_) return levels_ + start - skip_;
            CopyFew(levels_ + start, width_, copy_ + skip_);
            return copy_;
        }

    private:
        const Level* levels_;
        std::ptrdiff_t size_;
        std::ptrdiff_t width_;
        std::ptrdiff_t skip_;  // the cell's columns left of the glyph, the frame's side among them
        std::uint8_t* copy_;
    };

    std::array<Masks, MaxGlyphSide + 1> masks_{};
    std::array<std::uint8_t, CellSize> edgeRow_{};
};

// Every cell into `pixels`, half a row at a time; whether a level was off the sheet or the
// frames' index.
bool WriteCellsHalf(const FontModel& font, CellRows& rows, std::uint8_t* pixels) {
    using namespace blocks16;
    Bytes16 levels{};
    Bytes16 frames{};
    for (int code = 0; code < CharCount; ++code) rows.WriteHalf(font.Headers[code], code, pixels, levels, frames);
    return AnySet16(And16(levels, Splat16(static_cast<std::uint8_t>(~MaxSheetLevel)))) || AnySet16(frames);
}

// The same a whole row at a time, where the processor runs that.
#if VORLITH_WHOLE_ROWS
VORLITH_WHOLE_ROW_LOOP bool WriteCellsWhole(const FontModel& font, CellRows& rows, std::uint8_t* pixels) {
    __m256i levels = _mm256_setzero_si256();
    __m256i frames = _mm256_setzero_si256();
    for (int code = 0; code < CharCount; ++code) rows.WriteWhole(font.Headers[code], code, pixels, levels, frames);
    const __m256i above = _mm256_and_si256(levels, _mm256_set1_epi8(static_cast<char>(~MaxSheetLevel)));
    return _mm256_testz_si256(above, above) == 0 || _mm256_testz_si256(frames, frames) == 0;
}
#else
bool WriteCellsWhole(const FontModel& font, CellRows& rows, std::uint8_t* pixels) {
    return WriteCellsHalf(font, rows, pixels);
}
#endif

// What no cell covers, as background: the rows below the last row of cells, and in that row the
// places right of its last cell.
void ClearOutsideCellsInFile(std::uint8_t* pixels) {
    constexpr int RowsOfCells = (CharCount + CellsPerRow - 1) / CellsPerRow;
    constexpr int CellsInLastRow = CharCount - (RowsOfCells - 1) * CellsPerRow;
    constexpr int LastRowTop = CellSize * (RowsOfCells - 1);
    for (int y = LastRowTop; y < LastRowTop + CellSize; ++y) {
        std::uint8_t* row = pixels + RowStart(y) - SheetPixelOffset;
        std::fill(row + CellsInLastRow * CellSize / 2, row + SheetRowBytes, 0);
    }
    for (int y = CellSize * RowsOfCells; y < SheetHeight; ++y) {
        std::fill_n(pixels + RowStart(y) - SheetPixelOffset, SheetRowBytes, 0);
    }
}

std::array<PaletteEntry, PaletteEntries> PaletteOf(const FontModel& font, const LevelRamp& ramp) {
    std::array<PaletteEntry, PaletteEntries> palette{};
    for (int k = 0; k < LevelCount; ++k) {
        const TColor color = ramp.LevelColors[k];
        palette[k] = EntryOf(BlueOf(color), GreenOf(color), RedOf(color));
    }
    palette[FrameIndex] = EntryOf(255, 255, 255);
    palette[MetricsEntry] = EntryOf(Low8(font.SpaceWidth), Low8(font.HorzGap), Low8(font.VertGap));
    return palette;
}

// The headers and the palette, and room for the pixels after them, as `Bytes` makes it.
template <typename Bytes>
Bytes SheetFileWith(const std::array<PaletteEntry, PaletteEntries>& palette) {
    std::vector<std::uint8_t> head;
    head.reserve(SheetPixelOffset);
    WriteBmpFileHeader(head, SheetFileHeader);
    WriteInfoHeader(head, SheetInfoHeader);
    for (const PaletteEntry& entry : palette) head.insert(head.end(), entry.begin(), entry.end());
    Bytes out(SheetFileSize);
    std::copy(head.begin(), head.end(), out.begin());
    return out;
}

}  // namespace

namespace {

Outcome DoesNotFitAt(int code, std::string detail) {
    Outcome outcome;
    outcome.Kind = OutcomeKind::DoesNotFit;
    outcome.Code = code;
    outcome.Detail = std::move(detail);
    return outcome;
}

}  // namespace

Outcome CheckGlyphSizeFits(int code, std::uint16_t width, std::uint16_t height) {
    if (width > MaxGlyphSide || height > MaxGlyphSide) {
        return DoesNotFitAt(code, "Character " + std::to_string(code) + " is " + std::to_string(width) + " x " +
                                      std::to_string(height) + "; a cell holds 30 x 30.");
    }
    return {};
}

Outcome CheckFitsSheet(const FontModel& font) {
    for (int code = 0; code < CharCount; ++code) {
        const TSHeader& header = font.Headers[code];
        if (Outcome fits = CheckGlyphSizeFits(code, header.Width, header.Height); !fits.Ok()) return fits;
        const std::span<const Level> levels = header.Glyph.Levels();
        if (HasLevelOffSheet(levels)) {
            const auto off = std::find_if(levels.begin(), levels.end(),
                                          [](Level l) { return l > MaxSheetLevel || l == FrameIndex; });
            // A level 10 would read back as a piece of the glyph's frame.
            return DoesNotFitAt(code, "Character " + std::to_string(code) + " has level " + std::to_string(*off) +
                                          (*off == FrameIndex ? ", the index of a sheet's frames; a sheet holds "
                                                                "levels 0 to 9 and 11 to 15."
                                                              : "; a sheet holds levels 0 to 15."));
        }
    }
    return {};
}

std::string SheetLosses(const FontModel& font) {
    std::vector<std::string> losses;
    std::vector<std::string> flat;
    std::uint16_t tallest = 0;
    for (int code = 0; code < CharCount; ++code) {
        const TSHeader& header = font.Headers[code];
        tallest = std::max(tallest, header.Height);
        if ((header.Width == 0) != (header.Height == 0)) {
            flat.push_back("character " + std::to_string(code) + " (" + std::to_string(header.Width) + " x " +
                           std::to_string(header.Height) + ")");
        }
    }
    if (!flat.empty()) {
        std::string names;
        for (std::size_t i = 0; i < flat.size(); ++i) {
            names += (i == 0 ? "" : i + 1 == flat.size() ? " and " : ", ") + flat[i];
        }
        losses.push_back(names + (flat.size() == 1 ? " comes" : " come") +
                         " back 0 x 0, since a sheet keeps no size for a glyph without pixels");
    }
    for (const auto& [name, value] :
         {std::pair{"space width", font.SpaceWidth}, std::pair{"horizontal gap", font.HorzGap},
          std::pair{"vertical gap", font.VertGap}}) {
        if (value > 0xFF) {
            losses.push_back("the " + std::string(name) + " " + std::to_string(value) + " comes back as " +
                             std::to_string(Low8(value)) + ", since a sheet keeps 0 to 255");
        }
    }
    if (font.MaxHeight != tallest) {
        losses.push_back("Max. Height " + std::to_string(font.MaxHeight) + " comes back as " + std::to_string(tallest) +
                         ", the tallest glyph, since a sheet keeps no Max. Height");
    }
    std::string note;
    for (std::size_t i = 0; i < losses.size(); ++i) note += (i == 0 ? "" : "; ") + losses[i];
    return note.empty() ? note : "the sheet does not keep all of the font: " + note + ".";
}

void DrawSheet(const FontModel& font, const LevelRamp& ramp, SheetImage& image) {
    image.SheetPalette = PaletteOf(font, ramp);
    // Nothing that an earlier conversion left may show outside the frames.
    ClearOutsideCells(image);
    CellPixels cell;
    for (int code = 0; code < CharCount; ++code) {
        FrameCharacter(font.Headers[code], cell);
        PlaceCell(cell, code, image);
    }
}

std::optional<SheetFileBytes> EncodeSheet(const FontModel& font, const LevelRamp& ramp, RowForm form) {
    const bool cellsHold = std::all_of(font.Headers.begin(), font.Headers.end(), [](const TSHeader& header) {
        return header.Width <= MaxGlyphSide && header.Height <= MaxGlyphSide;
    });
    if (!cellsHold) return std::nullopt;
    SheetFileBytes out = SheetFileWith<SheetFileBytes>(PaletteOf(font, ramp));
    std::uint8_t* const pixels = out.data() + SheetPixelOffset;
    ClearOutsideCellsInFile(pixels);
    CellRows rows;
    const bool offSheet =
        RunsWholeRows(form) ? WriteCellsWhole(font, rows, pixels) : WriteCellsHalf(font, rows, pixels);
    if (offSheet) return std::nullopt;
    return out;
}

void WriteBmpFileHeader(std::vector<std::uint8_t>& out, TBmpFileHeader header) {
    AppendLe16(out, header.bfType);
    AppendLe32(out, header.bfSize);
    AppendLe16(out, header.bfReserved1);
    AppendLe16(out, header.bfReserved2);
    AppendLe32(out, header.bfOffBits);
}

std::vector<std::uint8_t> EncodeSheet(const SheetImage& image) {
    std::vector<std::uint8_t> out = SheetFileWith<std::vector<std::uint8_t>>(image.SheetPalette);
    // The picture is kept column by column and the file row by row: 16 file bytes of 16 rows
    // at a time, the even column of each pixel pair in the high nibbles, then turned.
    using namespace blocks16;
    static_assert(SheetHeight % 16 == 0 && SheetRowBytes % 16 == 0);
    const std::uint8_t* const sheet = image.Sheet.data();
    std::uint8_t* const pixels = out.data();
    std::array<Bytes16, 16> block{};
    for (int y = 0; y < SheetHeight; y += 16) {
        for (int column = 0; column < SheetRowBytes; column += 16) {
            for (int k = 0; k < 16; ++k) {
                const std::uint8_t* even = sheet + static_cast<std::size_t>(2 * (column + k)) * SheetHeight + y;
                block[k] = JoinNibbles(Load16(even), Load16(even + SheetHeight));
            }
            Transpose16x16(block);
            for (int k = 0; k < 16; ++k) {
                Store16(pixels + RowStart(y + k) + static_cast<std::size_t>(column), block[k]);
            }
        }
    }
    return out;
}

}  // namespace vorlith
