#pragma once

// A translator's own code table: which character the game shows for each code of its text,
// for the languages no code page holds (Vietnamese letters whole, Romanian ș ț, Esperanto).
//
// The file is UTF-8 text in the form that translation tools and hex editors read, a code a line:
//
//   @cp1258        optional first line: a code page that gives every code the table leaves out
//   # a comment    blank lines and comments are skipped
//   C0=Ș           the code in hexadecimal, one or two digits, and its character
//   C1=U+0219      the character by its code point
//   *0A            the code that breaks a line (also 0A=\n)

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/CodePage.h"

namespace vorlith {

// One character, as itself in UTF-8 ("ő") or by its code point ("U+0151"); empty for text
// that is none or more than one.
std::optional<char32_t> ParseCharacter(std::string_view text);

struct CodeTableRead {
    std::optional<CodePage> Page;  // named `name`
    std::string Error;             // "Line 7: ..." where the table is refused
    // A character given to two codes: the first is written, and a note names both lines.
    std::vector<std::string> Notes;
};

// The table in `bytes`; `name` is what the page is called in messages (the file's name).
CodeTableRead ParseCodeTable(std::span<const std::uint8_t> bytes, const std::string& name);

// The lines of a table that gives `page`'s characters for `codes` on top of `base` (whose
// name the first line gives); every code when `base` is empty.
std::string FormatCodeTable(const CodePage& page, const std::vector<int>& codes,
                            const std::optional<std::string>& base);

}  // namespace vorlith
