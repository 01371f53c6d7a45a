#pragma once

// The glyph editor: a stroke on a glyph of a 2,000-character text redrawn in the editor, the
// grid and the Translate window's text, against drawing the same pictures alone; and 10,000
// single-pixel strokes in the undo history, against a copy of the font per step.

namespace vorlith {

void EditCase(int runs);

}  // namespace vorlith
