#include "sheet/BmpPicture.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#include "sheet/ByteTranspose.h"
#include "sheet/ColourRows.h"
#include "sheet/LittleEndian.h"
#include "sheet/PixelLoop.h"

namespace vorlith {

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t V2HeaderSize = 52;  // the first that holds the colour masks
constexpr std::size_t MasksOffset = 54;
constexpr std::uint16_t BmSignature = 0x4D42;

struct Header {
    std::uint32_t OffBits = 0;
    std::uint32_t Size = 0;
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    int BitCount = 0;
    std::uint32_t Compression = BiRgb;
    std::uint32_t ClrUsed = 0;
    std::array<std::uint32_t, 3> Masks{};  // red, green, blue; 0 where the file gives none
    std::uint64_t PaletteStart = 0;
};

std::string CompressionName(std::uint32_t compression) {
    switch (compression) {
        case BiRgb:
            return "uncompressed";
        case BiRle8:
            return "RLE8";
        case BiRle4:
            return "RLE4";
        case BiBitFields:
        case BiAlphaBitFields:
            return "bit fields";
        case 4:
            return "JPEG";
        case 5:
            return "PNG";
        default:
            return "compression method " + std::to_string(compression);
    }
}

bool CompressionFits(std::uint32_t compression, int bitCount) {
    switch (compression) {
        case BiRgb:
            return true;
        case BiRle8:
            return bitCount == 8;
        case BiRle4:
            return bitCount == 4;
        case BiBitFields:
        case BiAlphaBitFields:
            return bitCount == 16 || bitCount == 32;
        default:
            return false;
    }
}

// Reads the header fields into `header`: an empty text when they are whole and of a known kind,
// else the detail line that says what is wrong.
std::string ReadHeader(std::span<const std::uint8_t> bytes, Header& header) {
    if (bytes.empty()) return "The file is empty.";
    if (bytes.size() < FileHeaderSize + 4) {
        return "The file is " + std::to_string(bytes.size()) + " bytes long, too short for a BMP header.";
    }
    if (ReadLe16(bytes, 0) != BmSignature) return "The file does not begin with \"BM\": it is no BMP picture.";
    header.OffBits = ReadLe32(bytes, 10);
    header.Size = ReadLe32(bytes, 14);
    const bool core = header.Size == CoreHeaderSize;
    if (!core && header.Size < InfoHeaderSize) {
        return "Its " + std::to_string(header.Size) + "-byte info header is of no known kind.";
    }
    if (bytes.size() < FileHeaderSize + std::uint64_t{header.Size}) {
        return "The file ends inside its " + std::to_string(header.Size) + "-byte info header.";
    }
    const std::uint16_t planes = ReadLe16(bytes, core ? 22 : 26);
    if (planes != 1) return "It has " + std::to_string(planes) + " colour planes; a BMP has 1.";
    if (core) {
        header.Width = ReadLe16(bytes, 18);
        header.Height = ReadLe16(bytes, 20);
        header.BitCount = ReadLe16(bytes, 24);
        header.PaletteStart = FileHeaderSize + CoreHeaderSize;
        return {};
    }
    header.Width = static_cast<std::int32_t>(ReadLe32(bytes, 18));
    header.Height = static_cast<std::int32_t>(ReadLe32(bytes, 22));
    header.BitCount = ReadLe16(bytes, 28);
    header.Compression = ReadLe32(bytes, 30);
    header.ClrUsed = ReadLe32(bytes, 46);
    header.PaletteStart = FileHeaderSize + std::uint64_t{header.Size};
    const bool bitFields = header.Compression == BiBitFields || header.Compression == BiAlphaBitFields;
    if (bitFields) {
        // A 40-byte header is followed by the masks; the later headers hold them.
        if (header.Size == InfoHeaderSize) {
            header.PaletteStart += header.Compression == BiAlphaBitFields ? 16 : 12;
        } else if (header.Size < V2HeaderSize) {
            return "Its " + std::to_string(header.Size) + "-byte info header holds no colour masks.";
        }
        if (bytes.size() < MasksOffset + 12) return "The file ends inside its colour masks.";
        header.Masks = {ReadLe32(bytes, MasksOffset), ReadLe32(bytes, MasksOffset + 4),
                        ReadLe32(bytes, MasksOffset + 8)};
    }
    return {};
}

void DefaultMasks(Header& header) {
    if (header.Masks != std::array<std::uint32_t, 3>{}) return;
    if (header.BitCount == 16) {
        header.Masks = {0x7C00, 0x03E0, 0x001F};
    } else if (header.BitCount == 24 || header.BitCount == 32) {
        header.Masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    }
}

// Reads as many palette entries as the header asks for and fit before the pixels.
void ReadPalette(std::span<const std::uint8_t> bytes, const Header& header, BmpPicture& picture) {
    if (header.BitCount > 8) return;
    const std::uint64_t entrySize = header.Size == CoreHeaderSize ? 3 : 4;
    const std::uint64_t full = std::uint64_t{1} << header.BitCount;
    std::uint64_t count = header.ClrUsed == 0 || header.ClrUsed > full ? full : header.ClrUsed;
    std::uint64_t end = bytes.size();
    if (header.OffBits >= header.PaletteStart && header.OffBits < end) end = header.OffBits;
    const std::uint64_t fits = end > header.PaletteStart ? (end - header.PaletteStart) / entrySize : 0;
    if (count > fits) count = fits;
    picture.Palette.reserve(count);
    for (std::uint64_t k = 0; k < count; ++k) {
        const std::size_t at = static_cast<std::size_t>(header.PaletteStart + k * entrySize);
        picture.Palette.push_back(MakeColor(bytes[at + 2], bytes[at + 1], bytes[at]));
    }
}

// Eight pixels of one bit each from a byte, the highest bit first, as the bytes of a word.
constexpr std::array<std::uint64_t, 256> SpreadBits = [] {
    std::array<std::uint64_t, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        for (std::size_t k = 0; k < 8; ++k) table[byte] |= std::uint64_t{(byte >> (7 - k)) & 1} << (8 * k);
    }
    return table;
}();

