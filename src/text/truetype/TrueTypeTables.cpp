/*
 * Checks a font's tables and glyphs against the file's real size, so that stb_truetype can then
 * read them without bounds checks of its own. CheckTrueTypeTables runs once per font and turns the
 * table directory into a TrueTypeLayout of offsets and counts, or a reason for refusal.
 * GlyphIsSound and FontName take that layout with the same bytes and rely on what was proved for
 * it. Outlines are left out of the first pass: GlyphIsSound walks one glyph, with its components,
 * and has to be asked before that glyph is drawn.
 */
#include "text/truetype/TrueTypeTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "font/BigEndian.h"
#include "text/Coverage.h"

namespace vorlith {

namespace {

using Bytes = std::span<const std::uint8_t>;

// stb_truetype keeps offsets in ints.
constexpr std::uint64_t MaxFontBytes = std::uint64_t{1} << 30;

// Offset counts from the start of the file, also for a font inside a collection.
struct Table {
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;
};

// The length is compared with what remains after `at`, so no sum can wrap. In a file of 100 bytes,
// 4 bytes at 96 fit and 5 do not; an `at` past the end fails before the subtraction.
bool Fits(Bytes bytes, std::uint64_t at, std::uint64_t length) {
    return at <= bytes.size() && length <= bytes.size() - at;
}

// Neither this nor Long tests the range here: callers first prove it with Fits, a table's checked
// length or a glyph's end.
std::uint16_t Word(Bytes bytes, std::uint64_t at) { return ReadWord(bytes, static_cast<std::size_t>(at)); }
std::uint32_t Long(Bytes bytes, std::uint64_t at) { return ReadLong(bytes, static_cast<std::size_t>(at)); }

// Reads as many bytes as the tag has, without a range check. Tags are four characters, padded with
// a space where needed, as in "CFF ".
bool IsTag(Bytes bytes, std::uint64_t at, std::string_view tag) {
    return std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// The first record of `tag`, as stb_truetype finds it; the directory is checked already.
std::optional<Table> FindTable(Bytes bytes, std::uint32_t fontStart, std::string_view tag) {
    const int count = Word(bytes, fontStart + 4);
    for (int i = 0; i < count; ++i) {
        const std::uint64_t record = fontStart + 12 + std::uint64_t{16} * i;
        if (IsTag(bytes, record, tag)) {
            return Table{Long(bytes, record + 8), Long(bytes, record + 12)};
        }
    }
    return std::nullopt;
}

// Has to pass before FindTable is used, which reads the records unchecked. Since every table is
// shown here to lie in the file, later checks need only compare a field with its table's length.
std::string CheckDirectory(Bytes bytes, std::uint32_t fontStart) {
    if (!Fits(bytes, fontStart, 12)) {
        return "Its table directory lies outside the file.";
    }
    // The count sits inside the 12-byte header, so the header is checked before the count is read,
    // and the 16-byte records after that.
    const int count = Word(bytes, fontStart + 4);
    if (!Fits(bytes, fontStart + 12, std::uint64_t{16} * count)) {
        return "Its table directory runs past the end of the file.";
    }
    for (int i = 0; i < count; ++i) {
        const std::uint64_t record = fontStart + 12 + std::uint64_t{16} * i;
        if (!Fits(bytes, Long(bytes, record + 8), Long(bytes, record + 12))) {
            const std::string tag(bytes.begin() + static_cast<std::ptrdiff_t>(record),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(record + 4));
            return "Its table '" + tag + "' runs past the end of the file.";
        }
    }
    return {};
}

// The subtable stb_truetype picks: the last Unicode one (Microsoft BMP or full, or any of the
// Unicode platform). Zero when there is none.
std::uint64_t ChooseCharacterMap(Bytes bytes, const Table& cmap) {
    const int count = Word(bytes, cmap.Offset + 2);
    std::uint64_t chosen = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t record = cmap.Offset + 4 + std::uint64_t{8} * i;
        const int platform = Word(bytes, record);
        const int encoding = Word(bytes, record + 2);
        // A later match replaces an earlier one: with records (0, 3), (3, 1) and (1, 0), the
        // second is chosen. The choice must agree with stb_truetype's own, because
        // StbTrueTypeFace::Open refuses the font when the two offsets differ.
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            chosen = cmap.Offset + std::uint64_t{Long(bytes, record + 4)};
        }
    }
    return chosen;
}

std::string CheckFormat4(Bytes bytes, std::uint64_t map) {
    if (!Fits(bytes, map, 14)) {
        return "Its character map ends early.";
    }
    // The header stores these three as byte counts, twice the number of segments, hence the
    // halving.
    const std::uint64_t segments = Word(bytes, map + 6) >> 1;
    const std::uint64_t searchRange = Word(bytes, map + 8) >> 1;
    const std::uint64_t rangeShift = Word(bytes, map + 12) >> 1;
    const std::uint64_t ends = map + 14;
    // Four arrays of one word per segment follow the header: ends, starts, deltas and range
    // offsets, with a padding word after the ends. For 3 segments they begin at 14, 22, 28 and 34
    // from the map and finish at 40, which is 14 + 8 * 3 + 2.
    const std::uint64_t starts = ends + 2 * segments + 2;
    const std::uint64_t rangeOffsets = starts + 4 * segments;
    if (segments == 0 || !Fits(bytes, ends, 8 * segments + 2)) {
        return "Its character map ends early.";
    }
    // The binary search starts rangeShift segments in and steps by halves of searchRange.
    if (rangeShift + std::max<std::uint64_t>(searchRange, 1) > segments) {
        return "Its character map's search fields do not fit its segments.";
    }
    for (std::uint64_t item = 0; item < segments; ++item) {
        const std::uint32_t end = Word(bytes, ends + 2 * item);
        const std::uint32_t start = Word(bytes, starts + 2 * item);
        const std::uint32_t offset = Word(bytes, rangeOffsets + 2 * item);
        // A nonzero offset counts from its own position in the array to the segment's glyph
        // numbers, one word per character. A segment from 0x41 to 0x5A needs 2 * 25 + 2 = 52 bytes
        // there. Segments with start above end hold no characters and are passed over, which also
        // keeps end - start from wrapping.
        if (offset != 0 && start <= end && !Fits(bytes, rangeOffsets + 2 * item + offset, 2 * (end - start) + 2)) {
            return "Its character map points outside its table.";
        }
    }
    return {};
}

// `bytes` ends where the cmap table ends, so each Fits here also keeps the subtable within its
// table. In every case the fixed header is tested first, because the count or length that sizes
// the rest is read from it.
std::string CheckCharacterMap(Bytes bytes, std::uint64_t map) {
    if (!Fits(bytes, map, 2)) {
        return "Its character map lies outside its table.";
    }
    const int format = Word(bytes, map);
    const std::string early = "Its character map ends early.";
    switch (format) {
        case 0:
            return Fits(bytes, map, 4) && Fits(bytes, map, Word(bytes, map + 2)) ? "" : early;
        case 4:
            return CheckFormat4(bytes, map);
        case 6:
            return Fits(bytes, map, 10) && Fits(bytes, map + 10, std::uint64_t{2} * Word(bytes, map + 8)) ? "" : early;
        case 12:
        case 13:
            // The group count has 32 bits, so the product with 12 is taken in 64 bits; in 32 it
            // could wrap to a small size and pass.
            return Fits(bytes, map, 16) && Fits(bytes, map + 16, std::uint64_t{12} * Long(bytes, map + 12)) ? ""
                                                                                                            : early;
        default:
            return "Its Unicode character map is of format " + std::to_string(format) + ", which is not read here.";
    }
}

// stb_truetype turns a component's transformed coordinates into shorts; past these they
// would not fit (a float that does not fit its integer is undefined behaviour).
constexpr double MaxCoordinate = 32000;

// A signed fixed-point number with 14 fraction bits, from -2 to just under 2: 0x4000 is 1, 0x6000
// is 1.5 and 0xC000 is -1.
double F2Dot14(Bytes bytes, std::uint64_t at) { return static_cast<std::int16_t>(Word(bytes, at)) / 16384.0; }

// Walks a glyph as stb_truetype reads it. Sound gives the largest coordinate (either axis,
// either sign) of the glyph's points, or nothing where stb_truetype would read outside the
// glyph, recurse too deep or too often, or overflow a coordinate.
struct GlyphWalk {
    // Both references outlive the walk only if the caller keeps the font's bytes and layout alive
    // meanwhile. `components` counts over the whole tree of components, not per level, so a walk
    // serves one top-level glyph.
    Bytes bytes;
    const TrueTypeLayout& layout;
    int components = 0;

