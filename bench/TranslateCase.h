#pragma once

// The Translate window's redraw as the user types: a text of 2,000 characters checked and set
// in a font, against drawing the same picture alone.

namespace vorlith {

void TranslateCase(int runs);

}  // namespace vorlith