// One row of paletted pixels of 1, 2 or 4 bits as indices.
VORLITH_PIXEL_LOOP void ReadIndexRow(const std::uint8_t* line, int width, int bits, std::uint8_t* out) {
    int x = 0;
    if (bits == 4) {
        using namespace blocks16;
        // Sixteen bytes give 32 pixels: the high nibbles and the low ones, taken in turn.
        for (; x + 32 <= width; x += 32) {
            const Bytes16 both = Load16(line + x / 2);
            Bytes16 first{};
            Bytes16 second{};
            Interleave(HighNibbles(both), LowNibbles(both), first, second);
            Store16(out + x, first);
            Store16(out + x + 16, second);
        }
    } else if (bits == 1) {
        static_assert(std::endian::native == std::endian::little);
        for (; x + 8 <= width; x += 8) std::memcpy(out + x, &SpreadBits[line[x / 8]], sizeof(std::uint64_t));
    }
    const unsigned mask = (1u << bits) - 1;
    for (; x < width; ++x) {
        const int bit = x * bits;
        out[x] = static_cast<std::uint8_t>((line[bit / 8] >> (8 - bits - bit % 8)) & mask);
    }
}

// Paletted rows of 1, 4 or 8 bits, each into the picture's own row, which the row order gives.
void ReadIndexRows(std::span<const std::uint8_t> data, std::size_t stride, BmpPicture& picture) {
    const int width = picture.Form.Width;
    const int height = picture.Form.Height;
    const int bits = picture.Form.BitCount;
    const auto widthPixels = static_cast<std::size_t>(width);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* line = data.data() + static_cast<std::size_t>(row) * stride;
        const auto y = static_cast<std::size_t>(picture.Form.TopDown ? row : height - 1 - row);
        if (bits == 8) {
            std::copy_n(line, widthPixels, &picture.Indices[y * widthPixels]);
        } else {
            ReadIndexRow(line, width, bits, &picture.Indices[y * widthPixels]);
        }
    }
}

