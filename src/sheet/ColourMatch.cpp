#include "sheet/ColourMatch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>

#include "sheet/ByteTranspose.h"
#include "sheet/PixelLoop.h"
#include "sheet/SheetFormat.h"

namespace vorlith {

namespace {

constexpr TColor White = 0xFFFFFF;
constexpr int SheetColours = LevelCount + 1;  // the levels and the frame
// Besides the given ramp, ramps from the background to each of the picture's commonest colours
// are tried; a sheet has at most eleven colours, so a few more are plenty.
constexpr std::size_t HighCandidates = 16;
// A picture of more colours than this was not painted with a sheet's own colours: only the
// given ramp is tried on it, so that no picture can make the search long.
constexpr std::size_t MostColoursToSearch = 1024;
constexpr std::uint8_t Ambiguous = 0xFE;

struct Distinct {
    std::uint32_t Colour = 0;
    std::size_t Count = 0;
};

VORLITH_PIXEL_INLINE unsigned ChannelOf(std::uint32_t colour, int channel) { return (colour >> (8 * channel)) & 0xFF; }

// The values that a file of `bits` (1 to 8) bits a channel may have stored for the 8-bit
// `wanted`: cut or rounded, one or two.
struct StoredValues {
    std::array<unsigned, 2> Values{};
    std::size_t Count = 1;

    StoredValues() = default;
    StoredValues(unsigned wanted, int bits) {
        Values[0] = wanted;
        if (bits >= 8) return;
        const unsigned top = (1u << bits) - 1;
        Values[0] = wanted >> (8 - bits);
        Values[1] = (wanted * top + 127) / 255;
        if (Values[1] != Values[0]) Count = 2;
    }
    const unsigned* begin() const { return Values.data(); }
    const unsigned* end() const { return Values.data() + Count; }
};

// The colours that a file of `bits` bits a channel may have stored for the 8-bit `wanted`,
// channel by channel: a channel the file does not have takes any value. Worked out once for a
// colour that many stored ones are matched against.
struct StoredColour {
    std::array<StoredValues, 3> Channels;
    std::array<bool, 3> Any{};

    StoredColour() = default;
    StoredColour(TColor wanted, const std::array<int, 3>& bits) {
        for (int channel = 0; channel < 3; ++channel) {
            Channels[channel] = StoredValues(ChannelOf(wanted, channel), bits[channel]);
            Any[channel] = bits[channel] <= 0;
        }
    }

