#include "sheet/BmpPicture.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <utility>

#include "sheet/ByteTranspose.h"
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

struct Channel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    int Bits = 0;  // at most 8: wider channels keep their top 8 bits

    std::uint32_t Field = 0;  // the channel's bits once shifted down; 0 for no channel

    explicit Channel(std::uint32_t mask = 0) : Mask(mask) {
        if (mask == 0) return;
        Shift = std::countr_zero(mask);
        Bits = std::popcount(mask);
        if (Bits > 8) {
            Shift += Bits - 8;
            Bits = 8;
        }
        Field = (1u << Bits) - 1;
    }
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

// A pixel value's three channels as a colour, each at the file's own precision. The shifts and
// fields are plain values, copied into the loops that use them, so that they stay in registers
// rather than being read again after every store of a pixel.
struct Unpacker {
    std::uint32_t RedShift = 0;
    std::uint32_t RedField = 0;
    std::uint32_t GreenShift = 0;
    std::uint32_t GreenField = 0;
    std::uint32_t BlueShift = 0;
    std::uint32_t BlueField = 0;

    explicit Unpacker(const std::array<std::uint32_t, 3>& masks) {
        const Channel red(masks[0]);
        const Channel green(masks[1]);
        const Channel blue(masks[2]);
        RedShift = static_cast<std::uint32_t>(red.Shift);
        RedField = red.Field;
        GreenShift = static_cast<std::uint32_t>(green.Shift);
        GreenField = green.Field;
        BlueShift = static_cast<std::uint32_t>(blue.Shift);
        BlueField = blue.Field;
    }
};

// The bytes of a group of eight pixels, as memory holds them, in up to four words. Kept in
// named values rather than an array: the sanitizers' alignment checks of an array's elements
// would keep it in memory, eight pixels costing a clearing call and a load and store a word.
struct GroupWords {
    std::uint64_t W0 = 0;
    std::uint64_t W1 = 0;
    std::uint64_t W2 = 0;
    std::uint64_t W3 = 0;
};

VORLITH_PIXEL_INLINE std::uint64_t LoadWord(const std::uint8_t* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

template <std::size_t Bytes>
VORLITH_PIXEL_INLINE GroupWords LoadGroup(const std::uint8_t* at) {
    GroupWords words;
    words.W0 = LoadWord(at);
    words.W1 = LoadWord(at + 8);
    if constexpr (Bytes >= 3) words.W2 = LoadWord(at + 16);
    if constexpr (Bytes >= 4) words.W3 = LoadWord(at + 24);
    return words;
}

template <std::size_t K>
VORLITH_PIXEL_INLINE std::uint64_t WordOf(GroupWords words) {
    static_assert(K < 4);
    if constexpr (K == 0) {
        return words.W0;
    } else if constexpr (K == 1) {
        return words.W1;
    } else if constexpr (K == 2) {
        return words.W2;
    } else {
        return words.W3;
    }
}

VORLITH_PIXEL_INLINE bool SameWords(GroupWords a, GroupWords b) {
    return ((a.W0 ^ b.W0) | (a.W1 ^ b.W1) | (a.W2 ^ b.W2) | (a.W3 ^ b.W3)) == 0;
}

// Pixel `I` of a group of eight, `Bytes` bytes each.
template <std::size_t Bytes, std::size_t I>
VORLITH_PIXEL_INLINE std::uint32_t GroupPixel(GroupWords words) {
    constexpr std::size_t Bit = I * Bytes * 8;
    std::uint64_t value = WordOf<Bit / 64>(words) >> (Bit % 64);
    if constexpr (Bit % 64 + Bytes * 8 > 64) value |= WordOf<Bit / 64 + 1>(words) << (64 - Bit % 64);
    return static_cast<std::uint32_t>(value & ((std::uint64_t{1} << (Bytes * 8)) - 1));
}

// The words of a group of eight pixels that all have `value`.
template <std::size_t Bytes>
VORLITH_PIXEL_INLINE GroupWords GroupOf(std::uint32_t value) {
    const std::uint64_t v = value;
    if constexpr (Bytes == 2) {
        return {v * 0x0001000100010001u, v * 0x0001000100010001u, 0, 0};
    } else if constexpr (Bytes == 3) {
        return {v | v << 24 | v << 48, v >> 16 | v << 8 | v << 32 | v << 56, v >> 8 | v << 16 | v << 40, 0};
    } else {
        const std::uint64_t two = v | v << 32;
        return {two, two, two, two};
    }
}

VORLITH_PIXEL_INLINE TColor ColourOf(Unpacker unpacker, std::uint32_t value) {
    return MakeColor((value >> (unpacker.RedShift & 31)) & unpacker.RedField,
                     (value >> (unpacker.GreenShift & 31)) & unpacker.GreenField,
                     (value >> (unpacker.BlueShift & 31)) & unpacker.BlueField);
}

// The value of the pixel last read and its colour.
struct RunState {
    std::uint32_t Value = 0;
    TColor Colour = 0;
};

// `state` moved on to pixel `I` of a group: its colour worked out only where its value changed.
template <std::size_t Bytes, std::size_t I>
VORLITH_PIXEL_INLINE RunState Next(RunState state, GroupWords words, Unpacker unpacker) {
    const std::uint32_t value = GroupPixel<Bytes, I>(words);
    if (value == state.Value) return state;
    return {value, ColourOf(unpacker, value)};
}

VORLITH_PIXEL_INLINE void StoreTwo(std::uint32_t* out, TColor first, TColor second) {
    const std::uint64_t two = first | std::uint64_t{second} << 32;
    std::memcpy(out, &two, sizeof two);
}

// The value of pixel `x` of a row of `Bytes` bytes a pixel, one at a time.
template <std::size_t Bytes>
VORLITH_PIXEL_INLINE std::uint32_t PixelValue(const std::uint8_t* line, int x) {
    const std::uint8_t* at = line + static_cast<std::size_t>(x) * Bytes;
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < Bytes; ++k) value |= static_cast<std::uint32_t>(at[k]) << (8 * k);
    return value;
}