// Every pixel's colour from its index and the palette.
VORLITH_PIXEL_LOOP void ColoursOfIndices(BmpPicture& picture) {
    // Every index maps to a colour, NoColour past the palette, so the loop looks up and never tests.
    std::array<std::uint32_t, 256> colourOf{};
    colourOf.fill(NoColour);
    std::copy_n(picture.Palette.begin(), std::min<std::size_t>(picture.Palette.size(), colourOf.size()),
                colourOf.begin());
    const std::uint8_t* indices = picture.Indices.data();
    std::uint32_t* pixels = picture.Pixels.data();
    for (std::size_t i = 0, end = picture.Indices.size(); i < end; ++i) pixels[i] = colourOf[indices[i]];
}

// The start of file row `row` (0 = the first stored) in the picture's indices.
std::uint8_t* FileRowIndices(BmpPicture& picture, bool topDown, int row) {
    const int y = topDown ? row : picture.Form.Height - 1 - row;
    return &picture.Indices[static_cast<std::size_t>(y) * picture.Form.Width];
}

// `count` pixels into `out`: those of an RLE8 run (`even` and `odd` the same) or of an RLE4
// run, whose pixels take the two nibbles by turns.
VORLITH_PIXEL_LOOP void PutRun(std::uint8_t* out, int count, std::uint8_t even, std::uint8_t odd) {
    if (even == odd) {
        std::memset(out, even, static_cast<std::size_t>(count));
        return;
    }
    for (int i = 0; i < count; ++i) out[i] = i % 2 == 0 ? even : odd;
}

// `count` pixels of a literal run into `out`, a byte each or, for RLE4, a nibble each.
VORLITH_PIXEL_LOOP void PutLiteral(std::uint8_t* out, const std::uint8_t* in, int count, bool fourBits) {
    for (int i = 0; i < count; ++i) {
        out[i] = fourBits ? static_cast<std::uint8_t>(i % 2 == 0 ? in[i / 2] >> 4 : in[i / 2] & 0x0F) : in[i];
    }
}

// RLE8 or RLE4 from `data` into the indices. Every step takes at least two bytes, so the
// loop ends within the file; pixels a run puts past a row's end are dropped, pixels the data
// skip stay index 0.
std::string ReadRunLengths(std::span<const std::uint8_t> data, bool fourBits, BmpPicture& picture, bool topDown) {
    const int width = picture.Form.Width;
    const int height = picture.Form.Height;
    std::size_t pos = 0;
    int x = 0;
    int row = 0;
    // How many of `count` pixels from x on still fall inside the row.
    const auto inRow = [&](int count) { return x < width ? std::min(count, width - x) : 0; };
    while (row < height) {
        if (data.size() - pos < 2) {
            return "The RLE data end early, at row " + std::to_string(row) + " of " + std::to_string(height) +
                   " counted from the first stored.";
        }
        const int count = data[pos];
        const std::uint8_t value = data[pos + 1];
        pos += 2;
        if (count > 0) {
            const int n = inRow(count);
            if (n > 0) {
                const auto even = static_cast<std::uint8_t>(fourBits ? value >> 4 : value);
                const auto odd = static_cast<std::uint8_t>(fourBits ? value & 0x0F : value);
                PutRun(FileRowIndices(picture, topDown, row) + x, n, even, odd);
            }
            x += n;
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++row;
        } else if (value == 1) {  // end of bitmap
            break;
        } else if (value == 2) {  // delta
            if (data.size() - pos < 2) return "The RLE data end inside a move.";
            x += data[pos];
            row += data[pos + 1];
            pos += 2;
        } else {  // a literal run of `value` pixels, padded to a whole word
            std::size_t length = fourBits ? (value + 1u) / 2 : value;
            length += length % 2;
            if (data.size() - pos < length) return "The RLE data end inside a run of pixels.";
            const int n = inRow(value);
            if (n > 0) PutLiteral(FileRowIndices(picture, topDown, row) + x, &data[pos], n, fourBits);
            x += n;
            pos += length;
        }
    }
    return {};
}

