#pragma once

// A code table made for a translation: a code page's codes kept for every character the texts
// use that it holds as one code, and each character the texts need that it lacks (or writes
// only as a letter and combining marks) put on a code the texts have no use for.

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "font/FontModel.h"
#include "text/CodePage.h"

namespace vorlith {

inline const std::string TooManyCharactersMessage = "Too many characters for one table!";

struct MadeCodeTable {
    std::size_t Needed = 0;       // characters of the texts that the base lacks as one code
    std::size_t Free = 0;         // codes that may be taken for them
    std::vector<int> Taken;       // ascending; empty where the characters do not fit
    std::vector<char32_t> Given;  // the character each taken code shows now
    CodePageDecoding Decoding;    // the base's characters with the taken codes' new ones
    bool Fits() const { return Needed <= Free; }
};

// Codes are taken past the controls, the space, the digits and the ASCII letters, never one
// whose character the texts use (their line ends aside); with `font`, codes whose glyph is
// empty first, then codes past ASCII.
MadeCodeTable MakeCodeTable(const CodePage& base, const std::set<char32_t>& used, const FontModel* font);

// "The texts need 130 characters that cp1252 lacks, and only 120 codes are free; nothing was
// written."
std::string TooManyCharactersDetail(const CodePage& base, const MadeCodeTable& made);

// "Took 2 codes of cp1258 for characters it lacks:" and a line a code taken, each ending in a
// line end.
std::string TakenCodesListing(const CodePage& base, const MadeCodeTable& made);

// The table's lines: `basePage` on the first line and the codes taken; where the base is itself
// a table (no code page to name), every code it defines.
std::string FormatMadeTable(const MadeCodeTable& made, const std::optional<std::string>& basePage);

}  // namespace vorlith
