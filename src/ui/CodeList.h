#pragma once

// Lists of codes as --codes and the Translate window take them: codes, ranges of codes and
// characters. A character stands for a code only in a code page, so the list is kept as given
// and resolved against the page when it is used.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/CodePage.h"

namespace vorlith {

// One item of the list: a code (First == Last), a range First-Last, or a character.
struct CodeListItem {
    int First = 0;
    int Last = 0;
    std::optional<char32_t> Char;  // given as itself ("ő") or by number ("U+0151")

    bool operator==(const CodeListItem&) const = default;
};

// "185,0xB9,160-175,ő,U+0151": codes 0 to 255, decimal or hex, ranges of them, and characters,
// as given; empty on a list that is not one. A digit alone is a code.
std::optional<std::vector<CodeListItem>> ParseCodeList(std::string_view text);

struct ResolvedCodes {
    std::vector<int> Codes;          // sorted, each once
    std::vector<std::string> Notes;  // "skipped 1 code of 128-159 that cp1250 does not define: 129"
    // Why the list names nothing to draw: a character that the page does not have, or ranges
    // that hold nothing but what the page does not define. Empty when Codes is the answer.
    std::string Message;
    std::string Detail;
};

// The codes of `items` in `page`. A range gives the codes of it that the page has printable
// characters at; the others are skipped, with a note for each range. A code named alone is
// kept whatever it is, for the fill to refuse by name.
ResolvedCodes ResolveCodeList(const std::vector<CodeListItem>& items, const CodePage& page);

}  // namespace vorlith
