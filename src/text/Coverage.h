#pragma once

// Which characters of a translation's texts a font cannot show.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "font/FontModel.h"
#include "text/CodePage.h"

namespace vorlith {

// How often each character occurs in the texts; line ends are no characters.
class CharCounts {
public:
    void Add(std::span<const char32_t> chars);
    // The counts of another text added to these.
    void Add(const CharCounts& other);
    // Every character counted, by character.
    std::map<char32_t, std::uint64_t> Counts() const;

private:
    // The characters of the Basic Multilingual Plane are counted in place, in blocks of 256
    // made as a text first uses one (a script or two take a few), the rare others looked up: a
    // text of any size costs at most half a megabyte, and a short one a few kilobytes.
    static constexpr std::size_t BlockSize = 256;
    std::vector<std::vector<std::uint64_t>> basic_ = std::vector<std::vector<std::uint64_t>>(0x10000 / BlockSize);
    std::map<char32_t, std::uint64_t> others_;
};

// LooksLike: the glyph is the very glyph of a letter that differs from it only by marks (Ő
// drawn as O, Ö as Ő): a placeholder or a lost accent, which the reader would take for the other;
// or an accented capital whose letter stands no taller than its small letter's (Ö as ö); or a
// letter beyond ASCII drawn all but as another letter of its script (Þ as P).
enum class MissingKind { NotInCodePage, EmptyGlyph, LooksLike };

struct MissingChar {
    char32_t Char = 0;
    MissingKind Kind = MissingKind::EmptyGlyph;
    std::optional<std::uint8_t> Code;  // EmptyGlyph and LooksLike
    std::uint64_t Uses = 0;
    std::optional<std::uint8_t> LikeCode;  // LooksLike: the code whose glyph it has
    char32_t LikeChar = 0;
};

struct CoverageReport {
    // Those the code page cannot encode first, by character, then the others by code.
    std::vector<MissingChar> Missing;
    // The characters are those the game gets: a letter that the code page writes as a base
    // letter and marks (ế in cp1258) is counted as those.
    std::uint64_t DistinctChars = 0;
    std::uint64_t Uses = 0;
    // The texts' characters written so, by character.
    std::vector<char32_t> Decomposed;
    // Whether a combining mark of the code page is among the characters.
    bool Marks = false;
    // Whether letters of a script written from right to left (Hebrew) are among them.
    bool RightToLeft = false;
};

// Whether the game can draw `code` with `font`: the space always, as it is SpaceWidth wide;
// another code when its glyph is at least 1 x 1.
bool HasGlyph(const FontModel& font, std::uint8_t code);

// Whether two glyphs (in line rows, standing on the line's bottom, drawn from the left) show
// nearly the same: fewer than two pixels differ by four levels or more.
bool NearlyAlike(const TGlyph& a, const TGlyph& b);

// Whether the accented capital's letter, below its mark, stands no taller than the small
// letter's (both glyphs in line rows): the reader would take Ö for ö.
bool CapitalReadsAsSmall(const TGlyph& capital, const TGlyph& small);
// Whether the check above tells the two apart: where the font draws the plain small letter two
// rows or more shorter than the plain capital (o against O; not t against T, which differ in
// shape instead).
bool ShorterWhenPlain(const FontModel& font, const CodePage& page, char32_t capital, char32_t small);

CoverageReport CheckCoverage(const FontModel& font, const CodePage& page, const CharCounts& counts);

// "U+0105 ą  code 185 (0xB9)  empty glyph  212 uses", "U+0416 Ж  not in cp1250  1 use",
// "U+0150 Ő  code 213 (0xD5)  looks like O (code 79)  3 uses".
std::string FormatMissing(const MissingChar& missing, const std::string& codePage);
// "2 of 31 characters missing (1 not in cp1250, 1 empty glyph), 215 of 1048 uses";
// "3 of 31 ... (1 not in cp1250, 1 empty glyph, 1 look-alike), ..."; "All 31 characters
// covered, 1048 uses."
std::string FormatSummary(const CoverageReport& report, const std::string& codePage);

// What a translator should know of how the game gets the text, once each: that the code page
// writes some letters as a letter and marks, and, where there are combining marks, that the
// game sets a mark as a character of its own. Empty when neither is so.
// With `rightToLeft`, that the game sets every character left to right.
std::vector<std::string> WritingNotes(const std::vector<char32_t>& decomposed, bool marks, const CodePage& page,
                                      bool rightToLeft = false);

// "U+0105 ą": the character itself where it can be shown on its own; a combining mark on a
// dotted circle and by its name ("U+0301 ◌́ COMBINING ACUTE ACCENT"), a control character by
// its abbreviation ("U+0009 TAB").
std::string NameOf(char32_t c);
// The UTF-8 bytes of `c`.
std::string Utf8Of(char32_t c);

}  // namespace vorlith