// One row of 16-, 24- or 32-bit pixels as colours. A sheet is mostly long runs of one colour:
// eight pixels are read as whole words, and where they repeat the pixel before, they are all
// given its colour at once; otherwise each pixel's colour is worked out where it differs from
// the one before it. The state is passed by value throughout, so that it stays in registers.
template <std::size_t Bytes>
VORLITH_PIXEL_LOOP void ReadColourRow(const std::uint8_t* line, int width, const Unpacker& unpackerIn,
                                      std::uint32_t* out) {
    static_assert(std::endian::native == std::endian::little);
    const Unpacker unpacker = unpackerIn;
    const auto valueAt = [line](int x) { return PixelValue<Bytes>(line, x); };
    if (width <= 0) return;
    RunState state{valueAt(0), 0};
    state.Colour = ColourOf(unpacker, state.Value);
    GroupWords run = GroupOf<Bytes>(state.Value);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const GroupWords words = LoadGroup<Bytes>(line + static_cast<std::size_t>(x) * Bytes);
        std::uint32_t* to = out + x;
        if (SameWords(words, run)) {
            for (int k = 0; k < 8; k += 2) StoreTwo(to + k, state.Colour, state.Colour);
            continue;
        }
        const RunState s0 = Next<Bytes, 0>(state, words, unpacker);
        const RunState s1 = Next<Bytes, 1>(s0, words, unpacker);
        const RunState s2 = Next<Bytes, 2>(s1, words, unpacker);
        const RunState s3 = Next<Bytes, 3>(s2, words, unpacker);
        const RunState s4 = Next<Bytes, 4>(s3, words, unpacker);
        const RunState s5 = Next<Bytes, 5>(s4, words, unpacker);
        const RunState s6 = Next<Bytes, 6>(s5, words, unpacker);
        state = Next<Bytes, 7>(s6, words, unpacker);
        StoreTwo(to, s0.Colour, s1.Colour);
        StoreTwo(to + 2, s2.Colour, s3.Colour);
        StoreTwo(to + 4, s4.Colour, s5.Colour);
        StoreTwo(to + 6, s6.Colour, state.Colour);
        run = GroupOf<Bytes>(state.Value);
    }
    for (; x < width; ++x) {
        const std::uint32_t value = valueAt(x);
        if (value != state.Value) state = {value, ColourOf(unpacker, value)};
        out[x] = state.Colour;
    }
}