    VORLITH_PIXEL_INLINE bool Matches(std::uint32_t stored) const {
        if (stored == NoColour) return false;
        bool all = true;
        for (int channel = 0; channel < 3; ++channel) {
            const unsigned value = ChannelOf(stored, channel);
            const StoredValues& values = Channels[channel];
            all &= Any[channel] || value == values.Values[0] || (values.Count == 2 && value == values.Values[1]);
        }
        return all;
    }
};

VORLITH_PIXEL_INLINE unsigned Expand(unsigned stored, int bits) {
    if (bits >= 8) return stored;
    if (bits <= 0) return 0;
    const unsigned top = (1u << bits) - 1;
    return (stored * 255 + top / 2) / top;
}

VORLITH_PIXEL_INLINE TColor ExpandColour(std::uint32_t stored, const std::array<int, 3>& bits) {
    return MakeColor(Expand(ChannelOf(stored, 0), bits[0]), Expand(ChannelOf(stored, 1), bits[1]),
                     Expand(ChannelOf(stored, 2), bits[2]));
}

bool ColourMatches(TColor wanted, std::uint32_t stored, const std::array<int, 3>& bits) {
    return StoredColour(wanted, bits).Matches(stored);
}

constexpr std::uint32_t Empty = 0xFFFFFFFFu;  // neither a colour nor NoColour

// Where a colour's search in a table open by its bits begins.
VORLITH_PIXEL_INLINE std::size_t HomeOf(std::uint32_t colour, std::size_t mask) {
    return (colour * 0x9E3779B1u) >> 8 & mask;
}

// Adds `count` pixels of `colour` to a table open by the colour's bits (`mask` one less than
// its size): true when the colour is new to it. The table is passed as a pointer, so that it
// stays in a register.
VORLITH_PIXEL_INLINE bool AddColour(Distinct* table, std::size_t mask, std::uint32_t colour, std::size_t count) {
    std::size_t slot = HomeOf(colour, mask);
    while (table[slot].Colour != Empty && table[slot].Colour != colour) slot = (slot + 1) & mask;
    if (table[slot].Colour == Empty) {
        table[slot].Colour = colour;
        table[slot].Count = count;
        return true;
    }
    table[slot].Count += count;
    return false;
}

// Whether the eight pixels at `at` are all of `colour`, read as four words.
VORLITH_PIXEL_INLINE bool EightOfColour(const std::uint32_t* at, std::uint32_t colour) {
    const std::uint64_t two = colour | std::uint64_t{colour} << 32;
    std::uint64_t differs = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        std::uint64_t word = 0;
        std::memcpy(&word, at + 2 * k, sizeof word);
        differs |= word ^ two;
    }
    return differs == 0;
}

// The first pixel from `at` on that is not of `colour`, or `end`. Eight pixels one by one
// first, where the runs of a noisy picture end, then eight at a time.
VORLITH_PIXEL_INLINE const std::uint32_t* RunEnd(const std::uint32_t* at, const std::uint32_t* end,
                                                 std::uint32_t colour) {
    const std::uint32_t* stop = end - at > 8 ? at + 8 : end;
    while (at != stop && *at == colour) ++at;
    if (at != stop || at == end) return at;
    while (end - at >= 8 && EightOfColour(at, colour)) at += 8;
    while (at != end && *at == colour) ++at;
    return at;
}

// Sorts by colour, a byte of it at a time from the lowest, or a handful by insertion: kept out
// of the fuzzer's tracing, to which the comparisons of a sort of thousands tell nothing.
VORLITH_PIXEL_LOOP void SortByColour(std::vector<Distinct>& distinct) {
    const std::size_t count = distinct.size();
    if (count <= 32) {
        for (std::size_t i = 1; i < count; ++i) {
            const Distinct d = distinct[i];
            std::size_t j = i;
            for (; j > 0 && distinct[j - 1].Colour > d.Colour; --j) distinct[j] = distinct[j - 1];
            distinct[j] = d;
        }
        return;
    }
    std::vector<Distinct> sorted(count);
    for (unsigned shift = 0; shift < 32; shift += 8) {
        std::array<std::size_t, 257> start{};
        for (const Distinct& d : distinct) ++start[((d.Colour >> shift) & 0xFF) + 1];
        // A byte that all the colours share leaves the order as it is.
        if (start[((distinct[0].Colour >> shift) & 0xFF) + 1] == count) continue;
        for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        for (const Distinct& d : distinct) sorted[start[(d.Colour >> shift) & 0xFF]++] = d;
        distinct.swap(sorted);
    }
}

// Sorted by colour. A sheet is mostly long runs of one colour, so each run is counted at once,
// in a table that grows to stay at most half full.
VORLITH_PIXEL_LOOP std::vector<Distinct> DistinctColours(const std::vector<std::uint32_t>& pixels) {
    std::vector<Distinct> table(256, Distinct{Empty, 0});
    Distinct* slots = table.data();
    std::size_t mask = table.size() - 1;
    std::size_t used = 0;
    const std::uint32_t* at = pixels.data();
    const std::uint32_t* end = at + pixels.size();
    while (at != end) {
        const std::uint32_t colour = *at;
        const std::uint32_t* runEnd = RunEnd(at + 1, end, colour);
        if (AddColour(slots, mask, colour, static_cast<std::size_t>(runEnd - at))) {
            ++used;
            if (2 * used > table.size()) {
                std::vector<Distinct> larger(2 * table.size(), Distinct{Empty, 0});
                for (const Distinct& d : table) {
                    if (d.Colour != Empty) AddColour(larger.data(), larger.size() - 1, d.Colour, d.Count);
                }
                table = std::move(larger);
                slots = table.data();
                mask = table.size() - 1;
            }
        }
        at = runEnd;
    }
    std::vector<Distinct> distinct;
    distinct.reserve(used);
    for (const Distinct& d : table) {
        if (d.Colour != Empty) distinct.push_back(d);
    }
    SortByColour(distinct);
    return distinct;
}

// The distinct colours of a paletted picture, from how often each index is used: indices of
// one colour count together, and those past the palette as NoColour.
std::vector<Distinct> DistinctIndexColours(const BmpPicture& picture) {
    const std::array<std::size_t, 256> counts = CountIndices(picture);
    std::vector<Distinct> distinct;
    for (std::size_t index = 0; index < counts.size(); ++index) {
        if (counts[index] == 0) continue;
        distinct.push_back({ColourOfIndex(picture, index), counts[index]});
    }
    SortByColour(distinct);
    std::vector<Distinct> merged;
    for (const Distinct& d : distinct) {
        if (!merged.empty() && merged.back().Colour == d.Colour) {
            merged.back().Count += d.Count;
        } else {
            merged.push_back(d);
        }
    }
    return merged;
}

// The distinct colours of a picture of colours held by places, each place of a colour of its own,
// from its pixels counted as they were placed.
VORLITH_PIXEL_LOOP std::vector<Distinct> DistinctPlacedColours(const BmpPicture& picture) {
    std::vector<Distinct> distinct;
    distinct.reserve(picture.PlaceCounts.size());
    for (std::size_t place = 0; place < picture.PlaceCounts.size(); ++place) {
        if (picture.PlaceCounts[place] > 0) distinct.push_back({picture.Palette[place], picture.PlaceCounts[place]});
    }
    SortByColour(distinct);
    return distinct;
}

// The eight indices of `word`, as memory holds them, mapped into `to`.
VORLITH_PIXEL_INLINE void MapEight(const std::array<std::uint8_t, 256>& levelOf, std::uint64_t word, std::uint8_t* to) {
    const auto first = static_cast<std::uint8_t>(word & 0xFF);
    std::uint64_t mapped = 0;
    if (word == EightOf(first)) {
        mapped = EightOf(levelOf[first]);
    } else {
        for (std::size_t k = 0; k < 8; ++k) mapped |= std::uint64_t{levelOf[(word >> (8 * k)) & 0xFF]} << (8 * k);
    }
    std::memcpy(to, &mapped, sizeof mapped);
}

// `count` indices from `in` mapped into `to`.
VORLITH_PIXEL_LOOP void MapIndices(const std::uint8_t* in, std::size_t count,
                                   const std::array<std::uint8_t, 256>& levelOf, std::uint8_t* to) {
    static_assert(std::endian::native == std::endian::little);
    // Sixteen pixels of one index, most of a sheet, are mapped at once, read as two words.
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        std::memcpy(&first, in + i, sizeof first);
        std::memcpy(&second, in + i + 8, sizeof second);
        if (first == second) {
            MapEight(levelOf, first, to + i);
            std::memcpy(to + i + 8, to + i, sizeof first);
            continue;
        }
        MapEight(levelOf, first, to + i);
        MapEight(levelOf, second, to + i + 8);
    }
    for (; i < count; ++i) to[i] = levelOf[in[i]];
}

