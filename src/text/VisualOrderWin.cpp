/*
 * Puts a line into display order with Uniscribe, which works on UTF-16, so the line is converted
 * first with a map from each unit back to its character. Uniscribe yields the runs and their order
 * from left to right; the characters inside a right-to-left run are reversed here. If a Uniscribe
 * call fails, the line is returned as it came.
 */
#include "text/VisualOrder.h"

#include <windows.h>

#include <usp10.h>

#include <vector>

namespace vorlith {

namespace {

// UTF-16 units of the line, and for each unit the character it belongs to.
struct Utf16Line {
    std::wstring Units;
    // As long as Units; both halves of a surrogate pair hold the same index.
    std::vector<std::size_t> CharOf;
};

Utf16Line ToUtf16(std::u32string_view line) {
    Utf16Line out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char32_t c = line[i];
        // U+1F600 leaves 0xF600 after the subtraction, which gives the units D83D and DE00.
        if (c >= 0x10000) {
            out.Units += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
            out.Units += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
            out.CharOf.insert(out.CharOf.end(), {i, i});
        } else {
            out.Units += static_cast<wchar_t>(c);
            out.CharOf.push_back(i);
        }
    }
    return out;
}

}  // namespace

std::u32string VisualOrder(std::u32string_view line) {
    const Utf16Line text = ToUtf16(line);
    if (text.Units.empty()) {
        return std::u32string(line);
    }
    // Uniscribe splits the line into runs of one embedding level and orders the runs.
    std::vector<SCRIPT_ITEM> items(text.Units.size() + 1);
    int count = 0;
    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};
    if (ScriptItemize(text.Units.data(), static_cast<int>(text.Units.size()), static_cast<int>(items.size()), &control,
                      &state, items.data(), &count) != S_OK ||
        count <= 0) {
        return std::u32string(line);
    }
    std::vector<BYTE> levels(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        levels[static_cast<std::size_t>(i)] = static_cast<BYTE>(items[static_cast<std::size_t>(i)].a.s.uBidiLevel);
    }
    // Entry i is the index in items of the run shown at place i from the left.
    std::vector<int> visualToLogical(static_cast<std::size_t>(count));
    if (ScriptLayout(count, levels.data(), visualToLogical.data(), nullptr) != S_OK) {
        return std::u32string(line);
    }
    std::u32string out;
    for (const int run : visualToLogical) {
        const auto first = static_cast<std::size_t>(items[static_cast<std::size_t>(run)].iCharPos);
        // ScriptItemize puts a closing item at the end of the text after the ones it counts, so
        // run + 1 exists for the last run too.
        const auto end = static_cast<std::size_t>(items[static_cast<std::size_t>(run) + 1].iCharPos);
        std::u32string chars;
        for (std::size_t unit = first; unit < end; ++unit) {
            // Takes a surrogate pair once, as its two units share one character.
            if (unit == first || text.CharOf[unit] != text.CharOf[unit - 1]) {
                chars += line[text.CharOf[unit]];
            }
        }
        // An odd level is right to left. Whole characters are reversed, not units, so surrogate
        // pairs cannot be torn apart.
        if ((levels[static_cast<std::size_t>(run)] & 1) != 0) {
            chars.assign(chars.rbegin(), chars.rend());
        }
        out += chars;
    }
    return out;
}

}  // namespace vorlith
