/*
 * Maps the 256 codes of a code page to characters and back, and works out how a character the page
 * lacks is written with a letter and combining marks. FindCodePage brings a user's spelling to a
 * row of a fixed table, LoadCodePage has the system decode that page, and the constructor builds
 * from the result the per-code arrays and the reverse map behind CodeOf. PreferForWriting later
 * changes that reverse map alone.
 */
#include "text/CodePage.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "text/UnicodeData.h"

namespace vorlith {

namespace {

// FindCodePage compares Name exactly with a lower-cased spelling, so a Name with a capital letter
// would never be found.
struct KnownPage {
    const char* Name;
    const char* PosixName;
    unsigned WindowsNumber;
};

constexpr KnownPage KnownPages[] = {
    {"cp874", "CP874", 874},
    {"cp1250", "CP1250", 1250},
    {"cp1251", "CP1251", 1251},
    {"cp1252", "CP1252", 1252},
    {"cp1253", "CP1253", 1253},
    {"cp1254", "CP1254", 1254},
    {"cp1255", "CP1255", 1255},
    {"cp1256", "CP1256", 1256},
    {"cp1257", "CP1257", 1257},
    {"cp1258", "CP1258", 1258},
    {"iso-8859-1", "ISO-8859-1", 28591},
    {"iso-8859-2", "ISO-8859-2", 28592},
    {"iso-8859-5", "ISO-8859-5", 28595},
    {"iso-8859-15", "ISO-8859-15", 28605},
};

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for the negative values
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "windows-1250" and "cp1250" are one page; so are "iso-8859-2", "iso8859-2" and "iso_8859-2".
std::string CanonicalName(const std::string& name) {
    std::string lower = Lower(name);
    // The longer prefix has to come first: with "windows" tried first, "windows-1250" would become
    // "cp-1250" and match no row.
    for (const std::string_view prefix : {"windows-", "windows"}) {
        if (lower.rfind(prefix, 0) == 0) {
            return "cp" + lower.substr(prefix.size());
        }
    }
    for (const std::string_view prefix : {"iso8859-", "iso_8859-"}) {
        if (lower.rfind(prefix, 0) == 0) {
            return "iso-8859-" + lower.substr(prefix.size());
        }
    }
    return lower;
}

}  // namespace

std::optional<CodePageName> FindCodePage(const std::string& name) {
    const std::string canonical = CanonicalName(name);
    for (const KnownPage& page : KnownPages) {
        if (canonical == page.Name) {
            return CodePageName{page.Name, {page.PosixName, page.WindowsNumber}};
        }
    }
    return std::nullopt;
}

// Written by hand, not built from KnownPages, so a row added there needs a change here too.
std::string KnownCodePages() { return "cp874, cp1250 to cp1258, iso-8859-1, -2, -5 and -15"; }

CodePage::CodePage(std::string name, const CodePageDecoding& decoding)
    : name_(std::move(name)), chars_(decoding.CodePoints) {
    // Counting down lets the lowest code overwrite the others where several show one character.
    // Codes without a character keep an empty decomposition, which TakeMarks rejects.
    for (int code = 255; code >= 0; --code) {
        if (chars_[code]) {
            codes_[*chars_[code]] = static_cast<std::uint8_t>(code);
            decomposed_[code] = Decompose(*chars_[code]);
        }
    }
}

void CodePage::PreferForWriting(std::uint8_t code) {
    if (chars_[code]) {
        codes_[*chars_[code]] = code;
    }
}

std::optional<std::uint8_t> CodePage::CodeOf(char32_t c) const {
    const auto found = codes_.find(c);
    if (found == codes_.end()) {
        return std::nullopt;
    }
    return found->second;
}

namespace {

// Whether `part` is `whole` less some of its marks: the same base and each of its marks
// among the others, the rest removed from `rest`.
bool TakeMarks(const std::u32string& part, const std::u32string& whole, std::u32string& rest) {
    if (part.empty() || whole.empty() || part.front() != whole.front()) {
        return false;
    }
    rest = whole.substr(1);
    // Each mark found is erased, so a mark that `part` has twice must be in `whole` twice. After a
    // false return `rest` may be partly used up.
    for (std::size_t i = 1; i < part.size(); ++i) {
        const std::size_t at = rest.find(part[i]);
        if (at == std::u32string::npos) {
            return false;
        }
        rest.erase(at, 1);
    }
    return true;
}

}  // namespace

std::optional<std::u32string> CodePage::WritingOf(char32_t c) const {
    if (CodeOf(c)) {
        return std::u32string(1, c);
    }
    const std::u32string whole = Decompose(c);
    if (whole.size() == 1 && whole.front() == c) {
        return std::nullopt;
    }
    // The character of the page that carries most of the marks, then the others alone.
    std::optional<std::u32string> best;
    std::size_t bestRest = 0;
    // For ế (e, U+0302, U+0301) on cp1258, e leaves two marks and ê leaves one, so ê wins. On a
    // tie the lowest code stays.
    for (int code = 0; code < 256; ++code) {
        std::u32string rest;
        // TakeMarks has to run before the tests on `rest`, since it fills it. A candidate counts
        // only if the page has a code for each mark left over.
        if (!chars_[code] || !TakeMarks(decomposed_[code], whole, rest) || (best && rest.size() >= bestRest) ||
            !std::all_of(rest.begin(), rest.end(), [this](char32_t mark) { return CodeOf(mark).has_value(); })) {
            continue;
        }
        best = *chars_[code] + rest;
        bestRest = rest.size();
    }
    // Only a letter and marks: a sign that stands for a letter of the page (the angstrom sign
    // for Å) or for punctuation is not written as it.
    if (!best || !std::any_of(best->begin(), best->end(), [](char32_t part) { return IsCombiningMark(part); })) {
        return std::nullopt;
    }
    return best;
}

// `code` indexes the array unchecked, so it must be 0 to 255. Only U+0020 is refused as a space;
// U+00A0 passes.
bool CodePage::IsPrintable(int code) const {
    const std::optional<char32_t> c = chars_[code];
    return c && !IsControl(*c) && *c != U' ';
}

CodePageLoad LoadCodePage(const CodePageName& name) {
    const CodePageDecoding decoding = DecodeCodePage(name.System);
    if (!decoding.Known) {
        return {std::nullopt, decoding.Reason};
    }
    return {CodePage(name.Name, decoding), {}};
}

}  // namespace vorlith