    std::optional<double> Sound(int index, int depth) {
        if (index < 0 || index >= layout.GlyphCount) {
            return std::nullopt;
        }
        const std::uint64_t loca = layout.Loca;
        // A glyph runs from its own entry to the next one's. The index table was checked to hold
        // one entry more than there are glyphs, so the last glyph has an end too. Short entries
        // store half the offset: 0x0100 stands for byte 512.
        const std::uint64_t from = layout.LongLoca ? Long(bytes, loca + 4 * std::uint64_t(index))
                                                   : 2 * std::uint64_t{Word(bytes, loca + 2 * std::uint64_t(index))};
        const std::uint64_t to = layout.LongLoca ? Long(bytes, loca + 4 * std::uint64_t(index) + 4)
                                                 : 2 * std::uint64_t{Word(bytes, loca + 2 * std::uint64_t(index) + 2)};
        // Equal offsets mean a glyph without an outline, such as a space; it is sound and adds no
        // coordinate.
        if (from == to) {
            return 0.0;
        }
        // Ten bytes are the glyph header: the contour count and the bounding box. With `to` inside
        // the glyf table, the whole range lies in the file.
        if (from > to || to > layout.GlyfLength || to - from < 10) {
            return std::nullopt;
        }
        const std::uint64_t start = layout.Glyf + from;
        const std::uint64_t end = layout.Glyf + to;
        const auto contours = static_cast<std::int16_t>(Word(bytes, start));
        if (contours > 0) {
            return SimpleSound(start, end, contours);
        }
        // A negative contour count marks a glyph built from components.
        return contours == 0 ? std::optional<double>(0.0) : CompoundSound(start, end, depth);
    }

