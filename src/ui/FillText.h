#pragma once

// The texts of a fill from a TrueType font, written once for the command line's listing and the
// Translate windows' error boxes and listing.

#include <string>

#include "text/GlyphFill.h"

namespace vorlith {

// The message of a fill that was refused ("New glyph larger than 30 x 30!").
std::string FillRefusal(FillKind kind);

// "1.2 px"
std::string Pixels(double value);

// What the stems measured and what was done about them: "Stems: the font's 1.2 px, DejaVu Sans
// Book's 1.2 px at 12 px." `chosenWeight` names a weight the user gave, empty where the fill
// matched it; `source` names the TrueType font.
std::string StemsLine(const FillResult& result, const std::string& chosenWeight, const std::string& source);

// ", 2 rows of ink cut above the line" and the same below, for what a glyph lost; empty if nothing.
std::string CutText(const FilledGlyph& glyph);

// "Max. Height grows from 12 to 14, for Á É, so the game's lines move apart", without the stop.
std::string GrowthText(const FillResult& result);

// After a code the TrueType font drew nothing for.
inline constexpr const char* NoInkText = "left empty: the TrueType font draws nothing for it";

}  // namespace vorlith
