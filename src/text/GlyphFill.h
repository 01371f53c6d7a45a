#pragma once

// New glyphs for a font from an outline font, made to sit with the glyphs it has: MaxHeight
// rows, on the baseline of its capitals, capitals as tall as its own, levels 0 to 9.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "font/FontModel.h"
#include "text/CodePage.h"
#include "text/GlyphCompose.h"
#include "text/GlyphSource.h"
#include "text/InkLevels.h"

namespace vorlith {

// The capitals the measurements are taken from: no overshoot, no descender, no accent.
inline constexpr char32_t FlatCapitals[] = {U'E', U'F', U'H', U'I', U'K', U'L', U'M', U'N', U'T', U'X', U'Z'};

// The rows of a line (MaxHeight rows, row 0 at the top) that a font's flat capitals cover with
// at least half ink, glyphs standing on the line's bottom: the row they stand on (Baseline) and
// how many rows they rise. The most common values among the capitals the font has.
struct CapitalRows {
    int Baseline = 0;
    int Height = 0;
};
std::optional<CapitalRows> MeasureCapitals(const FontModel& font, const CodePage& page);

// The font's small letters: the row their ink begins on (any level), and how many rows of at
// least half ink they stand, from the flat ones it has (x z u v w).
struct SmallLetterRows {
    int Top = 0;
    int Height = 0;
};
std::optional<SmallLetterRows> MeasureSmallLetters(const FontModel& font, const CodePage& page);

// The same for a rendered character: rows of at least half coverage above the baseline.
std::optional<int> InkHeight(const InkBitmap& ink);

// The sizes, in pixels to the em, that a fill renders at and searches when it matches a font's
// capitals: below 2 no letter has a shape.
inline constexpr int SmallestFillSize = 2;
inline constexpr int LargestFillSize = 255;

struct FillRequest {
    std::vector<int> Codes;  // empty: every empty code that the code page maps to a printable character
    bool Replace = false;    // also redraw named or chosen codes whose glyph is not empty
    std::optional<int> Size;
    std::optional<int> Baseline;
    bool Compose = true;                    // accented letters from the font's own base letters
    AccentRoom Accents = AccentRoom::Rise;  // marks that do not fit above the line
    std::optional<double> Weight;           // pixels added to the stems; empty: matched to the font's
    bool MatchWidths = true;                // letters rendered whole as wide as the font's, its margins
};

enum class FillKind {
    Done,
    NoLine,        // MaxHeight is 0: there is no line to fit the glyphs to
    NoCapitals,    // the baseline or the size was not given and cannot be found from the font
    NotPrintable,  // a named code is no printable character of the code page
    BadBaseline,   // the baseline row lies outside the line
    TooLarge,      // a new glyph would be wider or higher than a sheet's cell
};

struct FilledGlyph {
    std::uint8_t Code = 0;
    char32_t Char = 0;
    int Width = 0;
    int CutAbove = 0;  // rows of ink (above FaintLevel) that did not fit above the line
    int CutBelow = 0;
    std::string How;         // "O + U+030B from É", "rendered", "rendered at 85% of its height"
    char32_t ReadsAs = 0;    // an accented capital no taller than this small letter (Fit)
    char32_t LooksLike = 0;  // a letter rendered whole that shows all but as this one
};

// A code left as it was, and why.
struct FailedGlyph {
    std::uint8_t Code = 0;
    std::string Reason;
};

struct FillResult {
    FillKind Kind = FillKind::Done;
    std::string Detail;  // for a refusal: what and which character
    int Size = 0;
    int Baseline = 0;
    std::vector<FilledGlyph> Filled;
    std::vector<std::uint8_t> NotInSource;  // the outline font lacks these characters
    std::vector<std::uint8_t> NoInk;        // rendered with no ink and no width
    std::vector<std::uint8_t> Kept;         // named but not empty, and no Replace
    std::vector<FailedGlyph> Failed;        // ink that would be lost, or the glyph of another character
    int MaxHeightBefore = 0;
    int MaxHeightAfter = 0;            // above MaxHeightBefore where glyphs rose above the line
    std::vector<char32_t> RoseFor;     // the letters whose marks made the line grow
    std::optional<double> FontStem;    // the stems measured, in pixels
    std::optional<double> SourceStem;  // the outline font's at Size, as rendered
    double Embolden = 0;               // pixels added to the rendered stems (below 0: taken away)
    double WidthScale = 1;             // rendered letters' widths times this, to match the font's
};

// Renders the chosen codes and puts them into `font`. On a refusal `font` is untouched: every
// glyph is made and checked before the first is put in.
FillResult FillGlyphs(FontModel& font, const CodePage& page, GlyphSource& source, const FillRequest& request);

// The glyph of `ink` in a line of `lineHeight` rows whose capitals stand on row `baseline`:
// as wide as the advance, or as the ink where it reaches further.
TGlyph PlaceInk(const InkBitmap& ink, int lineHeight, int baseline, FilledGlyph& report);

}  // namespace vorlith
