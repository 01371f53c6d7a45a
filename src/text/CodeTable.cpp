/*
 * Reads a text table that gives codes their characters into a CodePage, and writes such a table
 * from one. ParseCodeTable goes line by line: an optional @ line fills the codes from a known
 * page, then * and = lines set single codes over it. The first bad line ends the reading with an
 * error that names it, before a page is made, while a character given twice only adds a note.
 * FormatCodeTable writes the same syntax, choosing forms that survive the parser's trimming.
 */
#include "text/CodeTable.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <map>

#include "text/Coverage.h"
#include "text/UnicodeData.h"
#include "text/Utf8Decoder.h"

namespace vorlith {

namespace {

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// from_chars stops at the first character that is no digit, so comparing `end` with the end of the
// text is what refuses "4G" instead of reading it as 4.
std::optional<int> Hex(std::string_view digits, std::size_t most) {
    if (digits.empty() || digits.size() > most) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// The one character of `text`, or \n for the line break.
std::optional<char32_t> CharacterOf(const std::string& text) { return text == "\\n" ? U'\n' : ParseCharacter(text); }

std::string CodeText(int code) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "%02X", static_cast<unsigned>(code));
    return text.data();
}

std::string LineText(std::size_t line) { return "Line " + std::to_string(line) + ": "; }

}  // namespace

std::optional<char32_t> ParseCharacter(std::string_view text) {
    // A lone "U" is too short for this branch and is read as the letter itself.
    if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+') {
        const std::optional<int> value = Hex(text.substr(2), 6);
        if (!value || *value > 0x10FFFF || (*value >= 0xD800 && *value <= 0xDFFF)) {
            return std::nullopt;
        }
        return static_cast<char32_t>(*value);
    }
    Utf8Decoder decoder;
    std::vector<char32_t> chars;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // Exactly one code point is accepted, so an e followed by a separate U+0301 is refused though
    // it looks like one letter.
    if (!decoder.Feed({bytes, text.size()}, chars) || !decoder.Finish() || chars.size() != 1) {
        return std::nullopt;
    }
    return chars.front();
}

