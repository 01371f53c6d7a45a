#include "text/GlyphFill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "sheet/LevelRamp.h"
#include "sheet/SheetFormat.h"
#include "text/Coverage.h"
#include "text/FillLookAlikes.h"
#include "text/GlyphWeight.h"
#include "text/UnicodeData.h"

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
std::optional<int> SourceCapHeight(GlyphSource& source, int size, const GlyphStyle& style) {
    std::vector<int> heights;
    for (const char32_t c : FlatCapitals) {
        if (!source.HasChar(c)) {
            continue;
        }
        if (const std::optional<InkBitmap> ink = source.RenderStyled(c, size, style)) {
            if (const std::optional<int> height = InkHeight(*ink)) {
                heights.push_back(*height);
            }
        }
    }
    return MostCommon(heights);
}

// The smallest size whose capitals come closest to `capHeight` rows.
std::optional<int> MatchingSize(GlyphSource& source, int capHeight, const GlyphStyle& style) {
    std::optional<int> best;
    int bestError = 0;
    for (int size = SmallestSize; size <= LargestSize; ++size) {
        const std::optional<int> height = SourceCapHeight(source, size, style);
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
    const std::optional<int> size = request.Size ? request.Size : MatchingSize(source, capitals->Height, {});
    if (!size) {
        result.Kind = FillKind::NoCapitals;
        result.Detail = "The TrueType font has none of the capitals E F H I K L M N T X Z to measure; give --size PX.";
        return false;
    }
    result.Size = *size;
    return true;
}

}  // namespace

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
            inked = inked || level > FaintLevel;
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

namespace {

constexpr double SmallestFit = 0.5;  // a letter squeezed below half its height is no letter
constexpr double WeightStep = 0.25;  // stems closer than this are left as they are
// Two characters drawn alike at the fill's size may differ where hinting did not hide it.
constexpr int AlikeCheckSize = 64;

std::string CodePoint(char32_t c) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "U+%04X", static_cast<unsigned>(c));
    return text.data();
}

// The stems of rendered letters made as wide as the font's own, unless the request says.
void MatchWeight(const FontModel& font, const CodePage& page, GlyphSource& source, const FillRequest& request,
                 FillResult& result) {
    result.FontStem = FontStemWidth(font, page);
    if (request.Weight) {
        result.Embolden = *request.Weight;
    } else if (result.FontStem) {
        const std::optional<double> plain = SourceStemWidth(source, result.Size, {});
        if (plain && std::abs(*result.FontStem - *plain) >= WeightStep) {
            double embolden = std::clamp(*result.FontStem - *plain, GlyphStyle::MinEmbolden, GlyphStyle::MaxEmbolden);
            // Emboldening does not add exactly its strength to a rasterised stem: once more.
            // A source that cannot change outlines renders its letters as they are.
            if (const std::optional<double> once = SourceStemWidth(source, result.Size, {1.0, embolden})) {
                embolden =
                    std::clamp(embolden + *result.FontStem - *once, GlyphStyle::MinEmbolden, GlyphStyle::MaxEmbolden);
                result.Embolden = std::round(embolden * 20) / 20;
            }
        }
    }
    result.SourceStem = SourceStemWidth(source, result.Size, {1.0, result.Embolden});
}

class Filler {
public:
    Filler(FontModel& font, const CodePage& page, GlyphSource& source, const FillRequest& request, FillResult& result,
           const std::vector<int>& codes)
        : font_(font), page_(page), source_(source), request_(request), result_(result) {
        for (const int code : codes) {
            drawn_[code] = true;
        }
    }

    // Borrows, composes or renders `code`; false where it is left as it was.
    bool Make(int code) {
        const char32_t c = *page_.CharOf(code);
        if (request_.Compose && Borrow(code, c)) {
            return true;
        }
        const std::optional<DecompositionStep> step = request_.Compose ? DecomposeOnce(c) : std::nullopt;
        if (step && step->Second != 0 && CanCompose(step->First, step->Second) && Compose(code, c, *step)) {
            return true;
        }
        return RenderWhole(code, c, {});
    }

    std::map<int, NewGlyph>& Made() { return made_; }

private:
    // The glyph a character has now, in line rows: made in this fill, or the font's own.
    std::optional<TGlyph> GlyphOf(char32_t c) const {
        const std::optional<std::uint8_t> code = page_.CodeOf(c);
        if (!code) {
            return std::nullopt;
        }
        if (const auto it = made_.find(*code); it != made_.end()) {
            // A borrowed glyph is as short as the font's own; one risen above the line stays tall.
            const TGlyph& glyph = it->second.Glyph;
            return glyph.Height() >= font_.MaxHeight ? glyph : InLine(glyph, font_.MaxHeight);
        }
        if (drawn_[*code] || !HasGlyph(font_, *code)) {
            return std::nullopt;
        }
        return InLine(font_.Headers[*code], font_.MaxHeight);
    }