// The colours of a picture as they are met, for holding it by index: at most 256 of them, in a
// table of a fixed size, so that a lookup's bounds are constants.
class NarrowPlaces {
public:
    static constexpr std::size_t MostPlaced = 256;
    static constexpr int Full = -1;  // the place of a colour past the first MostPlaced

    explicit NarrowPlaces(std::vector<TColor>& colours) : colours_(colours) {
        keys_.fill(Empty);
        colours_.clear();
    }

    // The place of `colour`, a new colour taking the next: Full past MostPlaced colours.
    VORLITH_PIXEL_INLINE int Of(TColor colour) {
        std::size_t slot = (colour * 0x9E3779B1u) >> (32 - SlotBits);
        while (keys_[slot] != colour) {
            if (keys_[slot] == Empty) return Add(slot, colour);
            slot = (slot + 1) & (Slots - 1);
        }
        return places_[slot];
    }

    // Adds `n` pixels to those of `place`; what a Full place adds is of no use.
    VORLITH_PIXEL_INLINE void Count(int place, std::uint32_t n) {
        counts_[static_cast<std::size_t>(place) & 0xFF] += n;
    }
    // How many pixels of each colour were counted, in place order.
    std::span<const std::uint32_t> Counts() const { return {counts_.data(), colours_.size()}; }

private:
    static constexpr int SlotBits = 9;  // twice MostPlaced
    static constexpr std::size_t Slots = std::size_t{1} << SlotBits;
    static constexpr std::uint32_t Empty = 0xFFFFFFFFu;  // no colour a file's channels make

    int Add(std::size_t slot, TColor colour) {
        if (colours_.size() == MostPlaced) return Full;
        keys_[slot] = colour;
        places_[slot] = static_cast<std::uint8_t>(colours_.size());
        colours_.push_back(colour);
        return places_[slot];
    }

    std::array<std::uint32_t, Slots> keys_{};
    std::array<std::uint8_t, Slots> places_{};
    std::array<std::uint32_t, MostPlaced> counts_{};
    std::vector<TColor>& colours_;
};

// The same for up to MostWidePlaced colours, going on from the colours met so far: the table
// grows to stay at most half full, so that it costs what the picture's colours need.
class WidePlaces {
public:
    static constexpr int Full = -1;

    explicit WidePlaces(std::vector<TColor>& colours) : colours_(colours) { Rehash(1024); }

    VORLITH_PIXEL_INLINE int Of(TColor colour) {
        const std::uint32_t* keys = keys_.data();
        std::size_t slot = (colour * 0x9E3779B1u) >> shift_;
        while (keys[slot] != colour) {
            if (keys[slot] == Empty) return Add(slot, colour);
            slot = (slot + 1) & mask_;
        }
        return places_[slot];
    }

    // As for NarrowPlaces; a place is less than half the table's size, and Full its last slot.
    VORLITH_PIXEL_INLINE void Count(int place, std::uint32_t n) {
        counts_[static_cast<std::size_t>(place) & mask_] += n;
    }
    // The counts, in place order, handed over.
    std::vector<std::uint32_t> TakeCounts() {
        counts_.resize(colours_.size());
        return std::move(counts_);
    }

private:
    static constexpr std::uint32_t Empty = 0xFFFFFFFFu;

    int Add(std::size_t slot, TColor colour) {
        if (colours_.size() == MostWidePlaced) return Full;
        const auto place = static_cast<std::uint16_t>(colours_.size());
        colours_.push_back(colour);
        if (2 * colours_.size() > keys_.size()) {
            Rehash(2 * keys_.size());
        } else {
            keys_[slot] = colour;
            places_[slot] = place;
        }
        return place;
    }

