#include "sheet/ColourRows.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "sheet/ByteTranspose.h"
#include "sheet/PixelLoop.h"

namespace vorlith {

namespace {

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

// The file rows from `fromRow` on of a picture of colours as the places of their colours, into
// `out` (the picture's rows from the top), their colours into `places` in the order first met:
// the row it stopped at, `height` unless a row met more colours than `places` allows.
template <typename Places, typename Place>
int PlaceRows(const ColourRows& rows, const BmpForm& form, Places& places, int fromRow, Place* out) {
    const int width = form.Width;
    const int height = form.Height;
    const int bits = rows.BitCount;
    const Unpacker unpacker(rows.Masks);
    const auto widthPixels = static_cast<std::size_t>(width);
    for (int row = fromRow; row < height; ++row) {
        const std::uint8_t* line = rows.Data.data() + static_cast<std::size_t>(row) * rows.Stride;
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

// The same from places of two bytes, each of them a place in the palette.
VORLITH_PIXEL_LOOP void ColoursOfWidePlaces(BmpPicture& picture, std::size_t begin, std::size_t end) {
    const std::uint16_t* places = picture.WideIndices.data();
    const TColor* colours = picture.Palette.data();
    std::uint32_t* pixels = picture.Pixels.data();
    for (std::size_t i = begin; i < end; ++i) pixels[i] = colours[places[i]];
}

}  // namespace

void ReadColourRows(const ColourRows& rows, BmpPicture& picture, int fromRow) {
    const int width = picture.Form.Width;
    const int height = picture.Form.Height;
    const Unpacker unpacker(rows.Masks);
    const auto widthPixels = static_cast<std::size_t>(width);
    for (int row = fromRow; row < height; ++row) {
        const std::uint8_t* line = rows.Data.data() + static_cast<std::size_t>(row) * rows.Stride;
        const auto y = static_cast<std::size_t>(picture.Form.TopDown ? row : height - 1 - row);
        std::uint32_t* out = &picture.Pixels[y * widthPixels];
        if (rows.BitCount == 16) {
            ReadColourRow<2>(line, width, unpacker, out);
        } else if (rows.BitCount == 24) {
            ReadColourRow<3>(line, width, unpacker, out);
        } else {
            ReadColourRow<4>(line, width, unpacker, out);
        }
    }
}

void HoldColourRows(const ColourRows& rows, BmpPicture& picture) {
    // No row is read twice but the one where a limit was passed.
    const BmpForm& form = picture.Form;
    const int height = form.Height;
    const std::size_t pixelCount = static_cast<std::size_t>(form.Width) * static_cast<std::size_t>(height);
    picture.Placed = false;
    picture.WidePlaced = false;
    std::vector<std::uint8_t>& indices = picture.Indices;
    indices.resize(pixelCount);
    NarrowPlaces narrowPlaces(picture.Palette);
    const int narrow = PlaceRows(rows, form, narrowPlaces, 0, indices.data());
    if (narrow == height) {
        picture.Placed = true;
        picture.PlaceCounts.assign(narrowPlaces.Counts().begin(), narrowPlaces.Counts().end());
        return;
    }
    std::vector<std::uint16_t>& wide = picture.WideIndices;
    wide.resize(pixelCount);
    WidePlaces widePlaces(picture.Palette);
    const auto [narrowBegin, narrowEnd] = FileRowsSpan(form, narrow);
    WidenPlaces(indices.data() + narrowBegin, narrowEnd - narrowBegin, widePlaces, wide.data() + narrowBegin);
    const int placed = PlaceRows(rows, form, widePlaces, narrow, wide.data());
    if (placed == height) {
        picture.WidePlaced = true;
        picture.PlaceCounts = widePlaces.TakeCounts();
        return;
    }
    picture.Pixels.resize(pixelCount);
    const auto [begin, end] = FileRowsSpan(form, placed);
    ColoursOfWidePlaces(picture, begin, end);
    picture.Palette.clear();
    ReadColourRows(rows, picture, placed);
}

}  // namespace vorlith