    // A letter that the outline font draws exactly as a letter of another script that the font
    // has (Cyrillic А as Latin A, Greek Ο as O, at the fill's size and at a large one) is the
    // font's own glyph of that letter, as the makers of pixel fonts do.
    bool Borrow(int code, char32_t c) {
        const std::optional<InkBitmap> ink = source_.HasChar(c) ? source_.Render(c, result_.Size) : std::nullopt;
        if (!ink || ink->Width == 0) {
            return false;
        }
        for (const auto& [other, otherInk] : Candidates()) {
            const char32_t like = *page_.CharOf(other);
            if (!LettersOfTwoScripts(c, like) || !SameInk(*ink, otherInk) ||
                !SourceDrawsAlike(source_, c, like, AlikeCheckSize)) {
                continue;
            }
            const TSHeader& own = font_.Headers[other];
            FilledGlyph report;
            report.Code = static_cast<std::uint8_t>(code);
            report.Char = c;
            report.Width = own.Width;
            report.How = "the font's " + Utf8Of(like) + " (code " + std::to_string(other) + "), drawn alike";
            made_[code] = NewGlyph{own.Glyph, report, true, {}, 0, true};
            return true;
        }
        return false;
    }

    // The codes whose glyph the font has and keeps, with their characters as the outline font
    // renders them at the fill's size; made once.
    const std::vector<std::pair<int, InkBitmap>>& Candidates() {
        if (!candidates_) {
            candidates_.emplace();
            for (int code = 0; code < CharCount; ++code) {
                const std::optional<char32_t> c = page_.CharOf(code);
                const TSHeader& own = font_.Headers[code];
                if (!c || code == ' ' || drawn_[code] || !HasGlyph(font_, static_cast<std::uint8_t>(code)) ||
                    own.Width > MaxGlyphSide || own.Height > MaxGlyphSide || !source_.HasChar(*c)) {
                    continue;
                }
                if (std::optional<InkBitmap> ink = source_.Render(*c, result_.Size); ink && ink->Width > 0) {
                    candidates_->emplace_back(code, std::move(*ink));
                }
            }
        }
        return *candidates_;
    }

    bool Compose(int code, char32_t c, const DecompositionStep& step) {
        const MarkPlace place = PlaceOf(step.Second);
        std::optional<TGlyph> base;
        if (IsSoftDotted(step.First) && place == MarkPlace::Above) {
            base = step.First == U'i' ? GlyphOf(U'\u0131') : std::nullopt;
            if (!base) {
                base = GlyphOf(step.First);
                base = base ? std::optional<TGlyph>(WithoutDot(*base)) : std::nullopt;
            }
        } else {
            base = GlyphOf(step.First);
        }
        if (!base) {
            return false;
        }
        std::optional<MarkInk> mark = MarkFromFont(font_, page_, step.Second, *base, drawn_);
        if (!mark) {
            mark = MarkFromSource(source_, step.Second, result_.Size);
        }
        if (!mark) {
            return false;
        }
        const int baseline = result_.Baseline + (base->Height() - font_.MaxHeight);
        std::optional<Composed> composed = PutMark(*base, *mark, baseline, request_.Accents);
        if (!composed || (composed->CutRows > 0 && request_.Accents != AccentRoom::Cut)) {
            return false;  // no room for the mark: the letter is rendered whole
        }
        FilledGlyph report;
        report.Code = static_cast<std::uint8_t>(code);
        report.Char = c;
        report.Width = composed->Glyph.Width();
        report.How = Utf8Of(step.First) + " + " + CodePoint(step.Second) + ' ' +
                     (mark->From.empty() ? std::string("rendered alone") : mark->From);
        if (composed->DroppedRows > 0) {
            report.How += ", " + std::to_string(composed->DroppedRows) +
                          (composed->DroppedRows == 1 ? " row" : " rows") + " of the letter dropped";
        }
        if (composed->CutRows > 0) {
            (mark->Place == MarkPlace::Above ? report.CutAbove : report.CutBelow) = composed->CutRows;
        }
        Keep(code, std::move(composed->Glyph), report, false);
        made_[code].Base = *base;
        made_[code].Mark = step.Second;
        return true;
    }

