#pragma once

// What Unicode says about a character that the translators' tools need: how a precomposed
// letter is made of a base letter and marks, and names for the characters that cannot be
// shown on their own (combining marks, control characters), which letters are capitals.

#include <optional>
#include <string>
#include <string_view>

namespace vorlith {

// Where a combining mark sits, from its canonical combining class.
enum class MarkPlace { NotAMark, Above, Below, AttachedAbove, AttachedBelow, Overlay, Other };

// One step of the canonical decomposition: Ő is O and U+030B. Second is 0 for a character
// that decomposes into one other (the ohm sign into omega).
struct DecompositionStep {
    char32_t First = 0;
    char32_t Second = 0;
};
std::optional<DecompositionStep> DecomposeOnce(char32_t c);

// The whole canonical decomposition, base first, marks in canonical order: ế is e, U+0302,
// U+0301. A character that does not decompose is itself.
std::u32string Decompose(char32_t c);

// The base of the whole decomposition: O for Ő, е for ё, the character itself for Ł.
char32_t BaseOf(char32_t c);

bool IsCombiningMark(char32_t c);
int CombiningClass(char32_t c);
MarkPlace PlaceOf(char32_t mark);

// "COMBINING DOUBLE ACUTE ACCENT"; empty for a character that is no combining mark.
std::optional<std::string_view> MarkName(char32_t c);
// "TAB", "LF", "NEL"; empty for a character that is no control character.
std::optional<std::string_view> ControlName(char32_t c);

// The small letter of a capital (ö for Ö, ω for Ω); empty for a character that is no capital.
std::optional<char32_t> SmallLetterOf(char32_t c);
bool IsCapital(char32_t c);

// A character of a script of its own (a letter, as opposed to digits, signs and marks, which
// many scripts share).
bool IsOfOwnScript(char32_t c);

// Whether the character belongs to a script written from right to left (Hebrew, Arabic).
bool IsRightToLeft(char32_t c);

// "Thai", "Latin", "Cyrillic"; "Common" for characters of many scripts, "Unknown" for others.
std::string_view ScriptOf(char32_t c);

}  // namespace vorlith
