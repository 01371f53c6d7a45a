#pragma once

// When a fill may give two characters the same glyph: where the outline font draws them
// alike. The fill borrows the font's own glyph for such a letter, and leaves out a new glyph
// that would show as another character's.

#include <map>

#include "font/FontModel.h"
#include "text/CodePage.h"
#include "text/GlyphFill.h"
#include "text/GlyphSource.h"

namespace vorlith {

// A glyph the fill has made, and how.
struct NewGlyph {
    TGlyph Glyph;
    FilledGlyph Report;
    bool Rendered = false;
    // For a composed glyph: the letter it was put on, and its mark.
    TGlyph Base;
    char32_t Mark = 0;
    // The font's own glyph of a letter that the outline font draws alike.
    bool Borrowed = false;
};

// The same box, advance and coverage.
bool SameInk(const InkBitmap& x, const InkBitmap& y);

// Whether the outline font draws two characters alike at `size` (Latin A and Cyrillic А).
bool SourceDrawsAlike(GlyphSource& source, char32_t a, char32_t b, int size);

// Letters of two scripts, each of its own (not of the signs that many scripts share).
bool LettersOfTwoScripts(char32_t a, char32_t b);

// New glyphs that show the same as the glyph of another character are left out and named in
// `result`: an accent lost, or a letter drawn as another.
// `line` is the height of the line they stand in.
void DropLookAlikes(const FontModel& font, const CodePage& page, GlyphSource& source, FillResult& result,
                    std::map<int, NewGlyph>& made, int line);

}  // namespace vorlith