    bool RenderWhole(int code, char32_t c, GlyphStyle style) {
        style.Embolden = result_.Embolden;
        std::optional<InkBitmap> ink = source_.HasChar(c) ? source_.RenderStyled(c, result_.Size, style) : std::nullopt;
        if (!ink) {
            result_.NotInSource.push_back(static_cast<std::uint8_t>(code));
            return false;
        }
        FilledGlyph report;
        report.Code = static_cast<std::uint8_t>(code);
        report.Char = c;
        TGlyph glyph = PlaceInk(*ink, font_.MaxHeight, result_.Baseline, report);
        report.How = "rendered";
        if (report.Width == 0) {
            result_.NoInk.push_back(report.Code);
            return false;
        }
        if (report.Width > MaxGlyphSide) {
            made_[code] = NewGlyph{std::move(glyph), report, true, {}, 0, false};  // refused as too large
            return true;
        }
        const auto cut = [](const FilledGlyph& g) { return g.CutAbove > 0 || g.CutBelow > 0; };
        if (cut(report) && request_.Accents == AccentRoom::Fit) {
            // Lower by steps until the top fits, and a descender too deep for the line; the
            // baseline stays where it is.
            for (double scale = style.VerticalScale - 0.02; scale >= SmallestFit && cut(report); scale -= 0.02) {
                style.VerticalScale = scale;
                if (const std::optional<InkBitmap> lower = source_.RenderStyled(c, result_.Size, style)) {
                    FilledGlyph scaled = report;
                    TGlyph fitted = PlaceInk(*lower, font_.MaxHeight, result_.Baseline, scaled);
                    if (!cut(scaled)) {
                        glyph = std::move(fitted);
                        report = scaled;
                        report.How = "rendered at " + std::to_string(std::lround(scale * 100)) + "% of its height";
                    }
                }
            }
        } else if (report.CutAbove > 0 && request_.Accents == AccentRoom::Rise) {
            const int rise = report.CutAbove;
            FilledGlyph risen = report;
            glyph = PlaceInk(*ink, font_.MaxHeight + rise, result_.Baseline + rise, risen);
            report = risen;
            report.How = "rendered, " + std::to_string(rise) + (rise == 1 ? " row" : " rows") + " above the line";
        }
        return Keep(code, std::move(glyph), report, true);
    }

    bool Keep(int code, TGlyph glyph, const FilledGlyph& report, bool rendered) {
        if (request_.Accents != AccentRoom::Cut && (report.CutAbove > 0 || report.CutBelow > 0)) {
            const int rows = report.CutAbove + report.CutBelow;
            result_.Failed.push_back({report.Code, std::to_string(rows) + (rows == 1 ? " row" : " rows") +
                                                       " of its ink would be cut " +
                                                       (report.CutAbove > 0 ? "above" : "below") + " the line"});
            return false;
        }
        made_[code] = NewGlyph{std::move(glyph), report, rendered, {}, 0, false};
        return true;
    }

    FontModel& font_;
    const CodePage& page_;
    GlyphSource& source_;
    const FillRequest& request_;
    FillResult& result_;
    std::array<bool, CharCount> drawn_{};
    std::map<int, NewGlyph> made_;
    std::optional<std::vector<std::pair<int, InkBitmap>>> candidates_;
};

}  // namespace

FillResult FillGlyphs(FontModel& font, const CodePage& page, GlyphSource& source, const FillRequest& request) {
    FillResult result;
    result.MaxHeightBefore = result.MaxHeightAfter = font.MaxHeight;
    if (font.MaxHeight == 0) {
        result.Kind = FillKind::NoLine;
        result.Detail = "Its Max. Height is 0, so new glyphs would have no rows.";
        return result;
    }
    const std::vector<int> codes = ChooseCodes(font, page, request, result);
    if (result.Kind != FillKind::Done || !FindLine(font, page, source, request, result)) {
        return result;
    }
    MatchWeight(font, page, source, request, result);
    if (result.Embolden != 0 && !request.Size) {
        // Heavier capitals stand taller: the size is found again with the weight.
        if (const std::optional<CapitalRows> capitals = MeasureCapitals(font, page)) {
            if (const std::optional<int> size = MatchingSize(source, capitals->Height, {1.0, result.Embolden})) {
                result.Size = *size;
            }
        }
    }

    // Letters made of a base letter and marks come after their base letters.
    std::vector<int> order = codes;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return Decompose(*page.CharOf(a)).size() < Decompose(*page.CharOf(b)).size();
    });
    Filler filler(font, page, source, request, result, codes);
    for (const int code : order) {
        filler.Make(code);
    }
    std::map<int, NewGlyph>& made = filler.Made();
    DropLookAlikes(font, page, source, result, made);
    for (const auto& [code, glyph] : made) {
        if (glyph.Glyph.Width() > MaxGlyphSide || glyph.Glyph.Height() > MaxGlyphSide) {
            result.Kind = FillKind::TooLarge;
            result.Detail = CharacterName(page, code) + " would be " + std::to_string(glyph.Glyph.Width()) + " x " +
                            std::to_string(glyph.Glyph.Height()) + "; a cell holds 30 x 30.";
            result.Failed.clear();
            return result;
        }
        result.Filled.push_back(glyph.Report);
    }
    std::sort(result.Failed.begin(), result.Failed.end(),
              [](const FailedGlyph& a, const FailedGlyph& b) { return a.Code < b.Code; });
    for (auto& [code, glyph] : made) {
        TSHeader& header = font.Headers[code];
        header.Width = glyph.Glyph.Width();
        header.Height = glyph.Glyph.Height();
        result.MaxHeightAfter = std::max<int>(result.MaxHeightAfter, header.Height);
        header.Glyph = std::move(glyph.Glyph);
    }
    font.MaxHeight = static_cast<std::uint16_t>(result.MaxHeightAfter);
    return result;
}

}  // namespace vorlith
