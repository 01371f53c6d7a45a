#pragma once

// The Translate window's redraw as the user types: a text of 2,000 characters checked and set
// in a font, against drawing the same picture alone.

#include <string>

#include "font/FontModel.h"

namespace vorlith {

void TranslateCase(int runs);

// Every code a glyph of 8 x 12 with some ink, as a font made for a translation has them.
FontModel TextFont();
// 2,000 characters of Polish in lines of some 60, as a game's dialogue has them.
std::string PolishText();

}  // namespace vorlith
