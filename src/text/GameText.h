#pragma once

// A translation written as the game's bytes: each character by its code in a code page or a
// code table, each line end kept as it was.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/CodePage.h"

namespace vorlith {

inline const std::string CharNotInPageMessage = "Character not in the code page!";

// A character of the text that the page cannot write, by line and column (in characters).
struct UnwritableChar {
    std::uint64_t Line = 1;
    std::uint64_t Column = 1;
    char32_t Char = 0;
};

struct GameTextWrite {
    std::string Bytes;  // empty where a character cannot be written
    std::optional<UnwritableChar> Unwritable;
};

// A character the page lacks but writes as a letter and combining marks is written so; a line
// end stays as it was, on the page's own code where it gives one.
GameTextWrite EncodeGameText(std::u32string_view text, const CodePage& page);

// "Line 2, column 1: U+017C ż is not in cp1252; nothing was written."
std::string UnwritableDetail(const UnwritableChar& where, const CodePage& page);

}  // namespace vorlith