    // A table of `slots` (a power of two) holding every colour met so far.
    void Rehash(std::size_t slots) {
        keys_.assign(slots, Empty);
        places_.assign(slots, 0);
        counts_.resize(slots, 0);
        mask_ = slots - 1;
        shift_ = 32 - static_cast<unsigned>(std::countr_zero(slots));
        for (std::size_t place = 0; place < colours_.size(); ++place) {
            std::size_t slot = (colours_[place] * 0x9E3779B1u) >> shift_;
            while (keys_[slot] != Empty) slot = (slot + 1) & mask_;
            keys_[slot] = colours_[place];
            places_[slot] = static_cast<std::uint16_t>(place);
        }
    }

    std::vector<std::uint32_t> keys_;
    std::vector<std::uint16_t> places_;
    std::vector<std::uint32_t> counts_;
    std::size_t mask_ = 0;
    unsigned shift_ = 0;
    std::vector<TColor>& colours_;
};

// `count` places of a byte from `in` as places of two bytes into `out`, each counted.
VORLITH_PIXEL_LOOP void WidenPlaces(const std::uint8_t* in, std::size_t count, WidePlaces& places, std::uint16_t* out) {
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = in[i];
        places.Count(in[i], 1);
    }
}

// The value of the pixel last read and its colour's place.
struct PlaceState {
    std::uint32_t Value = 0;
    int Place = 0;
};

template <std::size_t Bytes, std::size_t I, typename Places>
VORLITH_PIXEL_INLINE PlaceState NextPlace(PlaceState state, GroupWords words, Unpacker unpacker, Places& places) {
    const std::uint32_t value = GroupPixel<Bytes, I>(words);
    if (value == state.Value) return state;
    return {value, places.Of(ColourOf(unpacker, value))};
}

// Eight places into `to`, a byte or two each.
template <typename Place>
VORLITH_PIXEL_INLINE void StoreEight(Place* to, int p0, int p1, int p2, int p3, int p4, int p5, int p6, int p7) {
    constexpr unsigned Bits = 8 * sizeof(Place);
    constexpr std::uint64_t Mask = (std::uint64_t{1} << Bits) - 1;
    const auto put = [](int place, unsigned k) { return (static_cast<std::uint64_t>(place) & Mask) << (Bits * k); };
    if constexpr (sizeof(Place) == 1) {
        const std::uint64_t word =
            put(p0, 0) | put(p1, 1) | put(p2, 2) | put(p3, 3) | put(p4, 4) | put(p5, 5) | put(p6, 6) | put(p7, 7);
        std::memcpy(to, &word, sizeof word);
    } else {
        const std::uint64_t first = put(p0, 0) | put(p1, 1) | put(p2, 2) | put(p3, 3);
        const std::uint64_t second = put(p4, 0) | put(p5, 1) | put(p6, 2) | put(p7, 3);
        std::memcpy(to, &first, sizeof first);
        std::memcpy(to + 4, &second, sizeof second);
    }
}