// `count` places of two bytes from `in` mapped into `to`; four pixels of one place at once.
VORLITH_PIXEL_LOOP void MapWidePlaces(const std::uint16_t* in, std::size_t count, const std::uint8_t* levelOf,
                                      std::uint8_t* to) {
    static_assert(std::endian::native == std::endian::little);
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        std::uint64_t word = 0;
        std::memcpy(&word, in + i, sizeof word);
        if (word == in[i] * 0x0001000100010001u) {
            const std::uint32_t four = levelOf[in[i]] * 0x01010101u;
            std::memcpy(to + i, &four, sizeof four);
            continue;
        }
        for (std::size_t k = 0; k < 4; ++k) to[i + k] = levelOf[in[i + k]];
    }
    for (; i < count; ++i) to[i] = levelOf[in[i]];
}

// Where each distinct colour is among them, found by the colour's bits in a table at most half
// full: a probe or two where a search of the sorted colours takes a dozen steps.
struct ColourSlots {
    std::vector<std::uint32_t> Colours;  // Empty where no colour is
    std::vector<std::uint32_t> Slots;    // the colour's place among the distinct ones
    std::size_t Mask = 0;
};

ColourSlots MakeSlots(const std::vector<Distinct>& distinct) {
    ColourSlots slots;
    std::size_t size = 16;
    while (size < 2 * distinct.size()) size *= 2;
    slots.Colours.assign(size, Empty);
    slots.Slots.assign(size, 0);
    slots.Mask = size - 1;
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        std::size_t at = HomeOf(distinct[i].Colour, slots.Mask);
        while (slots.Colours[at] != Empty) at = (at + 1) & slots.Mask;
        slots.Colours[at] = distinct[i].Colour;
        slots.Slots[at] = static_cast<std::uint32_t>(i);
    }
    return slots;
}

