#include "sheet/BmpPicture.h"

#include <bit>

#include "sheet/LittleEndian.h"

namespace vorlith {

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t V2HeaderSize = 52;  // the first that holds the colour masks
constexpr std::size_t MasksOffset = 54;
constexpr std::uint16_t BmSignature = 0x4D42;

struct Channel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    int Bits = 0;  // at most 8: wider channels keep their top 8 bits

    explicit Channel(std::uint32_t mask = 0) : Mask(mask) {
        if (mask == 0) return;
        Shift = std::countr_zero(mask);
        Bits = std::popcount(mask);
        if (Bits > 8) {
            Shift += Bits - 8;
            Bits = 8;
        }
    }
    std::uint32_t Of(std::uint32_t pixel) const { return Bits == 0 ? 0 : (pixel >> Shift) & ((1u << Bits) - 1); }
};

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

BmpDecoding Refuse(std::string detail) {
    BmpDecoding decoding;
    decoding.Detail = std::move(detail);
    return decoding;
}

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

class PixelSink {
public:
    PixelSink(BmpPicture& picture, bool topDown) : picture_(picture), topDown_(topDown) {}

    // File row `row` (0 = the first stored), column x.
    void SetIndex(int row, int x, std::uint8_t index) { picture_.Indices[Position(row, x)] = index; }
    void SetColour(int row, int x, std::uint32_t colour) { picture_.Pixels[Position(row, x)] = colour; }

private:
    std::size_t Position(int row, int x) const {
        const int y = topDown_ ? row : picture_.Form.Height - 1 - row;
        return static_cast<std::size_t>(y) * picture_.Form.Width + x;
    }

    BmpPicture& picture_;
    bool topDown_;
};

void ReadUncompressed(std::span<const std::uint8_t> data, const Header& header, std::size_t stride, BmpPicture& picture,
                      PixelSink& sink) {
    const int width = picture.Form.Width;
    const int bits = header.BitCount;
    const Channel red(header.Masks[0]);
    const Channel green(header.Masks[1]);
    const Channel blue(header.Masks[2]);
    for (int row = 0; row < picture.Form.Height; ++row) {
        const std::uint8_t* line = data.data() + static_cast<std::size_t>(row) * stride;
        for (int x = 0; x < width; ++x) {
            if (bits <= 8) {
                const int bit = x * bits;
                const int shift = 8 - bits - bit % 8;
                sink.SetIndex(row, x, static_cast<std::uint8_t>((line[bit / 8] >> shift) & ((1 << bits) - 1)));
                continue;
            }
            std::uint32_t value = 0;
            const std::size_t at = static_cast<std::size_t>(x) * (bits / 8);
            if (bits == 16) {
                value = line[at] | (line[at + 1] << 8);
            } else if (bits == 24) {
                value = line[at] | (line[at + 1] << 8) | (static_cast<std::uint32_t>(line[at + 2]) << 16);
            } else {
                value = line[at] | (line[at + 1] << 8) | (static_cast<std::uint32_t>(line[at + 2]) << 16) |
                        (static_cast<std::uint32_t>(line[at + 3]) << 24);
            }
            sink.SetColour(row, x, MakeColor(red.Of(value), green.Of(value), blue.Of(value)));
        }
    }
}