    // The flags, then the x and the y coordinates, as deltas of 1 or 2 bytes, all inside [start, end).
    std::optional<double> SimpleSound(std::uint64_t start, std::uint64_t end, int contours) const {
        // Past the header and one end point per contour, `at` is on the length of the
        // instructions. The word before it is the last contour's end point, so the point count is
        // that plus one, from 1 to 65536.
        std::uint64_t at = start + 10 + std::uint64_t{2} * contours;
        if (at + 2 > end) {
            return std::nullopt;
        }
        const int points = 1 + Word(bytes, at - 2);
        // Skips the instructions. A length that leads past the glyph is caught at the first flag,
        // as there is at least one point.
        at += 2 + Word(bytes, at);
        std::vector<std::uint8_t> flags(static_cast<std::size_t>(points));
        std::uint64_t coordinateBytes = 0;
        int repeats = 0;
        for (int i = 0; i < points; ++i) {
            std::uint8_t& f = flags[static_cast<std::size_t>(i)];
            if (repeats == 0) {
                if (at >= end) {
                    return std::nullopt;
                }
                f = bytes[at++];
                if ((f & 8) != 0) {
                    if (at >= end) {
                        return std::nullopt;
                    }
                    repeats = bytes[at++];
                }
            } else {
                f = flags[static_cast<std::size_t>(i - 1)];
                --repeats;
            }
            // A short coordinate takes one byte, a repeated one none and any other two. A flag of
            // 0x12 thus takes one byte for x and two for y.
            coordinateBytes += (f & 2) != 0 ? 1 : (f & 16) != 0 ? 0 : 2;
            coordinateBytes += (f & 4) != 0 ? 1 : (f & 32) != 0 ? 0 : 2;
        }
        // One test covers all coordinates, so the loops below read them without further checks.
        if (at + coordinateBytes > end) {
            return std::nullopt;
        }
        if (!ContoursStartSoundly(start, flags)) {
            return std::nullopt;
        }
        double largest = 0;
        // All x deltas come before all y deltas, so `at` carries on from the first axis to the
        // second. For a short delta, sameBit gives the sign instead: set is positive. The running
        // sum cannot overflow, since 65536 points of at most 32768 each reach no further than
        // -2^31.
        for (const int axis : {0, 1}) {
            const int shortBit = axis == 0 ? 2 : 4;
            const int sameBit = axis == 0 ? 16 : 32;
            std::int32_t value = 0;
            for (const std::uint8_t f : flags) {
                if ((f & shortBit) != 0) {
                    const int delta = bytes[at++];
                    value += (f & sameBit) != 0 ? delta : -delta;
                } else if ((f & sameBit) == 0) {
                    value += static_cast<std::int16_t>(Word(bytes, at));
                    at += 2;
                }
                // stb_truetype keeps each point as a short.
                largest = std::max(largest, std::abs(double(static_cast<std::int16_t>(value & 0xFFFF))));
            }
        }
        return largest;
    }