// The place of `colour` among the distinct colours, or `missing` where it is none of them.
VORLITH_PIXEL_INLINE std::size_t FindSlot(const ColourSlots& slots, std::uint32_t colour, std::size_t missing) {
    const std::uint32_t* colours = slots.Colours.data();
    std::size_t at = HomeOf(colour, slots.Mask);
    while (colours[at] != colour) {
        if (colours[at] == Empty) return missing;
        at = (at + 1) & slots.Mask;
    }
    return slots.Slots[at];
}

struct Candidate {
    TColor Low = 0;
    TColor High = 0;
    std::array<TColor, SheetColours> Colours{};
    std::vector<std::uint8_t> IndexOf;  // per distinct colour: 0 to 10, UnknownIndex or Ambiguous
    std::size_t Matched = 0;
    std::size_t AmbiguousPixels = 0;
};

// Two levels (or a level and the frame) that look alike cannot be told apart.
VORLITH_PIXEL_INLINE void Take(std::uint8_t& index, int k) {
    index = index == UnknownIndex ? static_cast<std::uint8_t>(k) : Ambiguous;
}

// The loops below run once over each distinct colour, or over the few stored colours of each of
// the eleven, for every ramp tried: they are kept out of the fuzzer's tracing as the pixel loops
// are (PixelLoop.h).

// Each of the eleven colours looked up as each stored colour that matches it, a few at most,
// rather than every distinct colour matched against it: for a file with every channel.
VORLITH_PIXEL_LOOP void LookUpEach(const std::array<StoredColour, SheetColours>& wanted, const ColourSlots& slots,
                                   std::vector<std::uint8_t>& indexOf) {
    const std::size_t missing = indexOf.size();
    for (int k = 0; k < SheetColours; ++k) {
        const std::array<StoredValues, 3>& channels = wanted[k].Channels;
        for (const unsigned red : channels[0]) {
            for (const unsigned green : channels[1]) {
                for (const unsigned blue : channels[2]) {
                    const std::size_t slot = FindSlot(slots, MakeColor(red, green, blue), missing);
                    if (slot < missing) Take(indexOf[slot], k);
                }
            }
        }
    }
}

// Every distinct colour matched against each of the eleven: for a file that lacks a channel.
VORLITH_PIXEL_LOOP void MatchEach(const std::array<StoredColour, SheetColours>& wanted,
                                  const std::vector<Distinct>& distinct, std::vector<std::uint8_t>& indexOf) {
    for (std::size_t slot = 0; slot < distinct.size(); ++slot) {
        for (int k = 0; k < SheetColours; ++k) {
            if (wanted[k].Matches(distinct[slot].Colour)) Take(indexOf[slot], k);
        }
    }
}

// How many pixels a candidate's colours matched, and how many two of them at once.
VORLITH_PIXEL_LOOP void Tally(const std::vector<Distinct>& distinct, Candidate& candidate) {
    std::size_t matched = 0;
    std::size_t ambiguous = 0;
    for (std::size_t slot = 0; slot < distinct.size(); ++slot) {
        const std::uint8_t index = candidate.IndexOf[slot];
        const std::size_t count = distinct[slot].Count;
        ambiguous += index == Ambiguous ? count : 0;
        matched += index != Ambiguous && index != UnknownIndex ? count : 0;
    }
    candidate.Matched = matched;
    candidate.AmbiguousPixels = ambiguous;
}

Candidate Try(TColor low, TColor high, const std::vector<Distinct>& distinct, const ColourSlots& slots,
              const std::array<int, 3>& bits) {
    Candidate candidate;
    candidate.Low = low;
    candidate.High = high;
    LevelRamp ramp;
    ramp.LowColor = low;
    ramp.HighColor = high;
    MakeLevelColors(ramp);
    std::copy(ramp.LevelColors.begin(), ramp.LevelColors.end(), candidate.Colours.begin());
    candidate.Colours[FrameIndex] = White;
    const std::array<StoredColour, SheetColours> wanted = [&] {
        std::array<StoredColour, SheetColours> made{};
        for (int k = 0; k < SheetColours; ++k) made[k] = StoredColour(candidate.Colours[k], bits);
        return made;
    }();
    candidate.IndexOf.assign(distinct.size(), UnknownIndex);
    if (std::all_of(bits.begin(), bits.end(), [](int b) { return b > 0; })) {
        LookUpEach(wanted, slots, candidate.IndexOf);
    } else {
        MatchEach(wanted, distinct, candidate.IndexOf);
    }
    Tally(distinct, candidate);
    return candidate;
}

