#include "text/GlyphFill.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "sheet/LevelRamp.h"
#include "sheet/SheetFormat.h"
#include "text/Coverage.h"

namespace vorlith {

namespace {

constexpr Level HalfInk = 5;
constexpr std::uint8_t HalfCoverage = 128;
constexpr int SmallestSize = 2;
constexpr int LargestSize = 255;

// The most common value, the smallest of those equally common; empty for no values.
std::optional<int> MostCommon(const std::vector<int>& values) {
    std::map<int, int> counts;
    for (const int value : values) {
        ++counts[value];
    }
    std::optional<int> best;
    int bestCount = 0;
    for (const auto& [value, count] : counts) {
        if (count > bestCount) {
            best = value;
            bestCount = count;
        }
    }
    return best;
}

std::string CharacterName(const CodePage& page, int code) {
    const std::optional<char32_t> c = page.CharOf(code);
    return "Character " + std::to_string(code) + (c ? " (" + NameOf(*c) + ")" : std::string());
}

// The cap height of `source` at `size`, from the flat capitals it has.
std::optional<int> SourceCapHeight(GlyphSource& source, int size) {
    std::vector<int> heights;
    for (const char32_t c : FlatCapitals) {
        if (!source.HasChar(c)) {
            continue;
        }
        if (const std::optional<InkBitmap> ink = source.Render(c, size)) {
            if (const std::optional<int> height = InkHeight(*ink)) {
                heights.push_back(*height);
            }
        }
    }
    return MostCommon(heights);
}

// The smallest size whose capitals come closest to `capHeight` rows.
std::optional<int> MatchingSize(GlyphSource& source, int capHeight) {
    std::optional<int> best;
    int bestError = 0;
    for (int size = SmallestSize; size <= LargestSize; ++size) {
        const std::optional<int> height = SourceCapHeight(source, size);
        if (!height) {
            continue;
        }
        const int error = std::abs(*height - capHeight);
        if (!best || error < bestError) {
            best = size;
            bestError = error;
        }
        if (*height > capHeight + 1) {
            break;
        }
    }
    return best;
}

bool IsEmpty(const TSHeader& header) { return header.Width == 0 || header.Height == 0; }

// The codes to draw, or a refusal for a named code that is no character.
std::vector<int> ChooseCodes(const FontModel& font, const CodePage& page, const FillRequest& request,
                             FillResult& result) {
    std::vector<int> chosen;
    if (request.Codes.empty()) {
        for (int code = 0; code < CharCount; ++code) {
            if (page.IsPrintable(code) && (request.Replace || IsEmpty(font.Headers[code]))) {
                chosen.push_back(code);
            }
        }
        return chosen;
    }
    for (const int code : request.Codes) {
        if (!page.IsPrintable(code)) {
            result.Kind = FillKind::NotPrintable;
            result.Detail = code == ' '
                                ? "Code 32 is the space, which the game draws Space Width wide."
                                : "Code " + std::to_string(code) + " is no printable character in " + page.Name() + ".";
            return {};
        }
        if (!request.Replace && !IsEmpty(font.Headers[code])) {
            result.Kept.push_back(static_cast<std::uint8_t>(code));
        } else {
            chosen.push_back(code);
        }
    }
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

// Size and baseline from the request, else from the font's capitals. False after a refusal.
bool FindLine(const FontModel& font, const CodePage& page, GlyphSource& source, const FillRequest& request,
              FillResult& result) {
    const std::optional<CapitalRows> capitals = MeasureCapitals(font, page);
    if ((!request.Baseline || !request.Size) && !capitals) {
        result.Kind = FillKind::NoCapitals;
        result.Detail =
            "The font has none of the capitals E F H I K L M N T X Z to measure; give "
            "--baseline ROW and --size PX.";
        return false;
    }
    result.Baseline = request.Baseline ? *request.Baseline : capitals->Baseline;
    if (result.Baseline < 0 || result.Baseline >= font.MaxHeight) {
        result.Kind = FillKind::BadBaseline;
        result.Detail = "Baseline row " + std::to_string(result.Baseline) + " is not in the line of " +
                        std::to_string(font.MaxHeight) + " rows (0 to " + std::to_string(font.MaxHeight - 1) + ").";
        return false;
    }
    const std::optional<int> size = request.Size ? request.Size : MatchingSize(source, capitals->Height);
    if (!size) {
        result.Kind = FillKind::NoCapitals;
        result.Detail = "The TrueType font has none of the capitals E F H I K L M N T X Z to measure; give --size PX.";
        return false;
    }
    result.Size = *size;
    return true;
}

}  // namespace

Level LevelOfCoverage(std::uint8_t coverage) { return static_cast<Level>((coverage * (LevelCount - 1) + 127) / 255); }

std::optional<CapitalRows> MeasureCapitals(const FontModel& font, const CodePage& page) {
    std::vector<int> baselines;
    std::vector<int> heights;
    for (const char32_t c : FlatCapitals) {
        const std::optional<std::uint8_t> code = page.CodeOf(c);
        if (!code) {
            continue;
        }
        const TSHeader& header = font.Headers[*code];
        const int shift = font.MaxHeight - header.Height;
        std::optional<int> top;
        std::optional<int> bottom;
        for (int r = 0; r < header.Height; ++r) {
            const auto row = header.Glyph[r];
            if (std::any_of(row.begin(), row.end(), [](Level level) { return level >= HalfInk; })) {
                top = top.value_or(r + shift);
                bottom = r + shift;
            }
        }
        if (bottom) {
            baselines.push_back(*bottom);
            heights.push_back(*bottom - *top + 1);
        }
    }
    const std::optional<int> baseline = MostCommon(baselines);
    if (!baseline) {
        return std::nullopt;
    }
    return CapitalRows{*baseline, *MostCommon(heights)};
}

std::optional<int> InkHeight(const InkBitmap& ink) {
    std::optional<int> top;
    std::optional<int> bottom;
    for (int r = 0; r < ink.Height; ++r) {
        for (int k = 0; k < ink.Width; ++k) {
            if (ink.At(k, r) >= HalfCoverage) {
                top = top.value_or(r);
                bottom = r;
                break;
            }
        }
    }
    if (!bottom) {
        return std::nullopt;
    }
    return *bottom - *top + 1;
}

TGlyph PlaceInk(const InkBitmap& ink, int lineHeight, int baseline, FilledGlyph& report) {
    const int left = ink.Width > 0 ? std::min(0, ink.Left) : 0;
    const int right = ink.Width > 0 ? std::max(ink.Advance, ink.Left + ink.Width) : ink.Advance;
    const int width = std::max(0, right - left);
    report.Width = width;
    report.CutAbove = 0;
    report.CutBelow = 0;
    TGlyph glyph(static_cast<std::uint16_t>(std::min(width, 0xFFFF)), static_cast<std::uint16_t>(lineHeight));
    const int firstRow = baseline + 1 - ink.Top;
    for (int r = 0; r < ink.Height; ++r) {
        const int row = firstRow + r;
        bool inked = false;
        for (int k = 0; k < ink.Width; ++k) {
            const Level level = LevelOfCoverage(ink.At(k, r));
            inked = inked || level > 0;
            if (row >= 0 && row < lineHeight) {
                glyph[row][ink.Left + k - left] = level;
            }
        }
        if (inked && row < 0) {
            ++report.CutAbove;
        } else if (inked && row >= lineHeight) {
            ++report.CutBelow;
        }
    }
    return glyph;
}

FillResult FillGlyphs(FontModel& font, const CodePage& page, GlyphSource& source, const FillRequest& request) {
    FillResult result;
    if (font.MaxHeight == 0) {
        result.Kind = FillKind::NoLine;
        result.Detail = "Its Max. Height is 0, so new glyphs would have no rows.";
        return result;
    }
    const std::vector<int> codes = ChooseCodes(font, page, request, result);
    if (result.Kind != FillKind::Done || !FindLine(font, page, source, request, result)) {
        return result;
    }

    std::vector<TGlyph> glyphs;
    for (const int code : codes) {
        const char32_t c = *page.CharOf(code);
        std::optional<InkBitmap> ink;
        if (source.HasChar(c)) {
            ink = source.Render(c, result.Size);
        }
        if (!ink) {
            result.NotInSource.push_back(static_cast<std::uint8_t>(code));
            continue;
        }
        FilledGlyph filled{static_cast<std::uint8_t>(code), c};
        TGlyph glyph = PlaceInk(*ink, font.MaxHeight, result.Baseline, filled);
        if (filled.Width == 0) {
            result.NoInk.push_back(filled.Code);
            continue;
        }
        if (filled.Width > MaxGlyphSide || font.MaxHeight > MaxGlyphSide) {
            result.Kind = FillKind::TooLarge;
            result.Detail = CharacterName(page, code) + " would be " + std::to_string(filled.Width) + " x " +
                            std::to_string(font.MaxHeight) + "; a cell holds 30 x 30.";
            result.Filled.clear();
            return result;
        }
        result.Filled.push_back(filled);
        glyphs.push_back(std::move(glyph));
    }
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        TSHeader& header = font.Headers[result.Filled[i].Code];
        header.Width = glyphs[i].Width();
        header.Height = glyphs[i].Height();
        header.Glyph = std::move(glyphs[i]);
    }
    return result;
}

}  // namespace vorlith