// One row of 16-, 24- or 32-bit pixels as the places of their colours, a byte or two each, read
// as ReadColourRow reads them, each counted; false once the row meets a colour past the most
// `places` allows.
template <std::size_t Bytes, typename Places, typename Place>
VORLITH_PIXEL_LOOP bool PlaceColourRow(const std::uint8_t* line, int width, const Unpacker& unpackerIn, Places& places,
                                       Place* out) {
    static_assert(std::endian::native == std::endian::little);
    const Unpacker unpacker = unpackerIn;
    const auto valueAt = [line](int x) { return PixelValue<Bytes>(line, x); };
    if (width <= 0) return true;
    PlaceState state{valueAt(0), 0};
    state.Place = places.Of(ColourOf(unpacker, state.Value));
    // Full is negative: any place that was Full shows in the sign of `met`.
    int met = state.Place;
    GroupWords run = GroupOf<Bytes>(state.Value);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const GroupWords words = LoadGroup<Bytes>(line + static_cast<std::size_t>(x) * Bytes);
        if (SameWords(words, run)) {
            const int p = state.Place;
            StoreEight(out + x, p, p, p, p, p, p, p, p);
            places.Count(p, 8);
            continue;
        }
        const PlaceState s0 = NextPlace<Bytes, 0>(state, words, unpacker, places);
        const PlaceState s1 = NextPlace<Bytes, 1>(s0, words, unpacker, places);
        const PlaceState s2 = NextPlace<Bytes, 2>(s1, words, unpacker, places);
        const PlaceState s3 = NextPlace<Bytes, 3>(s2, words, unpacker, places);
        const PlaceState s4 = NextPlace<Bytes, 4>(s3, words, unpacker, places);
        const PlaceState s5 = NextPlace<Bytes, 5>(s4, words, unpacker, places);
        const PlaceState s6 = NextPlace<Bytes, 6>(s5, words, unpacker, places);
        state = NextPlace<Bytes, 7>(s6, words, unpacker, places);
        met |= s0.Place | s1.Place | s2.Place | s3.Place | s4.Place | s5.Place | s6.Place | state.Place;
        StoreEight(out + x, s0.Place, s1.Place, s2.Place, s3.Place, s4.Place, s5.Place, s6.Place, state.Place);
        places.Count(s0.Place, 1);
        places.Count(s1.Place, 1);
        places.Count(s2.Place, 1);
        places.Count(s3.Place, 1);
        places.Count(s4.Place, 1);
        places.Count(s5.Place, 1);
        places.Count(s6.Place, 1);
        places.Count(state.Place, 1);
        run = GroupOf<Bytes>(state.Value);
    }
    for (; x < width; ++x) {
        const std::uint32_t value = valueAt(x);
        if (value != state.Value) state = {value, places.Of(ColourOf(unpacker, value))};
        met |= state.Place;
        out[x] = static_cast<Place>(state.Place);
        places.Count(state.Place, 1);
    }
    return met >= 0;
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

// Row by row into the picture's own row, which the row order gives. The branches depend on
// the header alone, not on the pixels.
// The file rows from `fromRow` on.
void ReadUncompressed(std::span<const std::uint8_t> data, const Header& header, std::size_t stride, BmpPicture& picture,
                      bool topDown, int fromRow = 0) {
    const int width = picture.Form.Width;
    const int height = picture.Form.Height;
    const int bits = header.BitCount;
    const Unpacker unpacker(header.Masks);
    const auto widthPixels = static_cast<std::size_t>(width);
    for (int row = fromRow; row < height; ++row) {
        const std::uint8_t* line = data.data() + static_cast<std::size_t>(row) * stride;
        const auto y = static_cast<std::size_t>(topDown ? row : height - 1 - row);
        if (bits == 8) {
            std::copy_n(line, widthPixels, &picture.Indices[y * widthPixels]);
        } else if (bits < 8) {
            ReadIndexRow(line, width, bits, &picture.Indices[y * widthPixels]);
        } else if (bits == 16) {
            ReadColourRow<2>(line, width, unpacker, &picture.Pixels[y * widthPixels]);
        } else if (bits == 24) {
            ReadColourRow<3>(line, width, unpacker, &picture.Pixels[y * widthPixels]);
        } else {
            ReadColourRow<4>(line, width, unpacker, &picture.Pixels[y * widthPixels]);
        }
    }
}

// The file rows from `fromRow` on of a picture of colours as the places of their colours, into
// `out` (the picture's rows from the top), their colours into `places` in the order first met:
// the row it stopped at, `height` unless a row met more colours than `places` allows.
template <typename Places, typename Place>
int PlaceUncompressed(std::span<const std::uint8_t> data, const Header& header, std::size_t stride, const BmpForm& form,
                      Places& places, int fromRow, Place* out) {
    const int width = form.Width;
    const int height = form.Height;
    const int bits = header.BitCount;
    const Unpacker unpacker(header.Masks);
    const auto widthPixels = static_cast<std::size_t>(width);
    for (int row = fromRow; row < height; ++row) {
        const std::uint8_t* line = data.data() + static_cast<std::size_t>(row) * stride;
        const auto y = static_cast<std::size_t>(form.TopDown ? row : height - 1 - row);
        Place* to = out + y * widthPixels;
        const bool placed = bits == 16   ? PlaceColourRow<2>(line, width, unpacker, places, to)
                            : bits == 24 ? PlaceColourRow<3>(line, width, unpacker, places, to)
                                         : PlaceColourRow<4>(line, width, unpacker, places, to);
        if (!placed) return row;
    }
    return height;
}