// RLE8 or RLE4 from `data` into the indices. Every step takes at least two bytes, so the
// loop ends within the file; pixels a run puts past a row's end are dropped, pixels the data
// skip stay index 0.
std::string ReadRunLengths(std::span<const std::uint8_t> data, bool fourBits, BmpPicture& picture, PixelSink& sink) {
    const int width = picture.Form.Width;
    const int height = picture.Form.Height;
    std::size_t pos = 0;
    int x = 0;
    int row = 0;
    const auto put = [&](std::uint8_t index) {
        if (x < width && row < height) sink.SetIndex(row, x, index);
        ++x;
    };
    while (row < height) {
        if (data.size() - pos < 2) {
            return "The RLE data end early, at row " + std::to_string(row) + " of " + std::to_string(height) +
                   " counted from the first stored.";
        }
        const int count = data[pos];
        const std::uint8_t value = data[pos + 1];
        pos += 2;
        if (count > 0) {
            for (int i = 0; i < count && x < width; ++i) {
                put(fourBits ? static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            }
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
            for (int i = 0; i < value && x < width; ++i) {
                const std::uint8_t both = data[pos + (fourBits ? i / 2 : i)];
                put(fourBits ? static_cast<std::uint8_t>(i % 2 == 0 ? both >> 4 : both & 0x0F) : both);
            }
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

BmpDecoding DecodeBmp(std::span<const std::uint8_t> bytes, int width, int height) {
    Header header;
    if (std::string problem = ReadHeader(bytes, header); !problem.empty()) return Refuse(problem);
    const bool topDown = header.Height < 0;
    const std::int64_t rows = topDown ? -header.Height : header.Height;
    if (header.Width != width || rows != height) {
        return Refuse("The picture is " + std::to_string(header.Width) + " x " + std::to_string(rows) +
                      " pixels; a sheet is " + std::to_string(width) + " x " + std::to_string(height) + ".");
    }
    const int bits = header.BitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return Refuse("It has " + std::to_string(bits) +
                      " bits per pixel; a sheet needs 1, 4, 8, 16, 24 or 32 (best 4, as written).");
    }
    if (!CompressionFits(header.Compression, bits)) {
        return Refuse("It is " + CompressionName(header.Compression) + " at " + std::to_string(bits) +
                      " bits per pixel; a sheet must be saved uncompressed (or RLE).");
    }
    DefaultMasks(header);

    BmpDecoding decoding;
    BmpPicture& picture = decoding.Picture;
    BmpForm& form = picture.Form;
    form.HeaderSize = header.Size;
    form.Width = width;
    form.Height = height;
    form.BitCount = bits;
    form.Compression = header.Compression;
    form.TopDown = topDown;
    ReadPalette(bytes, header, picture);
    form.PaletteSize = static_cast<int>(picture.Palette.size());
    if (bits <= 8 && picture.Palette.empty()) return Refuse("Its palette is missing.");
    form.ChannelBits = bits <= 8 ? std::array<int, 3>{8, 8, 8}
                                 : std::array<int, 3>{Channel(header.Masks[0]).Bits, Channel(header.Masks[1]).Bits,
                                                      Channel(header.Masks[2]).Bits};

    if (header.OffBits >= bytes.size()) {
        return Refuse("Its pixel data would begin at byte " + std::to_string(header.OffBits) +
                      ", past the end of the file (" + std::to_string(bytes.size()) + " bytes).");
    }
    const std::span<const std::uint8_t> data = bytes.subspan(header.OffBits);
    const bool runLengths = header.Compression == BiRle8 || header.Compression == BiRle4;
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    if (!runLengths && data.size() < stride * height) {
        return Refuse("The pixel data end after " + std::to_string(data.size()) + " of " +
                      std::to_string(stride * height) + " bytes.");
    }
    const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
    if (bits <= 8) picture.Indices.assign(pixelCount, 0);
    picture.Pixels.assign(pixelCount, NoColour);
    PixelSink sink(picture, topDown);
    if (runLengths) {
        if (std::string problem = ReadRunLengths(data, header.Compression == BiRle4, picture, sink); !problem.empty()) {
            return Refuse(problem);
        }
    } else {
        ReadUncompressed(data, header, stride, picture, sink);
    }
    if (bits <= 8) {
        for (std::size_t i = 0; i < pixelCount; ++i) {
            const std::uint8_t index = picture.Indices[i];
            picture.Pixels[i] = index < picture.Palette.size() ? picture.Palette[index] : NoColour;
        }
    }
    decoding.Ok = true;
    return decoding;
}

}  // namespace vorlith