std::string PaletteText(const BmpForm& form) {
    if (form.BitCount > 8) return "without a palette";
    return "with " + std::to_string(form.PaletteSize) + (form.PaletteSize == 1 ? " colour" : " colours");
}

}  // namespace

std::string DescribeForm(const BmpForm& form) {
    std::string text = std::to_string(form.BitCount) + "-bit " + PaletteText(form);
    if (form.BitCount == 16 && form.ChannelBits != std::array<int, 3>{5, 5, 5}) {
        text += " (" + std::to_string(form.ChannelBits[0]) + "-" + std::to_string(form.ChannelBits[1]) + "-" +
                std::to_string(form.ChannelBits[2]) + ")";
    }
    if (form.Compression != BiRgb) text += ", " + CompressionName(form.Compression);
    if (form.TopDown) text += ", top-down rows";
    if (form.HeaderSize == CoreHeaderSize) {
        text += ", OS/2 12-byte header";
    } else if (form.HeaderSize != InfoHeaderSize) {
        text += ", " + std::to_string(form.HeaderSize) + "-byte header";
    }
    return text;
}

std::string DecodeBmpInto(std::span<const std::uint8_t> bytes, int width, int height, IndexedColours colours,
                          BmpPicture& picture) {
    Header header;
    if (std::string problem = ReadHeader(bytes, header); !problem.empty()) return problem;
    const bool topDown = header.Height < 0;
    const std::int64_t rows = topDown ? -header.Height : header.Height;
    if (header.Width != width || rows != height) {
        return "The picture is " + std::to_string(header.Width) + " x " + std::to_string(rows) +
               " pixels; a sheet is " + std::to_string(width) + " x " + std::to_string(height) + ".";
    }
    const int bits = header.BitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return "It has " + std::to_string(bits) +
               " bits per pixel; a sheet needs 1, 4, 8, 16, 24 or 32 (best 4, as written).";
    }
    if (!CompressionFits(header.Compression, bits)) {
        return "It is " + CompressionName(header.Compression) + " at " + std::to_string(bits) +
               " bits per pixel; a sheet must be saved uncompressed (or RLE).";
    }
    DefaultMasks(header);

    BmpForm& form = picture.Form;
    form = BmpForm{};
    form.HeaderSize = header.Size;
    form.Width = width;
    form.Height = height;
    form.BitCount = bits;
    form.Compression = header.Compression;
    form.TopDown = topDown;
    picture.Palette.clear();
    ReadPalette(bytes, header, picture);
    form.PaletteSize = static_cast<int>(picture.Palette.size());
    if (bits <= 8 && picture.Palette.empty()) return "Its palette is missing.";
    form.ChannelBits = bits <= 8 ? std::array<int, 3>{8, 8, 8}
                                 : std::array<int, 3>{Channel(header.Masks[0]).Bits, Channel(header.Masks[1]).Bits,
                                                      Channel(header.Masks[2]).Bits};

    if (header.OffBits >= bytes.size()) {
        return "Its pixel data would begin at byte " + std::to_string(header.OffBits) + ", past the end of the file (" +
               std::to_string(bytes.size()) + " bytes).";
    }
    const std::span<const std::uint8_t> data = bytes.subspan(header.OffBits);
    const bool runLengths = header.Compression == BiRle8 || header.Compression == BiRle4;
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    if (!runLengths && data.size() < stride * height) {
        return "The pixel data end after " + std::to_string(data.size()) + " of " + std::to_string(stride * height) +
               " bytes.";
    }
    // Uncompressed data set every pixel, so only run lengths need the picture cleared first. A
    // picture decoded into before keeps its memory; without a palette its indices are left as
    // they were, unused, so that the next paletted file finds them at their size.
    const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
    std::vector<std::uint8_t>& indices = picture.Indices;
    picture.Placed = false;
    picture.WidePlaced = false;
    const ColourRows colourRows{data, stride, bits, header.Masks};
    if (bits > 8 && colours == IndexedColours::Deferred) {
        // Its file's palette, if it gave one, is of no use to a picture of colours.
        HoldColourRows(colourRows, picture);
        return {};
    }
    if (bits <= 8) indices.resize(pixelCount);
    if (runLengths) std::fill_n(indices.data(), pixelCount, std::uint8_t{0});
    picture.Pixels.resize(pixelCount);
    if (runLengths) {
        if (std::string problem = ReadRunLengths(data, header.Compression == BiRle4, picture, topDown);
            !problem.empty()) {
            return problem;
        }
    } else if (bits > 8) {
        ReadColourRows(colourRows, picture);
    } else {
        ReadIndexRows(data, stride, picture);
    }
    if (colours == IndexedColours::Filled) FillColours(picture);
    return {};
}