// Where the first `rows` file rows lie among the picture's pixels: its first rows, or its last
// ones for bottom-up rows.
std::pair<std::size_t, std::size_t> FileRowsSpan(const BmpForm& form, int rows) {
    const std::size_t all = static_cast<std::size_t>(form.Width) * static_cast<std::size_t>(form.Height);
    const std::size_t some = static_cast<std::size_t>(form.Width) * static_cast<std::size_t>(rows);
    return form.TopDown ? std::pair{std::size_t{0}, some} : std::pair{all - some, all};
}

// The colours of pixels `begin` to `end` from their indices and the palette.
VORLITH_PIXEL_LOOP void ColoursOfIndices(BmpPicture& picture, std::size_t begin, std::size_t end) {
    // Every index maps to a colour, NoColour past the palette, so the loop looks up and never tests.
    std::array<std::uint32_t, 256> colourOf{};
    colourOf.fill(NoColour);
    std::copy_n(picture.Palette.begin(), std::min<std::size_t>(picture.Palette.size(), colourOf.size()),
                colourOf.begin());
    const std::uint8_t* indices = picture.Indices.data();
    std::uint32_t* pixels = picture.Pixels.data();
    for (std::size_t i = begin; i < end; ++i) pixels[i] = colourOf[indices[i]];
}

// The same from places of two bytes, each of them a place in the palette.
VORLITH_PIXEL_LOOP void ColoursOfWidePlaces(BmpPicture& picture, std::size_t begin, std::size_t end) {
    const std::uint16_t* places = picture.WideIndices.data();
    const TColor* colours = picture.Palette.data();
    std::uint32_t* pixels = picture.Pixels.data();
    for (std::size_t i = begin; i < end; ++i) pixels[i] = colours[places[i]];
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
    if (bits > 8 && colours == IndexedColours::Deferred) {
        // Its file's palette, if it gave one, is of no use to a picture of colours. Placed a byte
        // a pixel while it has at most 256 colours; past that, the rows placed so far are widened
        // and the rest placed two bytes a pixel; past MostWidePlaced, the rows placed are given
        // their colours and the rest read as colours. No row is read twice but the one where a
        // limit was passed.
        indices.resize(pixelCount);
        NarrowPlaces narrowPlaces(picture.Palette);
        const int narrow = PlaceUncompressed(data, header, stride, form, narrowPlaces, 0, indices.data());
        if (narrow == height) {
            picture.Placed = true;
            picture.PlaceCounts.assign(narrowPlaces.Counts().begin(), narrowPlaces.Counts().end());
            return {};
        }
        std::vector<std::uint16_t>& wide = picture.WideIndices;
        wide.resize(pixelCount);
        WidePlaces widePlaces(picture.Palette);
        const auto [narrowBegin, narrowEnd] = FileRowsSpan(form, narrow);
        WidenPlaces(indices.data() + narrowBegin, narrowEnd - narrowBegin, widePlaces, wide.data() + narrowBegin);
        const int placed = PlaceUncompressed(data, header, stride, form, widePlaces, narrow, wide.data());
        if (placed == height) {
            picture.WidePlaced = true;
            picture.PlaceCounts = widePlaces.TakeCounts();
            return {};
        }
        picture.Pixels.resize(pixelCount);
        const auto [begin, end] = FileRowsSpan(form, placed);
        ColoursOfWidePlaces(picture, begin, end);
        picture.Palette.clear();
        ReadUncompressed(data, header, stride, picture, topDown, placed);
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
    } else {
        ReadUncompressed(data, header, stride, picture, topDown);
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
    if (picture.Indexed()) ColoursOfIndices(picture, 0, picture.Indices.size());
}

}  // namespace vorlith