// The places of the `most` commonest distinct colours that are neither of no colour nor the
// frame's white, the commonest first and, of equal counts, the first in colour order.
VORLITH_PIXEL_LOOP std::vector<std::size_t> Commonest(const std::vector<Distinct>& distinct, const StoredColour& white,
                                                      std::size_t most) {
    std::vector<std::size_t> top;
    top.reserve(most + 1);
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        if (distinct[i].Colour == NoColour || white.Matches(distinct[i].Colour)) continue;
        const std::size_t count = distinct[i].Count;
        if (top.size() == most && distinct[top.back()].Count >= count) continue;
        std::size_t at = top.size();
        while (at > 0 && distinct[top[at - 1]].Count < count) --at;
        top.insert(top.begin() + static_cast<std::ptrdiff_t>(at), i);
        if (top.size() > most) top.pop_back();
    }
    return top;
}

VORLITH_PIXEL_INLINE std::uint8_t Nearest(const Candidate& candidate, TColor colour) {
    std::uint8_t best = 0;
    long bestDistance = -1;
    for (int k = 0; k < SheetColours; ++k) {
        long distance = 0;
        for (int channel = 0; channel < 3; ++channel) {
            const long d = static_cast<long>(ChannelOf(colour, channel)) -
                           static_cast<long>(ChannelOf(candidate.Colours[k], channel));
            distance += d * d;
        }
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<std::uint8_t>(k);
        }
    }
    return best;
}

// The pixels of the colours that none of the candidate's matched, each such colour's index made
// its nearest of them where `nearest` is set: a loop over every distinct colour, kept out of the
// fuzzer's tracing.
VORLITH_PIXEL_LOOP std::size_t TakeUnmatched(const std::vector<Distinct>& distinct, const Candidate& best,
                                             const std::array<int, 3>& bits, bool nearest,
                                             std::vector<std::uint8_t>& indexOf) {
    std::size_t unmatched = 0;
    for (std::size_t slot = 0; slot < distinct.size(); ++slot) {
        if (indexOf[slot] != UnknownIndex) continue;
        unmatched += distinct[slot].Count;
        if (nearest) {
            indexOf[slot] =
                distinct[slot].Colour == NoColour ? 0 : Nearest(best, ExpandColour(distinct[slot].Colour, bits));
        }
    }
    return unmatched;
}

// The index of each place's colour, every place being of a colour that some pixel has.
VORLITH_PIXEL_LOOP std::vector<std::uint8_t> LevelsOfPlaces(const std::vector<TColor>& colours,
                                                            const ColourSlots& slots,
                                                            const std::vector<std::uint8_t>& indexOf) {
    std::vector<std::uint8_t> levelOf(colours.size(), 0);
    for (std::size_t place = 0; place < colours.size(); ++place) {
        levelOf[place] = indexOf[FindSlot(slots, colours[place], 0)];
    }
    return levelOf;
}

// Each pixel's index from its colour's slot among the distinct colours, looked up again only
// where the colour changes to one other than the colour before (a glyph's level and its
// background take turns along a row).
VORLITH_PIXEL_LOOP void MapPixels(const std::vector<std::uint32_t>& pixels, const ColourSlots& slots,
                                  const std::vector<std::uint8_t>& indexOf, std::vector<std::uint8_t>& indices) {
    const std::uint32_t* colours = pixels.data();
    std::uint8_t* out = indices.data();
    const std::size_t count = pixels.size();
    // Every pixel's colour is among the distinct ones.
    std::uint32_t current = colours[0];
    std::uint8_t index = indexOf[FindSlot(slots, current, 0)];
    std::uint32_t before = current;
    std::uint8_t indexBefore = index;
    // Whether the eight pixels before were all of one colour: only then are the next eight
    // tried at once, so that a noisy picture's pixels are not read twice.
    bool alike = true;
    for (std::size_t i = 0; i < count;) {
        // Eight pixels of the colour before, most of a sheet, are mapped at once.
        if (alike && count - i >= 8 && EightOfColour(colours + i, current)) {
            const std::uint64_t word = EightOf(index);
            std::memcpy(out + i, &word, sizeof word);
            i += 8;
            continue;
        }
        alike = true;
        for (const std::size_t stop = count - i >= 8 ? i + 8 : count; i < stop; ++i) {
            if (colours[i] != current) {
                alike = false;
                // Turned by hand: std::swap would keep the four in memory in the sanitizers' builds.
                const std::uint32_t colour = current;
                current = before;
                before = colour;
                const std::uint8_t last = index;
                index = indexBefore;
                indexBefore = last;
                if (colours[i] != current) {
                    current = colours[i];
                    index = indexOf[FindSlot(slots, current, 0)];
                }
            }
            out[i] = index;
        }
    }
}

}  // namespace

