#include "text/Coverage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "text/UnicodeData.h"

namespace vorlith {

namespace {

std::string Plural(std::uint64_t count, const char* one, const char* many) {
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

constexpr char32_t DottedCircle = 0x25CC;

// Marks that join the character before them, and the line and paragraph separators, would
// not stand on their own in a list.
bool ShowsAlone(char32_t c) {
    return !IsControl(c) && !IsCombiningMark(c) && c != 0x2028 && c != 0x2029 && c != 0xFEFF;
}

std::string CodeText(std::uint8_t code) {
    std::array<char, 24> text{};
    std::snprintf(text.data(), text.size(), "code %u (0x%02X)", code, code);
    return text.data();
}

// The glyph as the game draws it: the size the header gives and every level. Glyphs stand
// on the bottom of the line, so two of the same size and levels look the same in any text.
bool SameGlyph(const FontModel& font, std::uint8_t a, std::uint8_t b) {
    const TSHeader& first = font.Headers[a];
    const TSHeader& second = font.Headers[b];
    return first.Width == second.Width && first.Height == second.Height && first.Glyph == second.Glyph;
}

// How many marks the character's decomposition holds: 0 for a base letter, 1 for Ő, 2 for ế.
std::size_t MarkCount(char32_t c) { return Decompose(c).size() - 1; }

// The code whose glyph `c` (at `code`) was drawn as, if any: a code of a character with the
// same base whose glyph is the same. A placeholder is a copy of the plainer letter, so `c`
// looks like one with fewer marks (its base first); of two with as many (Ő and Ö), the later
// code looks like the earlier where the texts hold both, and each like the other otherwise.
std::optional<std::uint8_t> LookAlikeOf(const FontModel& font, const CodePage& page, char32_t c, std::uint8_t code,
                                        const std::map<char32_t, std::uint64_t>& written) {
    const char32_t base = BaseOf(c);
    const std::size_t marks = MarkCount(c);
    std::optional<std::uint8_t> best;
    std::size_t bestMarks = 0;
    for (int other = 0; other < CharCount; ++other) {
        const auto otherCode = static_cast<std::uint8_t>(other);
        const std::optional<char32_t> otherChar = page.CharOf(other);
        if (other == code || !otherChar || *otherChar == c || BaseOf(*otherChar) != base ||
            !HasGlyph(font, otherCode) || !SameGlyph(font, code, otherCode)) {
            continue;
        }
        const std::size_t otherMarks = MarkCount(*otherChar);
        const bool plainer =
            otherMarks < marks || (otherMarks == marks && (!written.contains(*otherChar) || other < code));
        if (plainer && (!best || otherMarks < bestMarks)) {
            best = otherCode;
            bestMarks = otherMarks;
        }
    }
    return best;
}

bool IsLetter(char32_t c) { return IsOfOwnScript(c) && !IsCombiningMark(c); }

// The first row of a glyph's letter: the tallest run of rows of half ink and more, which
// blank rows part from a mark above or below it.
std::optional<int> BodyTop(const TGlyph& glyph) {
    constexpr Level HalfInk = 5;
    std::optional<int> best;
    int bestRows = 0;
    int run = 0;
    for (int r = 0; r < glyph.Height(); ++r) {
        const auto row = glyph[r];
        run = std::any_of(row.begin(), row.end(), [](Level level) { return level >= HalfInk; }) ? run + 1 : 0;
        if (run > bestRows) {
            bestRows = run;
            best = r - run + 1;
        }
    }
    return best;
}

bool PlainSmallIsShorter(const FontModel& font, const CodePage& page, char32_t capital, char32_t small) {
    const std::optional<std::uint8_t> big = page.CodeOf(BaseOf(capital));
    const std::optional<std::uint8_t> little = page.CodeOf(BaseOf(small));
    if (!big || !little || !HasGlyph(font, *big) || !HasGlyph(font, *little)) {
        return true;
    }
    const TGlyph& bigGlyph = font.Headers[*big].Glyph;
    const TGlyph& littleGlyph = font.Headers[*little].Glyph;
    const std::optional<int> bigTop = BodyTop(bigGlyph);
    const std::optional<int> littleTop = BodyTop(littleGlyph);
    // Rows from the top of the letter to the glyph's bottom, where both stand.
    return !bigTop || !littleTop || (bigGlyph.Height() - *bigTop) - (littleGlyph.Height() - *littleTop) >= 2;
}

// The code of a glyph that reads as `c`'s (at `code`): its small letter where `c` is an
// accented capital that stands no taller, else a letter of the same script drawn all but alike.
std::optional<std::uint8_t> ReadsAsOf(const FontModel& font, const CodePage& page, char32_t c, std::uint8_t code) {
    // Glyphs stand on the line's bottom: compared bottom to bottom.
    const TGlyph& glyph = font.Headers[code].Glyph;
    if (const std::optional<char32_t> small = MarkCount(c) > 0 ? SmallLetterOf(c) : std::nullopt) {
        const std::optional<std::uint8_t> smallCode = page.CodeOf(*small);
        if (smallCode && HasGlyph(font, *smallCode) && PlainSmallIsShorter(font, page, c, *small) &&
            CapitalReadsAsSmall(glyph, font.Headers[*smallCode].Glyph)) {
            return smallCode;
        }
    }
    if (c < 0x80 || !IsLetter(c)) {
        return std::nullopt;
    }
    const std::string_view script = ScriptOf(c);
    for (int other = 0; other < CharCount; ++other) {
        const auto otherCode = static_cast<std::uint8_t>(other);
        const std::optional<char32_t> otherChar = page.CharOf(other);
        // Letters of one base that differ a little are for the placeholder check above.
        if (other == code || !otherChar || *otherChar == c || !IsLetter(*otherChar) || ScriptOf(*otherChar) != script ||
            BaseOf(*otherChar) == BaseOf(c) || !HasGlyph(font, otherCode)) {
            continue;
        }
        // Accented letters on base letters that the font draws alike (s and z in a font of
        // boxes) are alike by the font's own design.
        const std::optional<std::uint8_t> base = page.CodeOf(BaseOf(c));
        const std::optional<std::uint8_t> otherBase = page.CodeOf(BaseOf(*otherChar));
        const bool basesAlike = base && otherBase && *base != code && HasGlyph(font, *base) &&
                                HasGlyph(font, *otherBase) &&
                                NearlyAlike(font.Headers[*base].Glyph, font.Headers[*otherBase].Glyph);
        // A glyph whose levels were not read (a mode that needs only some) is compared with none.
        const TSHeader& theirs = font.Headers[otherCode];
        const bool read = glyph.Width() == font.Headers[code].Width && theirs.Glyph.Width() == theirs.Width &&
                          glyph.Height() == font.Headers[code].Height && theirs.Glyph.Height() == theirs.Height;
        if (read && !basesAlike && NearlyAlike(glyph, theirs.Glyph)) {
            return otherCode;
        }
    }
    return std::nullopt;
}

}  // namespace

bool NearlyAlike(const TGlyph& a, const TGlyph& b) {
    const int width = std::max(a.Width(), b.Width());
    const int height = std::max(a.Height(), b.Height());
    // Row r of the taller box; a shorter glyph's rows are its lowest.
    const auto at = [height](const TGlyph& g, int r, int k) {
        const int row = r - (height - g.Height());
        return row >= 0 && k < g.Width() ? int(g[row][k]) : 0;
    };
    int differing = 0;
    for (int r = 0; r < height; ++r) {
        for (int k = 0; k < width; ++k) {
            if (std::abs(at(a, r, k) - at(b, r, k)) >= 4 && ++differing >= 2) {
                return false;
            }
        }
    }
    return true;
}

bool ShorterWhenPlain(const FontModel& font, const CodePage& page, char32_t capital, char32_t small) {
    return PlainSmallIsShorter(font, page, capital, small);
}

bool CapitalReadsAsSmall(const TGlyph& capital, const TGlyph& small) {
    const int height = std::max(capital.Height(), small.Height());
    const std::optional<int> capitalTop = BodyTop(capital);
    const std::optional<int> smallTop = BodyTop(small);
    return capitalTop && smallTop && *capitalTop + (height - capital.Height()) >= *smallTop + (height - small.Height());
}

void CharCounts::Add(std::span<const char32_t> chars) {
    for (const char32_t c : chars) {
        const std::size_t block = c / BlockSize;
        if (block >= basic_.size()) {
            ++others_[c];
            continue;
        }
        std::vector<std::uint64_t>& counts = basic_[block];
        if (counts.empty()) counts.assign(BlockSize, 0);
        ++counts[c % BlockSize];
    }
}

void CharCounts::Add(const CharCounts& other) {
    for (std::size_t block = 0; block < other.basic_.size(); ++block) {
        const std::vector<std::uint64_t>& theirs = other.basic_[block];
        if (theirs.empty()) {
            continue;
        }
        std::vector<std::uint64_t>& counts = basic_[block];
        if (counts.empty()) {
            counts.assign(BlockSize, 0);
        }
        for (std::size_t i = 0; i < BlockSize; ++i) {
            counts[i] += theirs[i];
        }
    }
    for (const auto& [c, uses] : other.others_) {
        others_[c] += uses;
    }
}

std::map<char32_t, std::uint64_t> CharCounts::Counts() const {
    std::map<char32_t, std::uint64_t> counts;
    for (std::size_t block = 0; block < basic_.size(); ++block) {
        for (std::size_t i = 0; i < basic_[block].size(); ++i) {
            const auto c = static_cast<char32_t>(block * BlockSize + i);
            if (basic_[block][i] > 0 && c != U'\n' && c != U'\r') {
                counts.emplace_hint(counts.end(), c, basic_[block][i]);
            }
        }
    }
    counts.insert(others_.begin(), others_.end());
    return counts;
}

bool HasGlyph(const FontModel& font, std::uint8_t code) {
    if (code == ' ') {
        return true;
    }
    const TSHeader& header = font.Headers[code];
    return header.Width > 0 && header.Height > 0;
}

CoverageReport CheckCoverage(const FontModel& font, const CodePage& page, const CharCounts& counts, bool marksApart) {
    CoverageReport report;
    // The characters as the game gets them.
    std::map<char32_t, std::uint64_t> written;
    std::vector<MissingChar> setBeside;
    for (const auto& [c, uses] : counts.Counts()) {
        const std::optional<std::u32string> writing = page.CodeOf(c) ? std::nullopt : page.WritingOf(c);
        if (!writing) {
            written[c] += uses;
            continue;
        }
        report.Decomposed.push_back(c);
        for (const char32_t part : *writing) {
            written[part] += uses;
        }
        if (!marksApart) {
            setBeside.push_back({c, MissingKind::SetBeside, std::nullopt, uses, std::nullopt, 0});
            ++report.DistinctChars;
            report.Uses += uses;
        }
    }
    report.SetBeside = !setBeside.empty();
    std::vector<MissingChar> byCode;
    for (const auto& [c, uses] : written) {
        ++report.DistinctChars;
        report.Uses += uses;
        report.RightToLeft = report.RightToLeft || IsRightToLeft(c);
        const std::optional<std::uint8_t> code = page.CodeOf(c);
        if (!code) {
            report.Missing.push_back({c, MissingKind::NotInCodePage, std::nullopt, uses, std::nullopt, 0});
            continue;
        }
        report.Marks = report.Marks || IsCombiningMark(c);
        if (!HasGlyph(font, *code)) {
            byCode.push_back({c, MissingKind::EmptyGlyph, code, uses, std::nullopt, 0});
        } else if (std::optional<std::uint8_t> like = LookAlikeOf(font, page, c, *code, written);
                   like || (like = ReadsAsOf(font, page, c, *code))) {
            byCode.push_back({c, MissingKind::LooksLike, code, uses, like, page.CharOf(*like).value_or(0)});
        }
    }
    std::stable_sort(byCode.begin(), byCode.end(),
                     [](const MissingChar& a, const MissingChar& b) { return *a.Code < *b.Code; });
    report.Missing.insert(report.Missing.end(), setBeside.begin(), setBeside.end());
    report.Missing.insert(report.Missing.end(), byCode.begin(), byCode.end());
    return report;
}

std::string Utf8Of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string NameOf(char32_t c) {
    std::array<char, 16> number{};
    std::snprintf(number.data(), number.size(), "U+%04X", static_cast<unsigned>(c));
    const std::string name(number.data());
    if (const std::optional<std::string_view> mark = MarkName(c)) {
        return name + ' ' + Utf8Of(DottedCircle) + Utf8Of(c) + ' ' + std::string(*mark);
    }
    if (const std::optional<std::string_view> control = ControlName(c)) {
        return name + ' ' + std::string(*control);
    }
    return ShowsAlone(c) ? name + ' ' + Utf8Of(c) : name;
}

std::string FormatMissing(const MissingChar& missing, const std::string& codePage) {
    std::string line = NameOf(missing.Char) + "  ";
    switch (missing.Kind) {
        case MissingKind::NotInCodePage:
            line += "not in " + codePage;
            break;
        case MissingKind::EmptyGlyph:
            line += CodeText(*missing.Code) + "  empty glyph";
            break;
        case MissingKind::SetBeside:
            line += "set beside its letter by the game";
            break;
        case MissingKind::LooksLike:
            line += CodeText(*missing.Code) + "  looks like " +
                    (ShowsAlone(missing.LikeChar) ? Utf8Of(missing.LikeChar) : NameOf(missing.LikeChar)) + " (code " +
                    std::to_string(*missing.LikeCode) + ")";
            break;
    }
    return line + "  " + Plural(missing.Uses, "use", "uses");
}

std::string FormatSummary(const CoverageReport& report, const std::string& codePage) {
    if (report.Missing.empty()) {
        return "All " + Plural(report.DistinctChars, "character", "characters") + " covered, " +
               Plural(report.Uses, "use.", "uses.");
    }
    std::uint64_t notInPage = 0;
    std::uint64_t emptyGlyphs = 0;
    std::uint64_t beside = 0;
    std::uint64_t missingUses = 0;
    for (const MissingChar& missing : report.Missing) {
        notInPage += missing.Kind == MissingKind::NotInCodePage ? 1 : 0;
        emptyGlyphs += missing.Kind == MissingKind::EmptyGlyph ? 1 : 0;
        beside += missing.Kind == MissingKind::SetBeside ? 1 : 0;
        missingUses += missing.Uses;
    }
    const std::uint64_t lookAlikes = report.Missing.size() - notInPage - emptyGlyphs - beside;
    return std::to_string(report.Missing.size()) + " of " + Plural(report.DistinctChars, "character", "characters") +
           " missing (" + std::to_string(notInPage) + " not in " + codePage + ", " +
           Plural(emptyGlyphs, "empty glyph", "empty glyphs") +
           (lookAlikes > 0 ? ", " + Plural(lookAlikes, "look-alike", "look-alikes") : std::string()) +
           (beside > 0 ? ", " + std::to_string(beside) + " set beside their letters" : std::string()) + "), " +
           std::to_string(missingUses) + " of " + Plural(report.Uses, "use.", "uses.");
}

std::vector<std::string> WritingNotes(const std::vector<char32_t>& decomposed, bool marks, const CodePage& page,
                                      bool rightToLeft, bool setBeside) {
    std::vector<std::string> notes;
    if (!decomposed.empty()) {
        const char32_t first = decomposed.front();
        std::string example = Utf8Of(first) + " as ";
        const std::u32string writing = page.WritingOf(first).value_or(std::u32string(1, first));
        for (std::size_t i = 0; i < writing.size(); ++i) {
            example +=
                (i == 0 ? "" : " + ") + (i == 0 && ShowsAlone(writing[i]) ? Utf8Of(writing[i]) : NameOf(writing[i]));
        }
        notes.push_back(page.Name() + " writes " + Plural(decomposed.size(), "character", "characters") +
                        " of the text as a letter and combining marks, as the system's conversion does (" + example +
                        "); they are counted and drawn so.");
    }
    if (marks) {
        notes.push_back(
            "The game sets a combining mark as a character of its own, beside the letter before it, not on it.");
    }
    if (setBeside) {
        notes.push_back("A code table gives each letter set beside its mark a code of its own: --make-table " +
                        page.Name() + " TEXT... -o TABLE, then --encoding TABLE; --marks apart counts them as " +
                        page.Name() + " writes them.");
    }
    if (rightToLeft) {
        notes.push_back(
            "The text has letters written from right to left; the game sets every character left to right, in the "
            "order of the text, so a line must hold them in the order they are to be seen.");
    }
    return notes;
}

}  // namespace vorlith
