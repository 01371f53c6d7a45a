/*
 * Re-encodes a drawn sheet as the bytes of a BMP file in a chosen layout. ResavedSheetOf draws the
 * font, gathers the sheet's colours and hands both to a ResavedWriter, whose Bytes() encodes the
 * pixels first and then builds the headers and palette around them. Palette and pixels go through
 * the same entry order, so a reordered palette still shows the same picture. The settings are not
 * checked against each other; the caller has to choose a combination that makes sense.
 */
#pragma once

// A written sheet saved again the way paint programs do: other depths, palette lengths and
// orders, header sizes, top-down rows, run lengths, bit fields. Made from the picture the
// writer drew, so every pixel keeps its colour.

#include <array>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "font/FontModel.h"
#include "sheet/LevelRamp.h"
#include "sheet/SheetFormat.h"
#include "sheet/SheetWriter.h"

namespace vorlith::test {

// The defaults give an uncompressed bottom-up 8-bit file with a 40-byte header and 12 palette
// entries.
struct ResavedForm {
    int BitCount = 8;      // 1, 4, 8 with a palette; 16, 24, 32 without
    int PaletteSize = 12;  // entries written (paletted forms)
    // Written to the header as it stands, while the palette's real length comes from PaletteSize.
    // In a BMP, 0 means a full palette, so an 8-bit form with 0 here needs a PaletteSize of 256.
    std::uint32_t ClrUsed = 12;
    // Either 12 or at least 40: the length of the header's extension is worked out as HeaderSize -
    // 40 in unsigned arithmetic.
    std::uint32_t HeaderSize = 40;  // 12 for the core header
    // Marked in the file by a negative height, which only the longer headers get; the core header
    // stores its height unsigned.
    bool TopDown = false;
    std::uint32_t Compression = 0;  // 0, 1 (RLE8), 2 (RLE4), 3 (bit fields)
    // Goes into the palette entries only, and the core header's 3-byte entries have no room for
    // it.
    std::uint8_t FourthByte = 0;
    bool Reorder = false;       // the palette in another order, the pixels following it
    std::array<int, 2> Swap{};  // two palette entries trade places, the pixels following them
    // Has to be below PaletteSize, or the pixels would name an entry that is not in the file; -1
    // turns it off.
    int LevelNineEntry = -1;    // an entry past the sheet's 12 with level 9's colour, used for its pixels
    // The pixels are packed by this flag alone, so it needs Compression 3 for a reader to know of
    // the sixth green bit.
    bool Rgb565 = false;        // 16 bits as 5-6-5 with bit fields, else 5-5-5
};

class ResavedWriter {
public:
    // Keeps a reference to the image, which has to outlive the writer; the palette and the form
    // are copied.
    ResavedWriter(const SheetImage& image, const std::vector<TColor>& palette, const ResavedForm& form)
        : image_(image), form_(form), colours_(palette) {
        order_.resize(256);
        std::iota(order_.begin(), order_.end(), 0);
        if (form.Reorder) {
            // Entry k of the file holds sheet colour `order_[k]`: reversed among the first 12.
            for (int k = 0; k < PaletteEntries; ++k) order_[k] = PaletteEntries - 1 - k;
        }
        // Runs after the reversal, so Swap names positions in the file: with Reorder and Swap {0,
        // 1}, entry 0 holds sheet colour 10 and entry 1 holds 11. The default {0, 0} changes
        // nothing.
        std::swap(order_[form.Swap[0]], order_[form.Swap[1]]);
    }

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> pixels = PixelData();
        std::vector<std::uint8_t> head;
        const bool core = form_.HeaderSize == 12;
        const bool paletted = form_.BitCount <= 8;
        const std::size_t entrySize = core ? 3 : 4;
        // Only a 40-byte header is followed by separate masks; longer ones hold them inside. A
        // 16-bit file with bit fields thus has its pixels at 14 + 40 + 12 = 66, and an 8-bit one
        // with 12 entries at 14 + 40 + 48 = 102.
        const std::size_t masks = !core && form_.HeaderSize == 40 && form_.Compression == 3 ? 12 : 0;
        const std::size_t paletteBytes = paletted ? entrySize * form_.PaletteSize : 0;
        const std::uint32_t offBits = static_cast<std::uint32_t>(14 + form_.HeaderSize + masks + paletteBytes);
        Put16(head, 0x4D42);
        Put32(head, offBits + static_cast<std::uint32_t>(pixels.size()));
        Put32(head, 0);
        Put32(head, offBits);
        if (core) {
            Put32(head, 12);
            Put16(head, SheetWidth);
            Put16(head, SheetHeight);
            Put16(head, 1);
            Put16(head, static_cast<std::uint16_t>(form_.BitCount));
        } else {
            Put32(head, form_.HeaderSize);
            Put32(head, SheetWidth);
            Put32(head, form_.TopDown ? static_cast<std::uint32_t>(-SheetHeight) : SheetHeight);
            Put16(head, 1);
            Put16(head, static_cast<std::uint16_t>(form_.BitCount));
            Put32(head, form_.Compression);
            Put32(head, static_cast<std::uint32_t>(pixels.size()));
            Put32(head, 2835);
            Put32(head, 2835);
            Put32(head, paletted ? form_.ClrUsed : 0);
            Put32(head, 0);
            std::vector<std::uint8_t> rest;
            if (form_.HeaderSize >= 52 || masks > 0) {
                const std::array<std::uint32_t, 3> m = Masks();
                for (std::uint32_t mask : m) Put32(rest, mask);
                if (form_.HeaderSize >= 56) Put32(rest, 0);
            }
            if (form_.HeaderSize >= 108) {
                Put32(rest, 0x73524742);  // "sRGB"
            }
            // Fills the header up to its declared size with zeros, so that the palette starts
            // where offBits counted on.
            const std::size_t extension = form_.HeaderSize - 40 + masks;
            rest.resize(extension, 0);
            head.insert(head.end(), rest.begin(), rest.end());
        }
        for (int k = 0; paletted && k < form_.PaletteSize; ++k) {
            const TColor c = ColourOfEntry(k);
            head.push_back(BlueOf(c));
            head.push_back(GreenOf(c));
            head.push_back(RedOf(c));
            if (!core) head.push_back(form_.FourthByte);
        }
        head.insert(head.end(), pixels.begin(), pixels.end());
        return head;
    }

private:
    // The entry that level 9 normally has keeps its colour too, so with LevelNineEntry set the
    // palette holds that colour twice. Entries beyond the sheet's colours are 0.
    TColor ColourOfEntry(int k) const {
        if (k == form_.LevelNineEntry) return colours_[LevelCount - 1];
        const int sheetIndex = order_[k];
        return sheetIndex < static_cast<int>(colours_.size()) ? colours_[sheetIndex] : 0;
    }
    // The inverse of order_, which stays a permutation of 0 to 255, so the search finds each index
    // in that range.
    int EntryOf(int sheetIndex) const {
        if (sheetIndex == LevelCount - 1 && form_.LevelNineEntry >= 0) return form_.LevelNineEntry;
        for (int k = 0; k < 256; ++k) {
            if (order_[k] == sheetIndex) return k;
        }
        return sheetIndex;
    }
    std::array<std::uint32_t, 3> Masks() const {
        if (form_.BitCount == 16) {
            return form_.Rgb565 ? std::array<std::uint32_t, 3>{0xF800, 0x07E0, 0x001F}
                                : std::array<std::uint32_t, 3>{0x7C00, 0x03E0, 0x001F};
        }
        return {0x00FF0000, 0x0000FF00, 0x000000FF};
    }
    // The stored row `row` (0 = first in the file) as entries or colours.
    int PictureY(int row) const { return form_.TopDown ? row : SheetHeight - 1 - row; }