std::string WebColour(TColor colour) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02X%02X%02X", RedOf(colour), GreenOf(colour), BlueOf(colour));
    return text.data();
}

ColourMatch MatchColours(const BmpPicture& picture, TColor low, TColor high, bool nearest,
                         std::vector<std::uint8_t> spare) {
    const std::array<int, 3>& bits = picture.Form.ChannelBits;
    const bool byIndex = picture.ByIndex();
    const bool byPlace = picture.WidePlaced;
    const std::vector<Distinct> distinct = picture.Indexed()           ? DistinctIndexColours(picture)
                                           : picture.Placed || byPlace ? DistinctPlacedColours(picture)
                                                                       : DistinctColours(picture.Pixels);
    const std::size_t total = byIndex   ? picture.Indices.size()
                              : byPlace ? picture.WideIndices.size()
                                        : picture.Pixels.size();

    const ColourSlots slots = MakeSlots(distinct);
    Candidate best = Try(low, high, distinct, slots, bits);
    bool found = false;
    if (best.Matched != total && distinct.size() <= MostColoursToSearch) {
        // Level 0 is the background: the commonest colour that is not the frame's.
        const std::vector<std::size_t> order = Commonest(distinct, StoredColour(White, bits), HighCandidates + 1);
        if (!order.empty()) {
            const TColor background = ExpandColour(distinct[order.front()].Colour, bits);
            // A ramp that matches every pixel cannot be bettered.
            for (std::size_t n = 1; n < order.size() && n <= HighCandidates && best.Matched != total; ++n) {
                Candidate other = Try(background, ExpandColour(distinct[order[n]].Colour, bits), distinct, slots, bits);
                if (other.Matched > best.Matched) {
                    best = std::move(other);
                    found = true;
                }
            }
        }
    }

    ColourMatch match;
    // Handed back whatever the outcome, so that the caller keeps its memory.
    match.Indices = std::move(spare);
    match.Low = best.Low;
    match.High = best.High;
    match.Found = found;
    std::copy_n(best.Colours.begin(), LevelCount, match.Levels.begin());
    if (best.AmbiguousPixels > 0) {
        // The first colour that two of the eleven share, and which two.
        const std::size_t slot = static_cast<std::size_t>(
            std::find(best.IndexOf.begin(), best.IndexOf.end(), Ambiguous) - best.IndexOf.begin());
        std::vector<int> alike;
        for (int k = 0; k < SheetColours; ++k) {
            if (ColourMatches(best.Colours[k], distinct[slot].Colour, bits)) alike.push_back(k);
        }
        const auto name = [](int index) {
            return index == FrameIndex ? std::string("the frame") : "level " + std::to_string(index);
        };
        match.Problem = "With the levels from " + WebColour(best.Low) + " to " + WebColour(best.High) + ", " +
                        name(alike[0]) + " and " + name(alike[1]) + " have the same colour (" +
                        WebColour(ExpandColour(distinct[slot].Colour, bits)) +
                        " in this file), so they cannot be told apart.";
        return match;
    }

    // Each distinct colour's index first, then the pixels by a lookup of their colour's.
    std::vector<std::uint8_t> indexOf = best.IndexOf;
    match.Unmatched = TakeUnmatched(distinct, best, bits, nearest, indexOf);
    match.Indices.resize(total);
    if (byIndex) {
        std::array<std::uint8_t, 256> levelOf{};
        for (std::size_t index = 0; index < levelOf.size(); ++index) {
            const std::uint32_t colour = ColourOfIndex(picture, index);
            const std::size_t slot = FindSlot(slots, colour, distinct.size());
            // Indices that no pixel uses have no slot, and no pixel to map.
            if (slot < distinct.size()) levelOf[index] = indexOf[slot];
        }
        MapIndices(picture.Indices.data(), total, levelOf, match.Indices.data());
    } else if (byPlace) {
        MapWidePlaces(picture.WideIndices.data(), total, LevelsOfPlaces(picture.Palette, slots, indexOf).data(),
                      match.Indices.data());
    } else {
        MapPixels(picture.Pixels, slots, indexOf, match.Indices);
    }
    match.Ok = true;
    return match;
}

}  // namespace vorlith
