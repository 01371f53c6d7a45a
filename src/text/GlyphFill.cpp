#include "text/GlyphFill.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "sheet/LevelRamp.h"
#include "sheet/SheetFormat.h"
#include "text/Coverage.h"
#include "text/FillLookAlikes.h"
#include "text/GlyphWeight.h"
#include "text/PixelMarks.h"
#include "text/UnicodeData.h"

namespace vorlith {

namespace {

constexpr Level HalfInk = 5;
constexpr std::uint8_t HalfCoverage = 128;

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
    for (int size = SmallestFillSize; size <= LargestFillSize; ++size) {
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
        const bool mapped = std::any_of(std::begin(FlatCapitals), std::end(FlatCapitals),
                                        [&source](char32_t c) { return source.HasChar(c); });
        result.Detail = mapped ? "The TrueType font's glyphs cannot be read: it lists the capitals E F H I K L M N T "
                                 "X Z, but none of them can be drawn; the font is damaged."
                               : "The TrueType font has none of the capitals E F H I K L M N T X Z to measure; give "
                                 "--size PX.";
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

std::optional<SmallLetterRows> MeasureSmallLetters(const FontModel& font, const CodePage& page) {
    std::vector<int> tops;
    std::vector<int> heights;
    for (const char32_t c : {U'x', U'z', U'u', U'v', U'w'}) {
        const std::optional<std::uint8_t> code = page.CodeOf(c);
        if (!code) {
            continue;
        }
        const TSHeader& header = font.Headers[*code];
        const int shift = font.MaxHeight - header.Height;
        std::optional<int> top;
        std::optional<int> halfTop;
        std::optional<int> bottom;
        for (int r = 0; r < header.Height; ++r) {
            const auto row = header.Glyph[r];
            if (std::any_of(row.begin(), row.end(), [](Level level) { return level > 0; })) {
                top = top.value_or(r + shift);
            }
            if (std::any_of(row.begin(), row.end(), [](Level level) { return level >= HalfInk; })) {
                halfTop = halfTop.value_or(r + shift);
                bottom = r + shift;
            }
        }
        if (top && bottom) {
            tops.push_back(*top);
            heights.push_back(*bottom - *halfTop + 1);
        }
    }
    if (tops.empty()) {
        return std::nullopt;
    }
    return SmallLetterRows{*MostCommon(tops), *MostCommon(heights)};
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
// Rendered letters are made as wide as the font's within these, where they differ enough.
constexpr double MinWidthScale = 0.5;
constexpr double MaxWidthScale = 2.0;
constexpr double WidthStep = 0.05;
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

// The line the new glyphs stand in: MaxHeight rows, or more where accented letters need them.
struct Line {
    int Height = 0;
    int Baseline = 0;
    std::optional<int> SmallTop;  // where the small letters' ink begins
    int CapitalTop = 0;           // the row the capitals rise to
    // The font's capitals stand three rows or more above its small letters: one row of a tall
    // letter may give way to its mark and it still reads as tall.
    bool TallMayDropOne = false;
    // The blank columns beside the ink of the font's letters, which rendered letters take
    // instead of the outline font's side bearings; empty where the font has none to measure.
    std::optional<std::pair<int, int>> LetterMargins;

    Line Grown(int rows) const {
        Line grown = *this;
        grown.Height += rows;
        grown.Baseline += rows;
        grown.CapitalTop += rows;
        if (grown.SmallTop) {
            *grown.SmallTop += rows;
        }
        return grown;
    }
};

// `glyph` cropped to its ink's columns, with `left` and `right` blank columns beside them.
TGlyph WithMargins(const TGlyph& glyph, int left, int right) {
    const std::optional<InkBox> box = InkBoxOf(glyph);
    if (!box) {
        return glyph;
    }
    const int ink = box->Right - box->Left + 1;
    TGlyph out(static_cast<std::uint16_t>(left + ink + right), glyph.Height());
    for (int r = 0; r < glyph.Height(); ++r) {
        std::copy(glyph[r].begin() + box->Left, glyph[r].begin() + box->Right + 1, out[r].begin() + left);
    }
    return out;
}

// The spacing accents that stand for the combining marks in a font without them.
char32_t SpacingFormOf(char32_t mark) {
    switch (mark) {
        case U'\u0300':
            return U'`';
        case U'\u0301':
            return U'\u00B4';
        case U'\u0302':
            return U'\u02C6';
        case U'\u0303':
            return U'\u02DC';
        case U'\u0304':
            return U'\u00AF';
        case U'\u0306':
            return U'\u02D8';
        case U'\u0307':
            return U'\u02D9';
        case U'\u0308':
            return U'\u00A8';
        case U'\u030A':
            return U'\u02DA';
        case U'\u030B':
            return U'\u02DD';
        case U'\u030C':
            return U'\u02C7';
        case U'\u0327':
            return U'\u00B8';
        case U'\u0328':
            return U'\u02DB';
        default:
            return 0;
    }
}

class Filler {
public:
    Filler(FontModel& font, const CodePage& page, GlyphSource& source, const FillRequest& request, FillResult& result,
           const std::vector<int>& codes, const Line& line)
        : font_(font), page_(page), source_(source), request_(request), result_(result), line_(line) {
        for (const int code : codes) {
            drawn_[code] = true;
        }
    }

    // Borrows, composes or renders `code`; false where it is left as it was.
    bool Make(int code) {
        const char32_t c = *page_.CharOf(code);
        if (request_.Compose && (Dotless(code, c) || Borrow(code, c))) {
            return true;
        }
        const std::optional<DecompositionStep> step = request_.Compose ? DecomposeOnce(c) : std::nullopt;
        std::string why;
        // Marks go on letters; a spacing accent with another (΅) is drawn whole.
        if (step && step->Second != 0 && IsOfOwnScript(step->First) && CanCompose(step->First, step->Second) &&
            Compose(code, c, *step, why)) {
            return true;
        }
        return RenderWhole(code, c, why);
    }

    std::map<int, NewGlyph>& Made() { return made_; }
    // The most rows the line lacked for a letter's marks, and the letters that lacked that many.
    int Rise() const { return rise_; }
    const std::vector<char32_t>& RoseFor() const { return roseFor_; }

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
            return glyph.Height() >= line_.Height ? glyph : InLine(glyph, line_.Height);
        }
        if (drawn_[*code] || !HasGlyph(font_, *code)) {
            return std::nullopt;
        }
        return InLine(font_.Headers[*code], line_.Height);
    }

    // ı and ȷ are the font's own i and j without their dots.
    bool Dotless(int code, char32_t c) {
        const char32_t dotted = c == U'\u0131' ? U'i' : c == U'\u0237' ? U'j' : 0;
        const std::optional<TGlyph> letter = dotted != 0 ? GlyphOf(dotted) : std::nullopt;
        if (!letter) {
            return false;
        }
        TGlyph glyph = WithoutDot(*letter, line_.SmallTop);
        if (glyph == *letter) {
            return false;
        }
        FilledGlyph report;
        report.Code = static_cast<std::uint8_t>(code);
        report.Char = c;
        report.Width = glyph.Width();
        report.How = "the font's " + Utf8Of(dotted) + " without its dot";
        made_[code] = NewGlyph{std::move(glyph), report, false, {}, 0, false};
        return true;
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

    // The base letter a mark goes on: i and j without their dots for a mark above.
    std::optional<TGlyph> BaseFor(char32_t letter, MarkPlace place) const {
        if (!IsSoftDotted(letter) || place != MarkPlace::Above) {
            return GlyphOf(letter);
        }
        const char32_t dotless = letter == U'j' || letter == U'\u0458' ? U'\u0237' : U'\u0131';
        if (std::optional<TGlyph> own = GlyphOf(dotless)) {
            return own;
        }
        const std::optional<TGlyph> dotted = GlyphOf(letter);
        return dotted ? std::optional<TGlyph>(WithoutDot(*dotted, line_.SmallTop)) : std::nullopt;
    }

    // The mark as the font carries it, else as the outline font draws it (alone, as a spacing
    // accent, or as its precomposed letter without the base); drawn by hand where that loses
    // its shape at this size.
    std::optional<MarkInk> MarkFor(char32_t c, const DecompositionStep& step, const TGlyph& base, std::string& why) {
        if (std::optional<MarkInk> own = MarkFromFont(font_, page_, step.Second, base, drawn_)) {
            return own;
        }
        std::optional<MarkInk> mark = MarkFromSource(source_, step.Second, result_.Size);
        if (!mark) {
            if (const char32_t spacing = SpacingFormOf(step.Second); spacing != 0) {
                mark = MarkFromSource(source_, spacing, result_.Size);
                if (mark) {
                    mark->Place = PlaceOf(step.Second);
                    mark->Gap = mark->Place == MarkPlace::AttachedBelow ? 0 : 1;
                    mark->Right = step.Second == U'\u0328';
                    mark->From = "from " + Utf8Of(spacing);
                }
            }
        }
        if (!mark) {
            mark = MarkFromPrecomposed(source_, c, step.First, step.Second, result_.Size);
        }
        const std::optional<InkBox> letter = InkBoxOf(base);
        // Marks below are drawn only where the outline font gives none, or one too deep.
        const bool small = result_.Size <= DrawnMarkSize && PlaceOf(step.Second) == MarkPlace::Above;
        if (letter && (!mark || small || !KeepsItsShape(step.Second, mark->Ink))) {
            if (std::optional<MarkInk> drawn = DrawnMark(step.Second, letter->Right - letter->Left + 1, Stroke())) {
                return drawn;
            }
        }
        if (!mark) {
            std::string name(MarkName(step.Second).value_or("mark"));
            std::transform(name.begin(), name.end(), name.begin(), [](char ch) { return char(std::tolower(ch)); });
            why = "the TrueType font has no " + name + ", alone or on a letter";
        }
        return mark;
    }

    // Drawn marks are as heavy as the font's stems.
    int Stroke() const { return static_cast<int>(std::lround(result_.FontStem.value_or(1.0))); }

    // How many rows of the letter may give way to its mark: one of a letter as tall as the
    // capitals where they stand well above the small letters, none of another; Fit as many
    // as it must.
    int MaxDrop(const TGlyph& base) const {
        const std::optional<InkBox> box = InkBoxOf(base);
        return line_.TallMayDropOne && box && box->Top <= line_.CapitalTop ? 1 : 0;
    }

    bool Compose(int code, char32_t c, const DecompositionStep& step, std::string& why) {
        const MarkPlace place = PlaceOf(step.Second);
        const std::optional<TGlyph> base = BaseFor(step.First, place);
        if (!base) {
            why = "the font has no " + Utf8Of(step.First);
            return false;
        }
        std::optional<MarkInk> mark = MarkFor(c, step, *base, why);
        if (!mark) {
            return false;
        }
        // Greek sets the tonos of a capital before the letter, at its top.
        mark->Before = step.Second == U'\u0301' && IsCapital(c) && ScriptOf(c) == "Greek";
        // A second mark stands right on the first (ΐ, ǖ): the first parts it from the letter.
        if (const std::optional<std::uint8_t> baseCode = page_.CodeOf(step.First)) {
            if (const auto it = made_.find(*baseCode); it != made_.end() && it->second.Mark != 0 &&
                                                       PlaceOf(it->second.Mark) == place && place == MarkPlace::Above) {
                mark->Gap = 0;
            }
        }
        const int baseline = line_.Baseline + (base->Height() - line_.Height);
        std::optional<Composed> composed = PutMark(*base, *mark, baseline, request_.Accents, MaxDrop(*base));
        if (composed && composed->CutRows > 0 && place != MarkPlace::Above && mark->From != "drawn") {
            // Too few rows under the line for the outline font's mark: the drawn one is shorter.
            const std::optional<InkBox> letter = InkBoxOf(*base);
            if (std::optional<MarkInk> drawn = DrawnMark(step.Second, letter->Right - letter->Left + 1, Stroke())) {
                mark = std::move(drawn);
                composed = PutMark(*base, *mark, baseline, request_.Accents, MaxDrop(*base));
            }
        }
        if (!composed || (composed->CutRows > 0 && request_.Accents != AccentRoom::Cut)) {
            why = !composed                   ? "no room for its mark in a glyph of 30 x 30"
                  : place == MarkPlace::Above ? "its mark would be cut above the line"
                                              : "its mark would be cut below the line";
            return false;  // the letter is rendered whole
        }
        if (composed->RisenRows > rise_) {
            rise_ = composed->RisenRows;
            roseFor_.clear();
        }
        if (composed->RisenRows > 0 && composed->RisenRows == rise_) {
            roseFor_.push_back(c);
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

    bool RenderWhole(int code, char32_t c, const std::string& why) {
        GlyphStyle style;
        style.Embolden = result_.Embolden;
        style.HorizontalScale = result_.WidthScale;
        std::optional<InkBitmap> ink = source_.HasChar(c) ? source_.RenderStyled(c, result_.Size, style) : std::nullopt;
        if (!ink) {
            result_.NotInSource.push_back(static_cast<std::uint8_t>(code));
            return false;
        }
        FilledGlyph report;
        report.Code = static_cast<std::uint8_t>(code);
        report.Char = c;
        TGlyph glyph = PlaceInk(*ink, line_.Height, line_.Baseline, report);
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
        if (cut(report) && request_.Accents != AccentRoom::Cut) {
            // Lower by steps until the top fits, and a descender too deep for the line; the
            // baseline stays where it is.
            for (double scale = style.VerticalScale - 0.02; scale >= SmallestFit && cut(report); scale -= 0.02) {
                style.VerticalScale = scale;
                if (const std::optional<InkBitmap> lower = source_.RenderStyled(c, result_.Size, style)) {
                    FilledGlyph scaled = report;
                    TGlyph fitted = PlaceInk(*lower, line_.Height, line_.Baseline, scaled);
                    if (!cut(scaled)) {
                        glyph = std::move(fitted);
                        report = scaled;
                        report.How = "rendered at " + std::to_string(std::lround(scale * 100)) + "% of its height";
                    }
                }
            }
        }
        if (line_.LetterMargins && IsOfOwnScript(c)) {
            glyph = WithMargins(glyph, line_.LetterMargins->first, line_.LetterMargins->second);
            report.Width = glyph.Width();
        }
        if (!why.empty()) {
            report.How += " (not composed: " + why + ")";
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
    Line line_;
    std::array<bool, CharCount> drawn_{};
    std::map<int, NewGlyph> made_;
    std::optional<std::vector<std::pair<int, InkBitmap>>> candidates_;
    int rise_ = 0;
    std::vector<char32_t> roseFor_;
};

// The columns of `ink` with any level.
int InkWidth(const InkBitmap& ink) {
    int left = ink.Width;
    int right = -1;
    for (int r = 0; r < ink.Height; ++r) {
        for (int k = 0; k < ink.Width; ++k) {
            if (LevelOfCoverage(ink.At(k, r)) > 0) {
                left = std::min(left, k);
                right = std::max(right, k);
            }
        }
    }
    return right - left + 1;
}

constexpr char32_t WidthLetters[] = {U'H', U'O', U'n', U'o'};

// The blank columns the font leaves beside its letters' ink, the most common of each side.
std::optional<std::pair<int, int>> MeasureMargins(const FontModel& font, const CodePage& page) {
    std::vector<int> lefts;
    std::vector<int> rights;
    for (const char32_t c : WidthLetters) {
        const std::optional<std::uint8_t> code = page.CodeOf(c);
        if (const std::optional<InkBox> box =
                code && HasGlyph(font, *code) ? InkBoxOf(font.Headers[*code].Glyph) : std::nullopt) {
            lefts.push_back(box->Left);
            rights.push_back(font.Headers[*code].Width - 1 - box->Right);
        }
    }
    if (lefts.empty()) {
        return std::nullopt;
    }
    return std::pair<int, int>{*MostCommon(lefts), *MostCommon(rights)};
}

// The font's widths over the outline font's, on letters both have, for letters rendered whole.
double MatchingWidth(const FontModel& font, const CodePage& page, GlyphSource& source, const FillResult& result) {
    int own = 0;
    int theirs = 0;
    for (const char32_t c : WidthLetters) {
        const std::optional<std::uint8_t> code = page.CodeOf(c);
        const std::optional<InkBox> box =
            code && HasGlyph(font, *code) ? InkBoxOf(font.Headers[*code].Glyph) : std::nullopt;
        const std::optional<InkBitmap> ink =
            box && source.HasChar(c) ? source.RenderStyled(c, result.Size, {1.0, result.Embolden}) : std::nullopt;
        if (ink && ink->Width > 0) {
            own += box->Right - box->Left + 1;
            theirs += InkWidth(*ink);
        }
    }
    if (own == 0 || theirs <= 0) {
        return 1;
    }
    const double ratio = std::round(std::clamp(double(own) / theirs, MinWidthScale, MaxWidthScale) * 100) / 100;
    // A source that cannot change outlines renders its letters as they are.
    GlyphStyle scaled{1.0, result.Embolden};
    scaled.HorizontalScale = ratio;
    if (std::abs(ratio - 1) < WidthStep || !source.RenderStyled(U'H', result.Size, scaled)) {
        return 1;
    }
    return ratio;
}

// What a reader would take a new glyph for: an accented capital no taller than its small
// letter, a letter rendered whole that shows all but as another of its script.
void NameLookAlikes(const FontModel& font, const CodePage& page, std::map<int, NewGlyph>& made, int line) {
    const auto shown = [&](int code) -> std::optional<TGlyph> {
        if (const auto it = made.find(code); it != made.end()) {
            return it->second.Glyph.Height() > line ? std::nullopt
                                                    : std::optional<TGlyph>(InLine(it->second.Glyph, line));
        }
        if (!HasGlyph(font, static_cast<std::uint8_t>(code)) || code == ' ' || font.Headers[code].Height > line) {
            return std::nullopt;
        }
        return InLine(font.Headers[code], line);
    };
    for (auto& [code, glyph] : made) {
        const char32_t c = glyph.Report.Char;
        const std::optional<TGlyph> mine = shown(code);
        if (!mine) {
            continue;
        }
        if (const std::optional<char32_t> lower = Decompose(c).size() > 1 ? SmallLetterOf(c) : std::nullopt) {
            const std::optional<std::uint8_t> lowerCode = page.CodeOf(*lower);
            const std::optional<TGlyph> theirs = lowerCode ? shown(*lowerCode) : std::nullopt;
            if (theirs && ShorterWhenPlain(font, page, c, *lower) && CapitalReadsAsSmall(*mine, *theirs)) {
                glyph.Report.ReadsAs = *lower;
            }
        }
        if (!glyph.Rendered || glyph.Borrowed || c < 0x80) {
            continue;
        }
        for (int other = 0; other < CharCount; ++other) {
            const std::optional<char32_t> b = page.CharOf(other);
            if (other == code || !b || *b == c || ScriptOf(*b) != ScriptOf(c) || !IsOfOwnScript(c)) {
                continue;
            }
            if (const std::optional<TGlyph> theirs = shown(other); theirs && NearlyAlike(*mine, *theirs)) {
                glyph.Report.LooksLike = *b;
                break;
            }
        }
    }
}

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

    result.WidthScale = request.MatchWidths ? MatchingWidth(font, page, source, result) : 1;

    // Letters made of a base letter and marks come after their base letters.
    std::vector<int> order = codes;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return Decompose(*page.CharOf(a)).size() < Decompose(*page.CharOf(b)).size();
    });
    Line line;
    line.Height = font.MaxHeight;
    line.Baseline = result.Baseline;
    const std::optional<CapitalRows> capitals = MeasureCapitals(font, page);
    const std::optional<SmallLetterRows> small = MeasureSmallLetters(font, page);
    line.SmallTop = small ? std::optional<int>(small->Top) : std::nullopt;
    line.CapitalTop = capitals ? capitals->Baseline - capitals->Height + 1 : 0;
    line.TallMayDropOne = capitals && small && capitals->Height - small->Height >= 3;
    line.LetterMargins = request.MatchWidths ? MeasureMargins(font, page) : std::nullopt;
    if (request.Accents == AccentRoom::Rise) {
        // A first pass finds the rows that the marks need above the line; the glyphs are then
        // made once in a line grown by those rows, so that every letter keeps its body.
        FillResult trial = result;
        Filler probe(font, page, source, request, trial, codes, line);
        for (const int code : order) {
            probe.Make(code);
        }
        const int rise = std::min(probe.Rise(), MaxGlyphSide - line.Height);
        if (rise > 0) {
            line = line.Grown(rise);
            result.RoseFor = probe.RoseFor();
        }
    }
    Filler filler(font, page, source, request, result, codes, line);
    for (const int code : order) {
        filler.Make(code);
    }
    std::map<int, NewGlyph>& made = filler.Made();
    DropLookAlikes(font, page, source, result, made, line.Height);
    NameLookAlikes(font, page, made, line.Height);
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
