/*
 * Fits characters that a code page lacks into codes the texts leave free, then words the outcome
 * as messages and as table lines. MakeCodeTable gathers the needed characters and the free codes,
 * ranks the codes and pairs the best of them with the characters; the functions after it only read
 * that result. Taken and Given run in parallel: index i in one belongs to index i in the other.
 */
#include "text/MakeCodeTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <numeric>

#include "text/CodeTable.h"
#include "text/Coverage.h"

namespace vorlith {

namespace {

std::string Hex(int code) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "%02X", static_cast<unsigned>(code));
    return text.data();
}

}  // namespace

MadeCodeTable MakeCodeTable(const CodePage& base, const std::set<char32_t>& used, const FontModel* font) {
    MadeCodeTable made;
    // What the texts need that the base lacks as one code (cp1258 writes ế as ê and a mark).
    std::vector<char32_t> needed;
    for (const char32_t c : used) {
        if (c != U'\n' && c != U'\r' && !base.CodeOf(c)) {
            needed.push_back(c);
        }
    }
    std::vector<int> free;
    for (int code = 0x21; code < CharCount; ++code) {
        const std::optional<char32_t> c = base.CharOf(code);
        const bool ascii = code < 0x80;
        // A code the base leaves undefined is free as well, since `c` is then empty.
        if (code == 0x7F || (ascii && std::isalnum(code) != 0) || (c && used.contains(*c))) {
            continue;
        }
        free.push_back(code);
    }
    std::stable_sort(free.begin(), free.end(), [font](int a, int b) {
        // Lowest pair first: no glyph and past ASCII, no glyph in ASCII, a glyph past ASCII, a
        // glyph in ASCII. Without a font the first part is 0 throughout, so 0x80 and up come
        // before ASCII. The stable sort keeps codes of equal rank ascending.
        const auto rank = [font](int code) {
            return std::pair{font != nullptr && HasGlyph(*font, static_cast<std::uint8_t>(code)) ? 1 : 0,
                             code < 0x80 ? 1 : 0};
        };
        return rank(a) < rank(b);
    });
    made.Needed = needed.size();
    made.Free = free.size();
    for (int code = 0; code < CharCount; ++code) {
        made.Decoding.CodePoints[code] = base.CharOf(code);
    }
    // The decoding is filled before this point, so a result that does not fit still carries the
    // base's characters and both counts, with no code taken.
    if (!made.Fits()) {
        return made;
    }
    made.Taken.assign(free.begin(), free.begin() + static_cast<std::ptrdiff_t>(needed.size()));
    // Sorting by code has to wait until the best-ranked codes are picked, or the ranking would be
    // lost. The needed characters come from an ordered set, so the lowest taken code gets the
    // lowest character.
    std::sort(made.Taken.begin(), made.Taken.end());
    made.Given = needed;
    for (std::size_t i = 0; i < made.Taken.size(); ++i) {
        made.Decoding.CodePoints[made.Taken[i]] = needed[i];
    }
    return made;
}

std::string TooManyCharactersDetail(const CodePage& base, const MadeCodeTable& made) {
    return "The texts need " + std::to_string(made.Needed) + " characters that " + base.Name() + " lacks, and only " +
           std::to_string(made.Free) + " codes are free; nothing was written.";
}

std::string TakenCodesListing(const CodePage& base, const MadeCodeTable& made) {
    std::string out = "Took " + std::to_string(made.Taken.size()) + (made.Taken.size() == 1 ? " code" : " codes") +
                      " of " + base.Name() + " for characters it lacks:\n";
    for (std::size_t i = 0; i < made.Taken.size(); ++i) {
        const int code = made.Taken[i];
        const std::optional<char32_t> was = base.CharOf(code);
        out += "  code " + std::to_string(code) + " (0x" + Hex(code) + ")  " + NameOf(made.Given[i]) +
               (was ? "  instead of " + NameOf(*was) : "  undefined in " + base.Name()) + '\n';
    }
    return out;
}

std::string FormatMadeTable(const MadeCodeTable& made, const std::optional<std::string>& basePage) {
    const CodePage table(std::string(), made.Decoding);
    if (basePage) {
        return FormatCodeTable(table, made.Taken, basePage);
    }
    std::vector<int> every(CharCount);
    std::iota(every.begin(), every.end(), 0);
    return FormatCodeTable(table, every, std::nullopt);
}

}  // namespace vorlith
