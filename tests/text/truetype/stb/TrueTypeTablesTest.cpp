/*
 * Damages copies of DejaVu Sans byte by byte and checks that CheckTrueTypeTables, GlyphIsSound and
 * StbTrueTypeFace answer with a reason or an empty result. The helpers at the top find a table, a
 * character map or a glyph in the raw bytes and overwrite fields there. Two parameterised suites
 * use them: in one, damage to the tables must make the whole font refused; in the other, damage to
 * glyph outlines must leave the font open and cost only the glyphs hit. The remaining tests cover
 * the undamaged font, the limits on size, and pseudo-random changes of one byte.
 */
#include "text/truetype/TrueTypeTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "font/BigEndian.h"
#include "text/truetype/DejaVuFixture.h"
#include "text/truetype/StbTrueTypeFace.h"

namespace vorlith {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the high byte first, as TrueType files do: 0x1234 at 10 puts 0x12 in byte 10 and 0x34 in
// byte 11. Nothing checks the range, so both bytes must already exist.
void PutWord(Bytes& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(value);
}

// The high half goes first, so 0x00010000 is written as the words 1 and 0.
void PutLong(Bytes& bytes, std::size_t at, std::uint32_t value) {
    PutWord(bytes, at, static_cast<std::uint16_t>(value >> 16));
    PutWord(bytes, at + 2, static_cast<std::uint16_t>(value));
}

// The directory record of `tag` in a single font.
std::size_t Record(const Bytes& bytes, const char* tag) {
    // The word at byte 4 counts the tables. Records of 16 bytes follow the 12-byte header, so the
    // third one starts at 12 + 16 * 2 = 44.
    for (std::size_t i = 0; i < ReadWord(bytes, 4); ++i) {
        if (std::memcmp(&bytes[12 + 16 * i], tag, 4) == 0) {
            return 12 + 16 * i;
        }
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so a value must still be
    // returned.
    ADD_FAILURE() << "DejaVu Sans has no " << tag;
    return 0;
}

// In a directory record, bytes 8 to 11 hold the table's offset from the start of the file, and
// bytes 12 to 15 its length. The tests below patch that length through Record.
std::size_t TableAt(const Bytes& bytes, const char* tag) { return ReadLong(bytes, Record(bytes, tag) + 8); }

// Every Unicode record of the character map made to point at its first format 4 subtable.
std::size_t OnlyFormat4(Bytes& bytes) {
    // The first pass finds the subtable and the second redirects the records. Whichever record a
    // reader prefers, it then arrives at the one subtable that the caller goes on to damage.
    const std::size_t cmap = TableAt(bytes, "cmap");
    std::optional<std::uint32_t> format4;
    for (std::size_t i = 0; i < ReadWord(bytes, cmap + 2); ++i) {
        // A record takes 8 bytes after the table's 4-byte header, and its last four are the
        // subtable's offset counted from the start of cmap, not of the file.
        const std::uint32_t offset = ReadLong(bytes, cmap + 4 + 8 * i + 4);
        if (!format4 && ReadWord(bytes, cmap + offset) == 4) {
            format4 = offset;
        }
    }
    EXPECT_TRUE(format4.has_value());
    for (std::size_t i = 0; i < ReadWord(bytes, cmap + 2); ++i) {
        PutLong(bytes, cmap + 4 + 8 * i + 4, *format4);
    }
    // The result is a position in the file, so callers can add field offsets to it directly.
    return cmap + *format4;
}

// The glyph's start in the file and its length, from loca.
std::pair<std::size_t, std::size_t> GlyphAt(const Bytes& bytes, const TrueTypeLayout& layout, int index) {
    // Long entries are byte offsets; short ones hold half the offset, so a stored 100 means byte
    // 200. The index has one entry more than there are glyphs, which lets the last glyph find its
    // end at index + 1. Two equal entries mean an empty glyph.
    const auto entry = [&](int i) -> std::size_t {
        return layout.LongLoca ? ReadLong(bytes, layout.Loca + 4 * std::size_t(i))
                               : 2 * std::size_t{ReadWord(bytes, layout.Loca + 2 * std::size_t(i))};
    };
    return {layout.Glyf + entry(index), entry(index + 1) - entry(index)};
}

// Each glyph of DejaVu with `contours` of the given sign gets `change`.
int ChangeGlyphs(Bytes& bytes, bool compound, const std::function<void(Bytes&, std::size_t, int)>& change) {
    // The layout is read once, before any change. The changes passed in below write only into
    // glyph outlines, so the glyph index used to find the next glyph stays valid.
    const TablesChecked checked = CheckTrueTypeTables(bytes);
    int changed = 0;
    for (int index = 0; index < checked.Layout.GlyphCount; ++index) {
        const auto [at, length] = GlyphAt(bytes, checked.Layout, index);
        // Ten bytes are the glyph header: the contour count and four box coordinates. A negative
        // count marks a compound glyph, and glyphs with a count of zero are passed over in both
        // modes.
        if (length >= 10 && (static_cast<std::int16_t>(ReadWord(bytes, at)) < 0) == compound &&
            ReadWord(bytes, at) != 0) {
            change(bytes, at, index);
            // Counts the glyphs handed to the change, also those that it decides to leave as they
            // are.
            ++changed;
        }
    }
    return changed;
}

// One row of the table below. Change edits a fresh copy of the font, and Reason is the complete
// text expected back, so a new wording in the checker has to be repeated here.
struct Damage {
    const char* Name;
    std::function<void(Bytes&)> Change;
    std::string Reason;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of a dump of its bytes.
void PrintTo(const Damage& row, std::ostream* os) { *os << row.Name; }

class DamagedFont : public ::testing::TestWithParam<Damage> {};

// DejaVu Sans, damaged where stb_truetype would read outside the file or loop: refused, in words.
TEST_P(DamagedFont, IsRefusedBeforeStbTrueTypeReadsIt) {
    Bytes bytes = test::DejaVuBytes();
    // The untouched font has to pass first; otherwise the refusal below might have nothing to do
    // with the damage.
    ASSERT_TRUE(CheckTrueTypeTables(bytes).Ok) << CheckTrueTypeTables(bytes).Reason;
    GetParam().Change(bytes);
    const TablesChecked checked = CheckTrueTypeTables(bytes);
    EXPECT_FALSE(checked.Ok);
    EXPECT_EQ(checked.Reason, GetParam().Reason);
    // Opening must report the same reason as the direct check, so the face neither skips the check
    // nor rewords its answer.
    const TrueTypeFace::Opened opened = StbTrueTypeFace::Open(bytes);
    EXPECT_EQ(opened.Face, nullptr);
    EXPECT_EQ(opened.Reason, GetParam().Reason);
}

// Each row breaks one thing and expects the reason for exactly that, so the rows also pin which
// check speaks first. The function at the end turns Name into the test's name, which is why names
// are unique and made of letters and digits alone.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFont,
    ::testing::Values(
        Damage{"TooShort", [](Bytes& b) { b.resize(11); }, "It is not a TrueType or OpenType font."},
        Damage{"TextFile",
               [](Bytes& b) {
                   // Thirteen bytes, one more than a font's 12-byte header, so the text is not
                   // merely too short to hold one.
                   b.assign({'T', 'h', 'i', 's', ' ', 'i', 's', ' ', 'n', 'o', ' ', 'f', 'o'});
               },
               "It is not a TrueType or OpenType font."},
        Damage{"CutInHalf", [](Bytes& b) { b.resize(b.size() / 2); },
               "Its table 'glyf' runs past the end of the file."},
        Damage{"DirectoryPastTheEnd", [](Bytes& b) { PutWord(b, 4, 0xFFFF); },
               "Its table directory runs past the end of the file."},
        Damage{"TableLengthPastTheEnd", [](Bytes& b) { PutLong(b, Record(b, "cmap") + 12, 0xFFFFFFF0); },
               "Its table 'cmap' runs past the end of the file."},
        Damage{"EmptyCollection",
               [](Bytes& b) {
                   // Sixteen bytes suffice for the tag, the version 1.0 and a font count of 0; the
                   // last four are left over from the old file.
                   b.resize(16);
                   std::memcpy(b.data(), "ttcf", 4);
                   PutLong(b, 4, 0x00010000);
                   PutLong(b, 8, 0);
               },
               "It is a font collection with no fonts in it."},
        Damage{"CollectionPointingOutside",
               [](Bytes& b) {
                   // A collection that announces one font, whose directory would start at
                   // 0x7FFFFFF0 in a file of 16 bytes.
                   Bytes collection = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0x7F, 0xFF, 0xFF, 0xF0};
                   b = collection;
               },
               "Its table directory lies outside the file."},
        Damage{"PostScriptOutlines", [](Bytes& b) { std::memcpy(&b[Record(b, "glyf")], "CFF ", 4); },
               "Its outlines are PostScript (CFF) ones, which this build does not draw."},
        Damage{"NoOutlines", [](Bytes& b) { std::memcpy(&b[Record(b, "glyf")], "xxxx", 4); },
               "It has no glyph outlines."},
        Damage{"NoHorizontalHeader", [](Bytes& b) { std::memcpy(&b[Record(b, "hhea")], "xxxx", 4); },
               "Its table 'hhea' is missing."},
        Damage{"ShortHead", [](Bytes& b) { PutLong(b, Record(b, "head") + 12, 50); }, "Its table 'head' is too short."},
        Damage{"NoUnitsPerEm", [](Bytes& b) { PutWord(b, TableAt(b, "head") + 18, 0); },
               "Its units per em (0) are outside 16 to 16384."},
        Damage{"UnknownIndexFormat", [](Bytes& b) { PutWord(b, TableAt(b, "head") + 50, 2); },
               "Its glyph index is of an unknown format."},
        Damage{"MoreGlyphsThanTheIndex", [](Bytes& b) { PutWord(b, TableAt(b, "maxp") + 4, 0xFFFF); },
               "Its glyph index is shorter than its glyphs."},
        Damage{"NoMetrics", [](Bytes& b) { PutWord(b, TableAt(b, "hhea") + 34, 0); },
               "Its horizontal metrics are shorter than its glyphs."},
        Damage{"CharacterMapDirectoryPastItsTable", [](Bytes& b) { PutWord(b, TableAt(b, "cmap") + 2, 0x7FFF); },
               "Its character map's directory is cut short."},
        Damage{"NoUnicodeMap",
               [](Bytes& b) {
                   const std::size_t cmap = TableAt(b, "cmap");
                   // A record's first word is its platform. All of them are changed, since a
                   // single Unicode record left over would still be usable.
                   for (std::size_t i = 0; i < ReadWord(b, cmap + 2); ++i) {
                       PutWord(b, cmap + 4 + 8 * i, 7);
                   }
               },
               "It has no Unicode character map."},
        Damage{"CharacterMapOutside",
               [](Bytes& b) {
                   const std::size_t cmap = TableAt(b, "cmap");
                   // Here too each record is changed, so that no valid subtable is left to fall
                   // back on.
                   for (std::size_t i = 0; i < ReadWord(b, cmap + 2); ++i) {
                       PutLong(b, cmap + 4 + 8 * i + 4, 0x7FFFFFF0);
                   }
               },
               "Its character map lies outside its table."},
        Damage{"CharacterMapOfFormat2", [](Bytes& b) { PutWord(b, OnlyFormat4(b), 2); },
               "Its Unicode character map is of format 2, which is not read here."},
        Damage{"SegmentsPastTheEnd", [](Bytes& b) { PutWord(b, OnlyFormat4(b) + 6, 0xFFFE); },
               "Its character map ends early."},
        Damage{"SearchPastTheSegments", [](Bytes& b) { PutWord(b, OnlyFormat4(b) + 12, 0xFFFE); },
               "Its character map's search fields do not fit its segments."},
        Damage{"GlyphArrayPastTheEnd",
               [](Bytes& b) {
                   // The character map copied to the file's end, where a glyph array reaching
                   // 64 K characters on runs past the end.
                   const std::size_t record = Record(b, "cmap");
                   const std::size_t cmap = ReadLong(b, record + 8);
                   const Bytes copy(b.begin() + std::ptrdiff_t(cmap),
                                    b.begin() + std::ptrdiff_t(cmap + ReadLong(b, record + 12)));
                   // The record must take the old size before the insertion, because that is where
                   // the copy will begin. The original map stays in the file, but the directory no
                   // longer leads to it.
                   PutLong(b, record + 8, static_cast<std::uint32_t>(b.size()));
                   b.insert(b.end(), copy.begin(), copy.end());
                   // OnlyFormat4 looks cmap up through the directory, so from here on the edits
                   // land in the copy.
                   const std::size_t map = OnlyFormat4(b);
                   // The field at byte 6 is twice the number of segments: 20 there means 10
                   // segments, the last being number 9.
                   const std::size_t last = ReadWord(b, map + 6) / 2 - 1;
                   // The start codes follow the 14-byte header, the end codes and a padding word.
                   // The last segment of a format 4 map ends at 0xFFFF, so a start of 0 makes it
                   // cover all 16-bit characters.
                   PutWord(b, map + 16 + 2 * (ReadWord(b, map + 6) / 2) + 2 * last, 0);
                   // The range offsets come after the start codes and deltas, and each counts from
                   // its own position. Character 0xFFFF would thus be looked up 0xFFFE + 2 *
                   // 0xFFFF = 196604 bytes further on, beyond the end of the file.
                   PutWord(b, map + 16 + 6 * (ReadWord(b, map + 6) / 2) + 2 * last, 0xFFFE);
               },
               "Its character map points outside its table."}),
    [](const auto& info) { return std::string(info.param.Name); });

// The counterpart to the damage tests: a check that refused too much would pass those but fail
// here.
TEST(TrueTypeTables, EveryGlyphOfDejaVuSansIsSound) {
    const Bytes bytes = test::DejaVuBytes();
    const TablesChecked checked = CheckTrueTypeTables(bytes);
    ASSERT_TRUE(checked.Ok) << checked.Reason;
    EXPECT_GT(checked.Layout.GlyphCount, 5000);
    for (int index = 0; index < checked.Layout.GlyphCount; ++index) {
        EXPECT_TRUE(GlyphIsSound(bytes, checked.Layout, index)) << index;
    }
    // The indices just outside both ends of the range must give false rather than a read outside
    // the glyph index.
    EXPECT_FALSE(GlyphIsSound(bytes, checked.Layout, checked.Layout.GlyphCount));
    EXPECT_FALSE(GlyphIsSound(bytes, checked.Layout, -1));
    // In the name table, 1 is the family and 2 the style within it.
    EXPECT_EQ(FontName(bytes, checked.Layout, 1), "DejaVu Sans");
    EXPECT_EQ(FontName(bytes, checked.Layout, 2), "Book");
}

// A simple glyph of two contours or more made to end in a contour of one point, its last,
// which is off the curve.
void LastPointOffTheCurve(Bytes& bytes, std::size_t at, int) {
    const int contours = ReadWord(bytes, at);
    // With a single contour there is no earlier end to move, so the glyph stays as it is.
    if (contours < 2) {
        return;
    }
    const std::size_t ends = at + 10;
    const int last = ReadWord(bytes, ends + 2 * std::size_t(contours - 1));
    // The contour before the last now ends one point short of the end: ends of 3 and 7 become 6
    // and 7, which leaves point 7 alone in the last contour.
    PutWord(bytes, ends + 2 * std::size_t(contours - 2), static_cast<std::uint16_t>(last - 1));
    // After the contour ends come the length of the instructions, the instructions themselves and
    // then the flags.
    const std::size_t instructions = ends + 2 * std::size_t(contours);
    std::size_t flag = instructions + 2 + ReadWord(bytes, instructions);
    for (int point = 0;;) {
        // Bit 8 says that the next byte tells how many more points share this flag, so the
        // position of a point's flag can only be found by walking from the first.
        const int repeats = (bytes[flag] & 8) != 0 ? bytes[flag + 1] : 0;
        // The entry covers the points from `point` to `point + repeats`. With last = 7, an entry
        // at point 5 with 2 repeats is the one wanted.
        if (point + repeats >= last) {
            // Bit 1 means on the curve. Other points of the same run lose it too, but the bits
            // that give the sizes of the coordinates stay, so the data keeps its length.
            bytes[flag] &= ~1U;
            return;
        }
        point += 1 + repeats;
        flag += (bytes[flag] & 8) != 0 ? 2 : 1;
    }
}

// Compound chooses which kind of glyph is damaged. Change receives the font, the position of the
// glyph's header and the glyph's index.
struct GlyphDamage {
    const char* Name;
    bool Compound;
    std::function<void(Bytes&, std::size_t, int)> Change;
};

void PrintTo(const GlyphDamage& row, std::ostream* os) { *os << row.Name; }

class DamagedGlyphs : public ::testing::TestWithParam<GlyphDamage> {};

// Glyphs that would send stb_truetype past their data or into endless recursion are not drawn;
// the font still opens and its sound glyphs are drawn.
TEST_P(DamagedGlyphs, AreLeftOutAndTheOthersDrawn) {
    Bytes bytes = test::DejaVuBytes();
    // More than a hundred glyphs must qualify, so a row whose condition matches next to nothing
    // fails here instead of testing nothing.
    ASSERT_GT(ChangeGlyphs(bytes, GetParam().Compound, GetParam().Change), 100);
    const TablesChecked checked = CheckTrueTypeTables(bytes);
    // Only outlines were changed, so the tables must still pass and the font must open.
    ASSERT_TRUE(checked.Ok) << checked.Reason;
    int unsound = 0;
    for (int index = 0; index < checked.Layout.GlyphCount; ++index) {
        unsound += GlyphIsSound(bytes, checked.Layout, index) ? 0 : 1;
    }
    EXPECT_GT(unsound, 100);

    const TrueTypeFace::Opened opened = StbTrueTypeFace::Open(bytes);
    ASSERT_NE(opened.Face, nullptr) << opened.Reason;
    int drawn = 0;
    int refused = 0;
    for (const char32_t c : std::u32string(U"HAaĄąŁłŚśÉéŻżxЖ")) {
        // The character map is untouched: a character counts as present even where its outline is
        // refused, and only Render comes back empty.
        EXPECT_TRUE(opened.Face->HasChar(c));
        const std::optional<InkBitmap> ink = opened.Face->Render(c, 16);
        (ink ? drawn : refused) += 1;
    }
    EXPECT_GT(refused, 0);
    EXPECT_EQ(drawn + refused, 15);
}

// For compound glyphs the first component's flags are at byte 10, its glyph index at 12 and its
// arguments from 14. For simple glyphs the contour ends start at byte 10.
INSTANTIATE_TEST_SUITE_P(Table, DamagedGlyphs,
                         ::testing::Values(GlyphDamage{"ComponentIsItself", true,
                                                       [](Bytes& b, std::size_t at, int index) {
                                                           // A glyph that names itself as its component would
                                                           // be expanded without end.
                                                           PutWord(b, at + 12, static_cast<std::uint16_t>(index));
                                                       }},
                                           GlyphDamage{
                                               "ComponentPastTheGlyphs", true,
                                               [](Bytes& b, std::size_t at, int) { PutWord(b, at + 12, 0xFFFF); }},
                                           // x = 32767 + the component's own x no longer fits stb_truetype's shorts.
                                           GlyphDamage{"ComponentFarOff", true,
                                                       [](Bytes& b, std::size_t at, int) {
                                                           // Bit 1 says that the arguments are words. Without
                                                           // it, bytes 14 and 15 are x and y as single bytes,
                                                           // so such glyphs are left alone.
                                                           if ((ReadWord(b, at + 10) & 1) != 0) {
                                                               PutWord(b, at + 14, 0x7FFF);
                                                           }
                                                       }},
                                           GlyphDamage{"ComponentPlacedByPoints", true,
                                                       [](Bytes& b, std::size_t at, int) {
                                                           // Without bit 2 the arguments are numbers of points
                                                           // to be matched, no longer a shift in x and y.
                                                           PutWord(b, at + 10, ReadWord(b, at + 10) & ~2U);
                                                       }},
                                           GlyphDamage{"MorePointsThanData", false,
                                                       [](Bytes& b, std::size_t at, int) {
                                                           const int contours = ReadWord(b, at);
                                                           // The last contour's end gives the number of points:
                                                           // 0xFFFE announces 65535 of them. With two contours
                                                           // it is the word at byte 12.
                                                           PutWord(b, at + 10 + 2 * std::size_t(contours) - 2, 0xFFFE);
                                                       }},
                                           GlyphDamage{"InstructionsPastTheGlyph", false,
                                                       [](Bytes& b, std::size_t at, int) {
                                                           const int contours = ReadWord(b, at);
                                                           // The word after the contour ends is the
                                                           // instructions' length, now 65535 bytes, which puts
                                                           // the flags far behind the glyph.
                                                           PutWord(b, at + 10 + 2 * std::size_t(contours), 0xFFFF);
                                                       }},
                                           // stb_truetype reads the point after a contour's first
                                           // where that one is off the curve.
                                           GlyphDamage{"LastPointAContourOffTheCurve", false, LastPointOffTheCurve}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Sizes past 4096 pixels, whose coordinates could overflow, are not drawn.
TEST(StbTrueTypeFace, RefusesSizesPastItsLimits) {
    const TrueTypeFace::Opened opened = StbTrueTypeFace::Open(test::DejaVuBytes());
    ASSERT_NE(opened.Face, nullptr);
    EXPECT_TRUE(opened.Face->Render(U'H', 1).has_value());
    EXPECT_TRUE(opened.Face->Render(U'H', 2000).has_value());
    EXPECT_FALSE(opened.Face->Render(U'H', 4097).has_value());
    // At this size even a coordinate of 2 multiplied by the size no longer fits a 32-bit int.
    EXPECT_FALSE(opened.Face->Render(U'H', 1 << 30).has_value());
    EXPECT_FALSE(opened.Face->Render(U'H', 0).has_value());
    EXPECT_FALSE(opened.Face->Render(U'H', -12).has_value());
}

// Five hundred single-byte changes to DejaVu Sans: each is refused with a reason or opens and
// draws, and none crashes (the sanitizer build would see a read outside the file).
TEST(StbTrueTypeFace, SurvivesDamageAnywhere) {
    const Bytes good = test::DejaVuBytes();
    const TablesChecked layout = CheckTrueTypeTables(good);
    ASSERT_TRUE(layout.Ok);
    // Where damage does most: the table directory, the first 4 KB of each table read at
    // opening, anywhere among the glyphs.
    std::uint32_t state = 12345;
    // A linear congruential generator with a fixed seed: each run makes the same changes, so a
    // failing round can be repeated. The unsigned state wraps by definition, and the shift drops
    // the low bits, which repeat soonest.
    const auto next = [&state] {
        state = state * 1103515245U + 12345U;
        return state >> 8;
    };
    int opened = 0;
    for (int round = 0; round < 500; ++round) {
        Bytes bytes = good;
        const std::size_t region = next() % 3;
        std::size_t at = 0;
        if (region == 0) {
            // The header and all its records: a font with 20 tables gives 12 + 16 * 20 = 332 bytes
            // to choose from.
            at = next() % (12 + 16 * std::size_t{ReadWord(good, 4)});
        } else if (region == 1) {
            const char* tags[] = {"cmap", "head", "hhea", "maxp", "loca", "hmtx"};
            const std::size_t record = Record(good, tags[next() % 6]);
            // The smaller of the table's length and 4096, so that in a short table the change does
            // not land beyond its end.
            at = ReadLong(good, record + 8) + next() % std::min<std::uint32_t>(ReadLong(good, record + 12), 4096);
        } else {
            at = layout.Layout.Glyf + next() % layout.Layout.GlyfLength;
        }
        // The new value may equal the old one, in which case the round simply opens the good font.
        bytes[at] = static_cast<std::uint8_t>(next());
        const TrueTypeFace::Opened face = StbTrueTypeFace::Open(bytes);
        if (!face.Face) {
            EXPECT_FALSE(face.Reason.empty());
            continue;
        }
        ++opened;
        // The results are dropped on purpose: a damaged font may draw anything or nothing, as long
        // as the calls return.
        for (const char32_t c : std::u32string(U"HąÁ")) {
            (void)face.Face->HasChar(c);
            (void)face.Face->RenderStyled(c, 16, {0.8, 0.5});
        }
        (void)face.Face->Name();
    }
    // Keeps the test from passing with nearly all rounds refused at opening, which would leave the
    // drawing code unvisited.
    EXPECT_GT(opened, 150);
}

}  // namespace
}  // namespace vorlith
