/*
 * Turns the text of a code list into character codes in two steps. Parsing splits the text at
 * commas into items without looking at a code page, and one bad item rejects the whole text.
 * Resolving then checks the items against a page and gathers their codes in a set. It stops at the
 * first character that the page lacks, while a range merely drops the codes it cannot print and
 * leaves a note about them. The item vector is all that passes between the steps, so one parsed
 * list can be resolved against several pages.
 */
#include "ui/CodeList.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "text/CodeTable.h"
#include "text/Coverage.h"

namespace vorlith {

namespace {

// A range lists the codes it skipped when they are this few.
constexpr std::size_t MaxListedSkips = 8;

// Takes the whole text or nothing: a sign, a space or a 0x prefix is refused, as is a text longer
// than maxDigits. Letters count as digits in base 16 only.
std::optional<unsigned long> ParseDigits(std::string_view digits, int base, std::size_t maxDigits) {
    const auto isDigit = [base](char c) {
        return (c >= '0' && c <= '9') || (base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
    };
    if (digits.empty() || digits.size() > maxDigits || !std::all_of(digits.begin(), digits.end(), isDigit)) {
        return std::nullopt;
    }
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // from_chars reports success even when it stops early, so the end is compared too.
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// "185" or "0xB9".
std::optional<int> ParseCode(std::string_view text) {
    // A bare "0x" is not taken as hex; it goes on as decimal, where the x is refused.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    // Leading zeros count towards the three digits: "0x0B9" is 185, but "0x00B9" and "0185" are
    // refused. Three digits still reach 999 or 0xFFF, hence the check against 255.
    const std::optional<unsigned long> value = ParseDigits(hex ? text.substr(2) : text, hex ? 16 : 10, 3);
    if (!value || *value > 255) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::string RangeText(const CodeListItem& item) { return std::to_string(item.First) + '-' + std::to_string(item.Last); }

std::string SkipNote(const std::vector<int>& skipped, const CodeListItem& range, const std::string& why) {
    std::string note = "skipped " + std::to_string(skipped.size()) + (skipped.size() == 1 ? " code" : " codes") +
                       " of " + RangeText(range) + ' ' + why;
    if (skipped.size() <= MaxListedSkips) {
        for (std::size_t i = 0; i < skipped.size(); ++i) {
            note += (i == 0 ? ": " : ", ") + std::to_string(skipped[i]);
        }
    }
    return note;
}

}  // namespace

std::optional<std::vector<CodeListItem>> ParseCodeList(std::string_view text) {
    std::vector<CodeListItem> items;
    std::size_t start = 0;
    // With <=, an empty text or one ending in a comma still yields an empty item, which
    // ParseCharacter judges, instead of being passed over.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        start = comma + 1;
        // A digit alone is a code; another character alone, "-" too, is that character.
        const bool digits = !item.empty() && item[0] >= '0' && item[0] <= '9';
        if (!digits) {
            const std::optional<char32_t> c = ParseCharacter(item);
            if (!c) {
                return std::nullopt;
            }
            // The zeros are placeholders, not code 0: Char has to be tested before First and Last
            // are used.
            items.push_back({0, 0, c});
            continue;
        }
        // "160-175" splits into 160 and 175. Without a dash, substr takes the whole item and the
        // code serves as both ends. "160-" and "1-2-3" fail in ParseCode, since what follows the
        // first dash is not a number.
        const std::size_t dash = item.find('-');
        const std::optional<int> first = ParseCode(item.substr(0, dash));
        const std::optional<int> last = dash == std::string_view::npos ? first : ParseCode(item.substr(dash + 1));
        if (!first || !last || *last < *first) {
            return std::nullopt;
        }
        items.push_back({*first, *last, std::nullopt});
    }
    return items;
}

ResolvedCodes ResolveCodeList(const std::vector<CodeListItem>& items, const CodePage& page) {
    ResolvedCodes resolved;
    std::set<int> codes;
    for (const CodeListItem& item : items) {
        if (item.Char) {
            const std::optional<std::uint8_t> code = page.CodeOf(*item.Char);
            if (!code) {
                resolved.Message = "Character not in the code page!";
                resolved.Detail = NameOf(*item.Char) + " is not in " + page.Name() + ".";
                return resolved;
            }
            codes.insert(*code);
            continue;
        }
        // A range of one code, such as 160-160, looks the same as 160 alone, so it is kept without
        // asking the page.
        if (item.First == item.Last) {
            codes.insert(item.First);
            continue;
        }
        std::vector<int> undefined;
        std::vector<int> unprintable;
        for (int code = item.First; code <= item.Last; ++code) {
            if (page.IsPrintable(code)) {
                codes.insert(code);
            } else {
                (page.CharOf(code) ? unprintable : undefined).push_back(code);
            }
        }
        // A range can leave two notes, one for each cause.
        if (!undefined.empty()) {
            resolved.Notes.push_back(SkipNote(undefined, item, "that " + page.Name() + " does not define"));
        }
        if (!unprintable.empty()) {
            resolved.Notes.push_back(SkipNote(unprintable, item, "that are control characters or the space"));
        }
    }
    // No list means "every empty code" to the fill, so ranges that hold nothing to draw must
    // not become one.
    if (codes.empty() && !items.empty()) {
        resolved.Message = "No code to draw!";
        resolved.Detail = "The ranges of --codes hold no printable character of " + page.Name() + ".";
        return resolved;
    }
    resolved.Codes.assign(codes.begin(), codes.end());
    return resolved;
}

}  // namespace vorlith