    // stb_truetype begins each contour after the point where the one before ended and, where
    // its first point is off the curve, reads the point after it too: after the glyph's last
    // point that is past the array it reads the points into. Its contours are followed here as
    // it follows them, the first point skipped where it does so.
    bool ContoursStartSoundly(std::uint64_t start, const std::vector<std::uint8_t>& flags) const {
        const int points = static_cast<int>(flags.size());
        int next = 0;
        int contour = 0;
        for (int i = 0; i < points; ++i) {
            if (i != next) {
                continue;
            }
            // A first point off the curve needs a successor. With contours ending at points 4 and
            // 5, the second starts at 5; if that is off the curve, point 6 would be read, which
            // does not exist.
            if ((flags[static_cast<std::size_t>(i)] & 1) == 0) {
                if (i + 1 >= points) {
                    return false;
                }
                if ((flags[static_cast<std::size_t>(i) + 1] & 1) != 0) {
                    ++i;
                }
            }
            // The last contour's end point gives `next` == points, which ends the matches, so
            // `contour` never indexes past the end-point list.
            next = 1 + Word(bytes, start + 10 + std::uint64_t{2} * static_cast<std::uint64_t>(contour));
            ++contour;
        }
        return true;
    }

    std::optional<double> CompoundSound(std::uint64_t start, std::uint64_t end, int depth) {
        // The depth limit also stops a glyph that contains itself. The component limit is needed
        // besides: a few levels that each repeat the next many times would multiply into a very
        // long walk.
        if (depth >= MaxComponentDepth) {
            return std::nullopt;
        }
        std::uint64_t at = start + 10;
        double largest = 0;
        bool more = true;
        while (more) {
            if (at + 4 > end || ++components > MaxComponentCount) {
                return std::nullopt;
            }
            const int flags = Word(bytes, at);
            const int glyph = Word(bytes, at + 2);
            // Components placed by matching points are not drawn by stb_truetype.
            if ((flags & 2) == 0) {
                return std::nullopt;
            }
            at += 4;
            // Offsets are two words or two signed bytes. The matrix is one scale, one scale per
            // axis, or all four values; when several of its bits are set the first in this order
            // wins, and the reading below keeps the same order.
            const std::uint64_t argumentBytes = (flags & 1) != 0 ? 4 : 2;
            const std::uint64_t matrixBytes = (flags & 8) != 0 ? 2 : (flags & 64) != 0 ? 4 : (flags & 128) != 0 ? 8 : 0;
            if (at + argumentBytes + matrixBytes > end) {
                return std::nullopt;
            }
            const double dx =
                (flags & 1) != 0 ? static_cast<std::int16_t>(Word(bytes, at)) : static_cast<std::int8_t>(bytes[at]);
            const double dy = (flags & 1) != 0 ? static_cast<std::int16_t>(Word(bytes, at + 2))
                                               : static_cast<std::int8_t>(bytes[at + 1]);
            at += argumentBytes;
            double a = 1;
            double b = 0;
            double c = 0;
            double d = 1;
            if ((flags & 8) != 0) {
                a = d = F2Dot14(bytes, at);
            } else if ((flags & 64) != 0) {
                a = F2Dot14(bytes, at);
                d = F2Dot14(bytes, at + 2);
            } else if ((flags & 128) != 0) {
                a = F2Dot14(bytes, at);
                b = F2Dot14(bytes, at + 2);
                c = F2Dot14(bytes, at + 4);
                d = F2Dot14(bytes, at + 6);
            }
            at += matrixBytes;
            const std::optional<double> inner = Sound(glyph, depth + 1);
            if (!inner) {
                return std::nullopt;
            }
            // As stb_truetype places a component: x' = |(a, b)| (a x + c y + dx), y' = |(c, d)| (b x + d y + dy).
            const double x = std::hypot(a, b) * ((std::abs(a) + std::abs(c)) * *inner + std::abs(dx));
            const double y = std::hypot(c, d) * ((std::abs(b) + std::abs(d)) * *inner + std::abs(dy));
            largest = std::max({largest, x, y});
            // Tested at every level, so an excess deep in the tree is refused before an outer,
            // smaller scale could hide it.
            if (largest > MaxCoordinate) {
                return std::nullopt;
            }
            more = (flags & 32) != 0;
        }
        return largest;
    }
};

}  // namespace

