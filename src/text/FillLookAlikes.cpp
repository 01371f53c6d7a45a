/*
 * Weeds out new glyphs that would show exactly as another character's, once the fill has made
 * them. DropLookAlikes sets each new glyph in the line's height and compares it with those of the
 * page's other characters, new or from the font. A match is excused where SourceDrawsAlike finds
 * the outline font draws both the same, or where two new glyphs share base and mark. What remains
 * goes from `made` into the result's failures.
 */
#include "text/FillLookAlikes.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "text/Coverage.h"
#include "text/GlyphCompose.h"
#include "text/UnicodeData.h"

namespace vorlith {

bool LettersOfTwoScripts(char32_t a, char32_t b) {
    return IsOfOwnScript(a) && IsOfOwnScript(b) && ScriptOf(a) != ScriptOf(b);
}

bool SameInk(const InkBitmap& x, const InkBitmap& y) {
    // Place counts as well as shape: equal coverage at another Top is other ink.
    return x.Left == y.Left && x.Top == y.Top && x.Width == y.Width && x.Height == y.Height && x.Advance == y.Advance &&
           x.Coverage == y.Coverage;
}

bool SourceDrawsAlike(GlyphSource& source, char32_t a, char32_t b, int size) {
    // A character the source lacks or cannot render is like none, so it excuses no match.
    const std::optional<InkBitmap> x = source.HasChar(a) ? source.Render(a, size) : std::nullopt;
    const std::optional<InkBitmap> y = source.HasChar(b) ? source.Render(b, size) : std::nullopt;
    return x && y && SameInk(*x, *y);
}

void DropLookAlikes(const FontModel& font, const CodePage& page, GlyphSource& source, FillResult& result,
                    std::map<int, NewGlyph>& made, int line) {
    // Every glyph as it will show, standing on the line's bottom.
    const auto shown = [&](int code) -> std::optional<TGlyph> {
        if (const auto it = made.find(code); it != made.end()) {
            const TGlyph& g = it->second.Glyph;
            return g.Height() > line ? std::nullopt : std::optional<TGlyph>(InLine(g, line));
        }
        // HasGlyph holds for the space whatever its size, so the space is ruled out by itself.
        if (!HasGlyph(font, static_cast<std::uint8_t>(code)) || code == ' ' || font.Headers[code].Height > line) {
            return std::nullopt;
        }
        return InLine(font.Headers[code], line);
    };
    // Codes are gathered here and erased after the loop, which still walks `made`.
    std::vector<int> dropped;
    for (auto& [code, glyph] : made) {
        // A borrowed glyph shows as the letter it was borrowed from does, whatever else the
        // font draws the same (a font whose O is its 0).
        const std::optional<TGlyph> mineShown = glyph.Borrowed ? std::nullopt : shown(code);
        for (int other = 0; mineShown && other < CharCount; ++other) {
            const std::optional<char32_t> a = page.CharOf(code);
            const std::optional<char32_t> b = page.CharOf(other);
            if (other == code || !b || *a == *b) {
                continue;
            }
            const auto mine = made.find(other);
            const bool otherIsNew = mine != made.end();
            // A glyph already dropped takes no other with it, so one of a pair stays.
            if (otherIsNew && std::find(dropped.begin(), dropped.end(), other) != dropped.end()) {
                continue;
            }
            const std::optional<TGlyph> theirs = shown(other);
            if (!theirs || !(*theirs == *mineShown)) {
                continue;
            }
            if (glyph.Rendered && (!otherIsNew || mine->second.Rendered) &&
                SourceDrawsAlike(source, *a, *b, result.Size)) {
                continue;
            }
            // The same mark on letters that the font draws alike.
            if (otherIsNew && glyph.Mark != 0 && glyph.Mark == mine->second.Mark && glyph.Base == mine->second.Base) {
                continue;
            }
            // Of two new ones, the one with more marks goes.
            if (otherIsNew && Decompose(*b).size() > Decompose(*a).size()) {
                // Ế (size 3) met from Ê (size 2) is left to its own turn; at equal sizes the lower
                // code, reached first, goes.
                continue;
            }
            result.Failed.push_back({static_cast<std::uint8_t>(code), "it would look like " + Utf8Of(*b)});
            dropped.push_back(code);
            break;
        }
    }
    for (const int code : dropped) {
        made.erase(code);
    }
}

}  // namespace vorlith
