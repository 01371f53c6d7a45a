#pragma once

// Accented letters made as the makers of pixel fonts make them by hand: the font's own base
// letter with the mark put on it, so that the new letter keeps the font's shapes and weight.

#include <optional>
#include <string>

#include "font/FontModel.h"
#include "text/CodePage.h"
#include "text/GlyphSource.h"
#include "text/UnicodeData.h"

namespace vorlith {

// The glyph of `header` in a line of `lineHeight` rows, standing on the line's bottom as the
// game draws it: the rows above it blank. A glyph taller than the line keeps its lowest rows.
TGlyph InLine(const TSHeader& header, int lineHeight);
TGlyph InLine(const TGlyph& glyph, int lineHeight);

// The rows and columns that hold ink (any level above 0).
struct InkBox {
    int Top = 0;
    int Bottom = 0;
    int Left = 0;
    int Right = 0;
};
std::optional<InkBox> InkBoxOf(const TGlyph& glyph);

// A mark, cropped to its ink, and how it sits on its letter.
struct MarkInk {
    TGlyph Ink;
    MarkPlace Place = MarkPlace::Above;
    int Gap = 1;          // blank rows between the mark and the letter
    int Offset2 = 0;      // its centre from the letter's ink centre, in half pixels
    bool Right = false;   // its right edge on the letter's instead (an ogonek)
    bool Before = false;  // beside the letter's top left instead, as Greek sets the tonos on Ά
    std::string From;     // "from É", or empty for one rendered alone
};

// Whether a mark can be put on a letter this way; some letters take their mark in a form of
// their own (ď, ť, ľ, Ľ, ģ), and some marks join the letter (the horn).
bool CanCompose(char32_t base, char32_t mark);

// The mark as a glyph of `font` already carries it: the acute of É (above E's ink) for Í.
// Glyphs whose base letter is of the same height as `base` are taken first, so that capitals
// get the capitals' flatter marks. `skip` are codes being drawn anew, whose glyphs do not count.
std::optional<MarkInk> MarkFromFont(const FontModel& font, const CodePage& page, char32_t mark, const TGlyph& base,
                                    const std::array<bool, CharCount>& skip);

// The mark as the outline font draws it alone, at `pixelSize`.
std::optional<MarkInk> MarkFromSource(GlyphSource& source, char32_t mark, int pixelSize);

// The mark as the outline font draws it on `letter` (its precomposed form of `base` and
// `mark`): the rows above or below the base letter's.
std::optional<MarkInk> MarkFromPrecomposed(GlyphSource& source, char32_t letter, char32_t base, char32_t mark,
                                           int pixelSize);

// What to do with ink that does not fit above the line.
enum class AccentRoom {
    Rise,  // the line grows by the rows that accented letters need, letters keep their body
    Fit,   // letters give up rows of their body; rendered ones are scaled in height
    Cut,   // ink above the line is cut off
};

struct Composed {
    TGlyph Glyph;  // lineHeight rows, or more where it rose above the line
    int DroppedRows = 0;
    int RisenRows = 0;  // rows added above the line (Rise)
    int CutRows = 0;    // rows of the mark's ink lost (Cut, or no room below)
};

// `mark` put on `base` (a glyph of lineHeight rows, its letter standing on row `baseline`).
// Rise gives up at most `maxDrop` rows of the letter before it adds rows above the line; Fit
// as many as it must, up to half the letter. Empty for a base with no ink.
std::optional<Composed> PutMark(const TGlyph& base, const MarkInk& mark, int baseline, AccentRoom room,
                                int maxDrop = 0);

// The letter i or j without its dot, for a mark above it: í is i and an acute, drawn on ı.
// The dot is the ink above row `smallTop`, the top of the small letters, touching the stem or
// not; without that row, the ink above the first blank row.
TGlyph WithoutDot(const TGlyph& glyph, std::optional<int> smallTop = std::nullopt);
bool IsSoftDotted(char32_t c);

}  // namespace vorlith
