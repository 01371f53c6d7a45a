#pragma once

#include <optional>
#include <string>

#include "font/FontModel.h"

namespace vorlith {

// A glyph on the clipboard: its levels and, when it was copied here, what it was.
struct ClipGlyph {
    TGlyph Levels;
    // A whole glyph, not an area of one.
    bool Whole = false;
    // Where the area lay in the glyph it was copied from.
    int X = 0;
    int Y = 0;
};

// What the glyph editor's flow asks of its window. The view draws the flow's picture, shows
// the state it is told, and carries the clipboard.
class GlyphEditView {
public:
    virtual ~GlyphEditView() = default;

    // The picture of the glyph changed: draw it again.
    virtual void RedrawGlyph() = 0;
    // The glyph's description, its frame and what can be undone, for the window's fields,
    // title and commands.
    virtual void ShowGlyphState() = 0;
    // The system's clipboard; nothing when it holds no glyph and no picture.
    virtual void PutOnClipboard(const ClipGlyph& glyph) = 0;
    virtual std::optional<ClipGlyph> TakeFromClipboard() = 0;
};

}  // namespace vorlith
