#include "text/Coverage.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace vorlith {

namespace {

std::string Plural(std::uint64_t count, const char* one, const char* many) {
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

// Marks that join the character before them, and the line and paragraph separators, would
// not stand on their own in a list.
bool ShowsAlone(char32_t c) {
    const bool combining = (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) ||
                           (c >= 0x0591 && c <= 0x05C7) || (c >= 0x064B && c <= 0x065F) ||
                           (c >= 0x0E31 && c <= 0x0E3A && c != 0x0E32 && c != 0x0E33) || (c >= 0x0E47 && c <= 0x0E4E);
    return !IsControl(c) && !combining && c != 0x2028 && c != 0x2029 && c != 0xFEFF;
}

}  // namespace

void CharCounts::Add(std::span<const char32_t> chars) {
    for (const char32_t c : chars) {
        if (c < basic_.size()) {
            ++basic_[c];
        } else {
            ++others_[c];
        }
    }
}

std::map<char32_t, std::uint64_t> CharCounts::Counts() const {
    std::map<char32_t, std::uint64_t> counts;
    for (char32_t c = 0; c < basic_.size(); ++c) {
        if (basic_[c] > 0 && c != U'\n' && c != U'\r') {
            counts.emplace_hint(counts.end(), c, basic_[c]);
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

CoverageReport CheckCoverage(const FontModel& font, const CodePage& page, const CharCounts& counts) {
    CoverageReport report;
    std::vector<MissingChar> empty;
    for (const auto& [c, uses] : counts.Counts()) {
        ++report.DistinctChars;
        report.Uses += uses;
        const std::optional<std::uint8_t> code = page.CodeOf(c);
        if (!code) {
            report.Missing.push_back({c, MissingKind::NotInCodePage, std::nullopt, uses});
        } else if (!HasGlyph(font, *code)) {
            empty.push_back({c, MissingKind::EmptyGlyph, code, uses});
        }
    }
    std::stable_sort(empty.begin(), empty.end(),
                     [](const MissingChar& a, const MissingChar& b) { return *a.Code < *b.Code; });
    report.Missing.insert(report.Missing.end(), empty.begin(), empty.end());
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
    return ShowsAlone(c) ? std::string(number.data()) + ' ' + Utf8Of(c) : std::string(number.data());
}

std::string FormatMissing(const MissingChar& missing, const std::string& codePage) {
    std::string line = NameOf(missing.Char) + "  ";
    if (missing.Kind == MissingKind::NotInCodePage) {
        line += "not in " + codePage;
    } else {
        std::array<char, 32> code{};
        std::snprintf(code.data(), code.size(), "code %u (0x%02X)  empty glyph", *missing.Code, *missing.Code);
        line += code.data();
    }
    return line + "  " + Plural(missing.Uses, "use", "uses");
}

std::string FormatSummary(const CoverageReport& report, const std::string& codePage) {
    if (report.Missing.empty()) {
        return "All " + Plural(report.DistinctChars, "character", "characters") + " covered, " +
               Plural(report.Uses, "use.", "uses.");
    }
    std::uint64_t notInPage = 0;
    std::uint64_t missingUses = 0;
    for (const MissingChar& missing : report.Missing) {
        notInPage += missing.Kind == MissingKind::NotInCodePage ? 1 : 0;
        missingUses += missing.Uses;
    }
    const std::uint64_t emptyGlyphs = report.Missing.size() - notInPage;
    return std::to_string(report.Missing.size()) + " of " + Plural(report.DistinctChars, "character", "characters") +
           " missing (" + std::to_string(notInPage) + " not in " + codePage + ", " +
           Plural(emptyGlyphs, "empty glyph", "empty glyphs") + "), " + std::to_string(missingUses) + " of " +
           Plural(report.Uses, "use.", "uses.");
}

}  // namespace vorlith