    std::vector<std::uint8_t> PixelData() const {
        if (form_.Compression == 1 || form_.Compression == 2) return RunLengths(form_.Compression == 2);
        const int bits = form_.BitCount;
        // BMP rows are padded to whole groups of 4 bytes: 10 pixels of 4 bits are 40 bits, and (40
        // + 31) / 32 * 4 gives 8 bytes.
        const std::size_t stride = (static_cast<std::size_t>(SheetWidth) * bits + 31) / 32 * 4;
        std::vector<std::uint8_t> data(stride * SheetHeight, 0);
        for (int row = 0; row < SheetHeight; ++row) {
            std::uint8_t* line = data.data() + stride * row;
            for (int x = 0; x < SheetWidth; ++x) {
                const int index = image_.At(x, PictureY(row));
                if (bits <= 8) {
                    const int entry = EntryOf(index);
                    const int bit = x * bits;
                    // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and
                    // x = 1 by 0. The entry has to fit in `bits`, or it would spill into the pixel
                    // to its left.
                    line[bit / 8] |= static_cast<std::uint8_t>(entry << (8 - bits - bit % 8));
                    continue;
                }
                const TColor c = index < static_cast<int>(colours_.size()) ? colours_[index] : 0;
                if (bits == 16) {
                    // Only the top bits of each channel are kept. Red 255, green 128, blue 8
                    // becomes 0xFC01 as 5-6-5 and 0x7E01 as 5-5-5.
                    const std::uint32_t v = form_.Rgb565
                                                ? ((RedOf(c) >> 3) << 11) | ((GreenOf(c) >> 2) << 5) | (BlueOf(c) >> 3)
                                                : ((RedOf(c) >> 3) << 10) | ((GreenOf(c) >> 3) << 5) | (BlueOf(c) >> 3);
                    line[2 * x] = v & 0xFF;
                    line[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                } else {
                    const std::size_t at = static_cast<std::size_t>(x) * (bits / 8);
                    line[at] = BlueOf(c);
                    line[at + 1] = GreenOf(c);
                    line[at + 2] = RedOf(c);
                    if (bits == 32) line[at + 3] = 0xFF;
                }
            }
        }
        return data;
    }

    // Runs of one entry as encoded runs, other stretches as literal runs, so both are read.
    std::vector<std::uint8_t> RunLengths(bool fourBits) const {
        std::vector<std::uint8_t> out;
        for (int row = 0; row < SheetHeight; ++row) {
            const int y = PictureY(row);
            int x = 0;
            while (x < SheetWidth) {
                int run = 1;
                const int entry = EntryOf(image_.At(x, y));
                while (x + run < SheetWidth && run < 255 && EntryOf(image_.At(x + run, y)) == entry) ++run;
                // The last one or two pixels of a row are encoded even when they differ, because a
                // literal run cannot be that short: after a 0 byte, the counts 0, 1 and 2 are
                // escape codes.
                if (run >= 3 || SheetWidth - x < 3) {
                    out.push_back(static_cast<std::uint8_t>(run));
                    out.push_back(static_cast<std::uint8_t>(fourBits ? (entry << 4) | entry : entry));
                    x += run;
                    continue;
                }
                int literal = 0;
                while (x + literal < SheetWidth && literal < 254) {
                    const int here = EntryOf(image_.At(x + literal, y));
                    if (x + literal + 2 < SheetWidth && EntryOf(image_.At(x + literal + 1, y)) == here &&
                        EntryOf(image_.At(x + literal + 2, y)) == here) {
                        break;
                    }
                    ++literal;
                }
                // The stretch ends before three equal entries and may be too short for a literal,
                // so it borrows from them: 5 7 7 7 7 is written as the literal 5 7 7, and the
                // other two 7s are left for the next round.
                if (literal < 3) literal = std::min(3, SheetWidth - x);
                out.push_back(0);
                out.push_back(static_cast<std::uint8_t>(literal));
                std::vector<std::uint8_t> bytes;
                for (int i = 0; i < literal; ++i) {
                    const int e = EntryOf(image_.At(x + i, y));
                    if (!fourBits) {
                        bytes.push_back(static_cast<std::uint8_t>(e));
                    } else if (i % 2 == 0) {
                        bytes.push_back(static_cast<std::uint8_t>(e << 4));
                    } else {
                        bytes.back() |= static_cast<std::uint8_t>(e);
                    }
                }
                // Literal runs are padded to an even number of bytes: five 4-bit pixels take 3
                // bytes and one of padding.
                if (bytes.size() % 2 == 1) bytes.push_back(0);
                out.insert(out.end(), bytes.begin(), bytes.end());
                x += literal;
            }
            // 0 0 ends the row, and 0 1 after the last row ends the bitmap.
            out.push_back(0);
            out.push_back(0);
        }
        out.push_back(0);
        out.push_back(1);
        return out;
    }

    // Low byte first, as BMP stores its numbers: 0x4D42 comes out as the letters BM.
    static void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
        out.push_back(v & 0xFF);
        out.push_back((v >> 8) & 0xFF);
    }
    static void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
        Put16(out, v & 0xFFFF);
        Put16(out, v >> 16);
    }

    const SheetImage& image_;
    ResavedForm form_;
    std::vector<TColor> colours_;  // by sheet index: levels 0-9, white, metrics
    // Sheet index by file entry; ColourOfEntry reads it forwards and EntryOf backwards.
    std::vector<int> order_;
};

// `font`'s sheet as written with the start-up ramp, saved again in `form`.
inline std::vector<std::uint8_t> ResavedSheetOf(const FontModel& font, const ResavedForm& form) {
    LevelRamp ramp;
    MakeLevelColors(ramp);
    SheetImage image;
    DrawSheet(font, ramp, image);
    std::vector<TColor> colours;
    for (const PaletteEntry& entry : image.SheetPalette) colours.push_back(MakeColor(entry[2], entry[1], entry[0]));
    return ResavedWriter(image, colours, form).Bytes();
}

}  // namespace vorlith::test
