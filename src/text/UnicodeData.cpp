/*
 * Answers questions about single characters from sorted tables included from UnicodeTables.inc.
 * The tables keyed by one code share a binary search, Find, in which a miss means that the
 * character lacks the property; scripts are stored as ranges, so ScriptOf searches them in its own
 * way. The remaining answers are derived from these lookups: Decompose repeats DecomposeOnce,
 * PlaceOf interprets the combining class, and IsRightToLeft compares script names. No state is
 * kept between calls, so they may come in any order.
 */
#include "text/UnicodeData.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace vorlith {

namespace {

struct DecompositionEntry {
    char32_t Code;
    char32_t First;
    char32_t Second;
};

struct MarkEntry {
    char32_t Code;
    int Class;
    const char* Name;
};

struct CaseEntry {
    char32_t Code;
    char32_t Small;
};

struct ControlEntry {
    char32_t Code;
    const char* Name;
};

struct ScriptEntry {
    char32_t First;
    char32_t Last;
    const char* Name;
};

#include "UnicodeTables.inc"

// Each table is in code point order, as Unicode's data lists them.
template <typename Entry>
const Entry* Find(std::span<const Entry> table, char32_t c) {
    // The search lands on the first entry whose code is not below c. That may be the end of the
    // table or a larger code, so both are ruled out before the entry is returned.
    const auto it = std::lower_bound(table.begin(), table.end(), c,
                                     [](const Entry& entry, char32_t code) { return entry.Code < code; });
    return it != table.end() && it->Code == c ? &*it : nullptr;
}

// Goes depth first, First before Second, which puts the base in front: ế splits into ê and U+0301,
// ê splits into e and U+0302, and out receives e, U+0302, U+0301. At depth 8 a character is
// written as it stands, which bounds the recursion whatever the table holds.
void AppendDecomposition(char32_t c, std::u32string& out, int depth) {
    const std::optional<DecompositionStep> step = depth < 8 ? DecomposeOnce(c) : std::nullopt;
    if (!step) {
        out += c;
        return;
    }
    AppendDecomposition(step->First, out, depth + 1);
    // Without this test a character that decomposes into a single other one would gain a U+0000 at
    // its end.
    if (step->Second != 0) {
        AppendDecomposition(step->Second, out, depth + 1);
    }
}

}  // namespace

std::optional<DecompositionStep> DecomposeOnce(char32_t c) {
    const DecompositionEntry* entry = Find<DecompositionEntry>(DecompositionTable, c);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return DecompositionStep{entry->First, entry->Second};
}

std::u32string Decompose(char32_t c) {
    std::u32string out;
    AppendDecomposition(c, out, 0);
    return out;
}

// front() is valid because Decompose writes at least one character: where there is no step, c
// itself.
char32_t BaseOf(char32_t c) { return Decompose(c).front(); }

bool IsCombiningMark(char32_t c) { return Find<MarkEntry>(MarkTable, c) != nullptr; }

int CombiningClass(char32_t c) {
    const MarkEntry* entry = Find<MarkEntry>(MarkTable, c);
    // A character that is no mark gets 0, the same as a mark of class 0 would, so PlaceOf asks
    // IsCombiningMark first.
    return entry != nullptr ? entry->Class : 0;
}

MarkPlace PlaceOf(char32_t mark) {
    if (!IsCombiningMark(mark)) {
        return MarkPlace::NotAMark;
    }
    // The cases are Unicode's canonical combining classes: U+030B has class 230 and is Above, the
    // cedilla U+0327 has 202 and is AttachedBelow. Classes not listed, 0 among them, become Other.
    switch (CombiningClass(mark)) {
        case 1:
            return MarkPlace::Overlay;
        case 200:
        case 202:
        case 204:
            return MarkPlace::AttachedBelow;
        case 214:
        case 216:
            return MarkPlace::AttachedAbove;
        case 218:
        case 220:
        case 222:
        case 233:
            return MarkPlace::Below;
        case 228:
        case 230:
        case 232:
        case 234:
            return MarkPlace::Above;
        default:
            return MarkPlace::Other;
    }
}

std::optional<std::string_view> MarkName(char32_t c) {
    const MarkEntry* entry = Find<MarkEntry>(MarkTable, c);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return std::string_view(entry->Name);
}

std::optional<char32_t> SmallLetterOf(char32_t c) {
    const CaseEntry* entry = Find<CaseEntry>(CaseTable, c);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return entry->Small;
}

bool IsCapital(char32_t c) { return SmallLetterOf(c).has_value(); }

bool IsOfOwnScript(char32_t c) {
    const std::string_view script = ScriptOf(c);
    return script != "Common" && script != "Inherited" && script != "Unknown";
}

bool IsRightToLeft(char32_t c) {
    const std::string_view script = ScriptOf(c);
    return script == "Hebrew" || script == "Arabic" || script == "Syriac" || script == "Thaana" || script == "Nko" ||
           script == "Samaritan" || script == "Mandaic";
}

std::optional<std::string_view> ControlName(char32_t c) {
    // Unicode's first abbreviation for the tab is HT; TAB, its second, is the key's name.
    if (c == U'\t') {
        return std::string_view("TAB");
    }
    const ControlEntry* entry = Find<ControlEntry>(ControlTable, c);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return std::string_view(entry->Name);
}

std::string_view ScriptOf(char32_t c) {
    const std::span<const ScriptEntry> table(ScriptTable);
    const auto it = std::upper_bound(table.begin(), table.end(), c,
                                     [](char32_t code, const ScriptEntry& entry) { return code < entry.First; });
    // The search gives the first range that starts after c, so only the range before it can hold
    // c. With ranges 10 to 20 and 30 to 40, 25 leads back to the first, whose Last is below 25:
    // Unknown. The test for begin() must come first, since nothing stands before it.
    if (it == table.begin() || std::prev(it)->Last < c) {
        return "Unknown";
    }
    return std::prev(it)->Name;
}

}  // namespace vorlith