BmpDecoding DecodeBmp(std::span<const std::uint8_t> bytes, int width, int height, IndexedColours colours) {
    BmpDecoding decoding;
    decoding.Detail = DecodeBmpInto(bytes, width, height, colours, decoding.Picture);
    decoding.Ok = decoding.Detail.empty();
    if (!decoding.Ok) decoding.Picture = BmpPicture{};
    if (!decoding.Picture.ByIndex()) decoding.Picture.Indices.clear();
    if (!decoding.Picture.WidePlaced) decoding.Picture.WideIndices.clear();
    return decoding;
}

using IndexCounts = std::array<std::array<std::size_t, 256>, 4>;

// The eight indices of `word`, as memory holds them, counted into the four tables by turns; one
// count where they are all one index.
VORLITH_PIXEL_INLINE void CountEight(IndexCounts& counts, std::uint64_t word) {
    const auto first = static_cast<std::uint8_t>(word & 0xFF);
    if (word == EightOf(first)) {
        counts[0][first] += 8;
        return;
    }
    for (std::size_t k = 0; k < 8; ++k) ++counts[k % 4][(word >> (8 * k)) & 0xFF];
}

// A sheet is mostly long runs of one index: sixteen pixels of the same index are counted at
// once, read as two words, and the rest into four tables by turns, so that no count waits on
// the one before.
VORLITH_PIXEL_LOOP std::array<std::size_t, 256> CountIndices(const BmpPicture& picture) {
    static_assert(std::endian::native == std::endian::little);
    IndexCounts counts{};
    const std::uint8_t* at = picture.Indices.data();
    const std::size_t size = picture.Indices.size();
    std::size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        std::memcpy(&first, at + i, sizeof first);
        std::memcpy(&second, at + i + 8, sizeof second);
        const auto index = static_cast<std::uint8_t>(first & 0xFF);
        if (first == second && first == EightOf(index)) {
            counts[0][index] += 16;
            continue;
        }
        CountEight(counts, first);
        CountEight(counts, second);
    }
    for (; i < size; ++i) ++counts[0][at[i]];
    for (std::size_t index = 0; index < 256; ++index) {
        counts[0][index] += counts[1][index] + counts[2][index] + counts[3][index];
    }
    return counts[0];
}

std::uint32_t ColourOfIndex(const BmpPicture& picture, std::size_t index) {
    return index < picture.Palette.size() ? picture.Palette[index] : NoColour;
}

std::uint32_t ColourAt(const BmpPicture& picture, std::size_t pixel) {
    if (picture.ByIndex()) return ColourOfIndex(picture, picture.Indices[pixel]);
    if (picture.WidePlaced) return ColourOfIndex(picture, picture.WideIndices[pixel]);
    return picture.Pixels[pixel];
}

void FillColours(BmpPicture& picture) {
    if (picture.Indexed()) ColoursOfIndices(picture);
}

}  // namespace vorlith