CodeTableRead ParseCodeTable(std::span<const std::uint8_t> bytes, const std::string& name) {
    CodeTableRead read;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    CodePageDecoding decoding;
    std::array<std::size_t, 256> lineOf{};                    // 0: not given by the table
    std::map<char32_t, std::pair<int, std::size_t>> firstOf;  // a character's first code and line
    std::vector<std::pair<int, char32_t>> given;
    std::size_t start = 0;
    std::size_t number = 0;
    bool anyLine = false;
    // Skips a UTF-8 byte order mark, which would otherwise hide a # or @ at the start of the first
    // line.
    if (text.starts_with("\xEF\xBB\xBF")) {
        start = 3;
    }
    // With <=, empty input or a final line break gives one more empty line, which is skipped.
    // After a last line without a break, `start` is one past the size and the loop ends. Empty
    // input thus yields a page with no characters.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view raw = text.substr(start, end - start);
        // The value after = is cut from `raw`, not from the trimmed line, so the \r of a Windows
        // line end has to go here or it would count as a second character.
        if (raw.ends_with('\r')) {
            raw.remove_suffix(1);
        }
        const std::string line = Trimmed(raw);
        start = end + 1;
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line[0] == '@') {
            // Blank and # lines leave anyLine false, so they may stand above the @ line. The name
            // is not trimmed after the @, so "@ cp1250" is not found.
            const std::optional<CodePageName> base = anyLine ? std::nullopt : FindCodePage(line.substr(1));
            if (!base) {
                read.Error = LineText(number) + (anyLine ? "a code page (" + line + ") goes on the first line only."
                                                         : line.substr(1) + " is none of " + KnownCodePages() + ".");
                return read;
            }
            CodePageLoad load = LoadCodePage(*base);
            if (!load.Page) {
                read.Error = LineText(number) + load.Reason;
                return read;
            }
            // The base's codes are not entered in lineOf or firstOf, so a later line may replace
            // one without an error or a note.
            for (int code = 0; code < CharCount; ++code) {
                decoding.CodePoints[code] = load.Page->CharOf(code);
            }
            anyLine = true;
            continue;
        }
        anyLine = true;
        std::optional<int> code;
        std::optional<char32_t> c;
        if (line[0] == '*') {
            code = Hex(std::string_view(line).substr(1), 2);
            c = U'\n';
        } else if (const std::size_t equals = line.find('='); equals != std::string::npos) {
            // The first = divides the line, so "3D==" gives code 3D the character =.
            code = Hex(Trimmed(std::string_view(line).substr(0, equals)), 2);
            // The character may be the space: the value is the line's own, after the '='.
            const std::string value(raw.substr(raw.find('=') + 1));
            // From "20= " the value is one space, though the trimmed line ends at the =. For the
            // same reason "41=A " is refused, as its value is two characters.
            c = value.empty() ? std::nullopt : CharacterOf(value);
            if (code && !c) {
                read.Error = LineText(number) + "code " + CodeText(*code) + " must show one character (as text, " +
                             "U+XXXX or \\n), not '" + value + "'.";
                return read;
            }
        }
        if (!code) {
            read.Error = LineText(number) + "'" + line +
                         "' is no line of a table: write XX=character with the code in hexadecimal, 00 to FF.";
            return read;
        }
        if (lineOf[*code] != 0) {
            read.Error = LineText(number) + "code " + CodeText(*code) + " is given twice, on lines " +
                         std::to_string(lineOf[*code]) + " and " + std::to_string(number) + ".";
            return read;
        }
        lineOf[*code] = number;
        decoding.CodePoints[*code] = *c;
        // try_emplace keeps the first code of a character. A later code still shows the character
        // but stays out of `given`, so it is not preferred for writing.
        if (const auto [it, fresh] = firstOf.try_emplace(*c, *code, number); !fresh) {
            read.Notes.push_back(NameOf(*c) + " is given to code " + CodeText(it->second.first) + " on line " +
                                 std::to_string(it->second.second) + " and to code " + CodeText(*code) + " on line " +
                                 std::to_string(number) + "; texts are written with the first.");
        } else {
            given.emplace_back(*code, *c);
        }
    }
    // The CodePage constructor reads only CodePoints, so the other fields of `decoding` are left
    // as they are.
    read.Page.emplace(name, decoding);
    // The table's own codes write their characters, before a base page's.
    for (auto it = given.rbegin(); it != given.rend(); ++it) {
        read.Page->PreferForWriting(static_cast<std::uint8_t>(it->first));
    }
    return read;
}

// `codes` decides which lines are written and in what order; codes without a character are passed
// over. Each must be 0 to 255, as CharOf does not check.
std::string FormatCodeTable(const CodePage& page, const std::vector<int>& codes,
                            const std::optional<std::string>& base) {
    std::string out;
    if (base) {
        out += "@" + *base + "\n";
    }
    for (const int code : codes) {
        const std::optional<char32_t> c = page.CharOf(code);
        if (!c) {
            continue;
        }
        // Tested before the control characters, since \n is below 0x20 and would otherwise come
        // out as U+000A.
        if (*c == U'\n') {
            // A space would be invisible at the line's end and a combining mark would be drawn on
            // the =, so these are written as numbers, such as "20=U+0020".
            out += "*" + CodeText(code) + "\n";
        } else if (*c < 0x20 || *c == 0x7F || IsCombiningMark(*c) || *c == U' ') {
            std::array<char, 16> number{};
            std::snprintf(number.data(), number.size(), "U+%04X", static_cast<unsigned>(*c));
            out += CodeText(code) + "=" + number.data() + "\n";
        } else {
            out += CodeText(code) + "=" + Utf8Of(*c) + "\n";
        }
    }
    return out;
}

}  // namespace vorlith