// The order matters: size, signature, directory, then tables, each step reading only what the ones
// before have proved. The size limit also keeps 32-bit sums of a table offset and a small field
// offset from wrapping.
TablesChecked CheckTrueTypeTables(Bytes bytes) {
    TablesChecked checked;
    const auto refuse = [&checked](std::string reason) {
        checked.Reason = std::move(reason);
        return checked;
    };
    if (bytes.size() < 12 || bytes.size() > MaxFontBytes) {
        return refuse("It is not a TrueType or OpenType font.");
    }
    std::uint32_t fontStart = 0;
    if (IsTag(bytes, 0, "ttcf")) {
        if (bytes.size() < 16 || Long(bytes, 8) == 0) {
            return refuse("It is a font collection with no fonts in it.");
        }
        // Of a collection, the first font is used.
        fontStart = Long(bytes, 12);
    } else if (Long(bytes, 0) != 0x00010000 && !IsTag(bytes, 0, "true") && !IsTag(bytes, 0, "OTTO")) {
        return refuse("It is not a TrueType or OpenType font.");
    }
    if (std::string reason = CheckDirectory(bytes, fontStart); !reason.empty()) {
        return refuse(reason);
    }
    // Looked up ahead of the other tables so that a font with PostScript outlines gets its own
    // reason.
    const std::optional<Table> glyf = FindTable(bytes, fontStart, "glyf");
    if (!glyf) {
        const bool cff = FindTable(bytes, fontStart, "CFF ") || FindTable(bytes, fontStart, "CFF2");
        return refuse(cff ? "Its outlines are PostScript (CFF) ones, which this build does not draw."
                          : "It has no glyph outlines.");
    }
    struct Needed {
        std::string_view Tag;
        std::uint32_t Length;
    };
    // Filled in the order of `needed`, which the structured binding below must repeat name for
    // name. The minimum lengths cover the fixed fields read here, such as the word at 34 in the 36
    // bytes of hhea.
    std::array<Table, 6> tables{};
    const std::array<Needed, 6> needed = {
        {{"cmap", 4}, {"head", 54}, {"hhea", 36}, {"hmtx", 4}, {"maxp", 6}, {"loca", 4}}};
    for (std::size_t i = 0; i < needed.size(); ++i) {
        const std::optional<Table> table = FindTable(bytes, fontStart, needed[i].Tag);
        if (!table || table->Length < needed[i].Length) {
            return refuse("Its table '" + std::string(needed[i].Tag) + (table ? "' is too short." : "' is missing."));
        }
        tables[i] = *table;
    }
    const auto& [cmap, head, hhea, hmtx, maxp, loca] = tables;

    const int unitsPerEm = Word(bytes, head.Offset + 18);
    // Zero has to be excluded in any case, as rendering divides by this number.
    if (unitsPerEm < 16 || unitsPerEm > 16384) {
        return refuse("Its units per em (" + std::to_string(unitsPerEm) + ") are outside 16 to 16384.");
    }
    const int locaFormat = Word(bytes, head.Offset + 50);
    const int glyphCount = Word(bytes, maxp.Offset + 4);
    if (locaFormat > 1) {
        return refuse("Its glyph index is of an unknown format.");
    }
    // One entry more than there are glyphs: 100 glyphs need 202 bytes in the short format and 404
    // in the long.
    if (loca.Length < std::uint64_t{locaFormat == 1 ? 4U : 2U} * (glyphCount + 1)) {
        return refuse("Its glyph index is shorter than its glyphs.");
    }
    const int longMetrics = Word(bytes, hhea.Offset + 34);
    // The first longMetrics glyphs have 4 bytes each, the rest a 2-byte bearing: 10 glyphs with 3
    // long metrics need 12 + 14 = 26 bytes. The later glyphs share the last advance, so there must
    // be at least one. The max keeps a surplus of metrics from giving a negative count, which
    // would turn huge when unsigned.
    if (longMetrics == 0 ||
        hmtx.Length < std::uint64_t{4} * longMetrics + std::uint64_t{2} * std::max(0, glyphCount - longMetrics)) {
        return refuse("Its horizontal metrics are shorter than its glyphs.");
    }

    if (cmap.Length < 4 + std::uint64_t{8} * Word(bytes, cmap.Offset + 2)) {
        return refuse("Its character map's directory is cut short.");
    }
    const std::uint64_t map = ChooseCharacterMap(bytes, cmap);
    if (map == 0) {
        return refuse("It has no Unicode character map.");
    }
    // Each subtable within the cmap table, as the format has it.
    if (std::string reason = CheckCharacterMap(bytes.first(std::size_t{cmap.Offset} + cmap.Length), map);
        !reason.empty()) {
        return refuse(reason);
    }

    checked.Ok = true;
    checked.Layout = {fontStart,       glyf->Offset, glyf->Length, loca.Offset,
                      locaFormat == 1, glyphCount,   unitsPerEm,   static_cast<std::uint32_t>(map)};
    // The name table is optional; without it the font still opens.
    if (const std::optional<Table> name = FindTable(bytes, fontStart, "name")) {
        checked.Layout.Name = name->Offset;
        checked.Layout.NameLength = name->Length;
    }
    return checked;
}

// Returns an empty string where no record can be used, which lets the caller try another nameId.
std::string FontName(Bytes bytes, const TrueTypeLayout& layout, int nameId) {
    if (layout.NameLength < 6) {
        return {};
    }
    const std::uint64_t table = layout.Name;
    const std::uint64_t end = table + layout.NameLength;
    // The stated count is cut to the 12-byte records that fit after the 6-byte header: a table of
    // 200 bytes holds at most 16.
    const int count = std::min<int>(Word(bytes, table + 2), static_cast<int>((layout.NameLength - 6) / 12));
    const std::uint64_t strings = table + Word(bytes, table + 4);
    // Windows' UTF-16 names, American English first; else the Macintosh's, of which ASCII is read.
    std::optional<int> best;
    int bestRank = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t record = table + 6 + std::uint64_t{12} * i;
        if (Word(bytes, record + 6) != nameId) {
            continue;
        }
        const int platform = Word(bytes, record);
        const int encoding = Word(bytes, record + 2);
        const int language = Word(bytes, record + 4);
        int rank = 0;
        if (platform == 3 && (encoding == 1 || encoding == 10)) {
            rank = language == 0x409 ? 3 : 2;
        } else if (platform == 1 && encoding == 0) {
            rank = 1;
        }
        const std::uint64_t at = strings + Word(bytes, record + 10);
        // The strict comparison keeps the first of equally ranked records. A string that runs past
        // the table is passed over, so a lower-ranked but complete one can still be chosen.
        if (rank > bestRank && at + Word(bytes, record + 8) <= end) {
            best = i;
            bestRank = rank;
        }
    }
    if (!best) {
        return {};
    }
    const std::uint64_t record = table + 6 + std::uint64_t{12} * *best;
    const std::uint64_t at = strings + Word(bytes, record + 10);
    const std::uint64_t length = Word(bytes, record + 8);
    std::string text;
    if (bestRank == 1) {
        for (std::uint64_t k = 0; k < length; ++k) {
            text += bytes[at + k] < 0x80 ? static_cast<char>(bytes[at + k]) : '?';
        }
        return text;
    }
    // A trailing odd byte is ignored. The pair 0xD83D 0xDE00 becomes 0x10000 + 0xF400 + 0x200 =
    // 0x1F600, and the extra step skips its second half. A surrogate without its partner becomes
    // U+FFFD, so none reaches the UTF-8 text.
    for (std::uint64_t k = 0; k + 1 < length; k += 2) {
        char32_t c = Word(bytes, at + k);
        if (c >= 0xD800 && c < 0xDC00 && k + 3 < length) {
            const char32_t low = Word(bytes, at + k + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                k += 2;
            }
        }
        if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        text += Utf8Of(c);
    }
    return text;
}

// Each call makes a new walk, so the component count starts from zero for every glyph.
bool GlyphIsSound(Bytes bytes, const TrueTypeLayout& layout, int index) {
    GlyphWalk walk{bytes, layout};
    return walk.Sound(index, 0).has_value();
}

}  // namespace vorlith
