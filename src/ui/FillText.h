#pragma once

// The texts of a fill from a TrueType font, written once for the command line's listing and the
// Translate windows' error boxes and listing.

#include <string>
#include <vector>

#include "text/CodePage.h"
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

// What differs between the command line's listing and the window's.
struct FillWording {
    std::string Source;        // the TrueType font's name
    std::string ChosenWeight;  // the weight the user gave, as StemsLine takes it; empty where matched
    std::string Replace;       // what redraws a kept glyph: "--replace", "Replace"
    std::string GrowthAdvice;  // after the growth of Max. Height, before its stop
    std::string Indent;        // before each code's line
};

enum class FillLineKind {
    Listed,       // the listing proper
    Growth,       // Max. Height grew; a notice
    GlyphLeft,    // a glyph the fill could not make; an error about the font
    NotInSource,  // a character the TrueType font lacks; an error about that font
};

struct FillLine {
    FillLineKind Kind = FillLineKind::Listed;
    std::string Message;  // the error's message for GlyphLeft and NotInSource, else empty
    std::string Text;     // the line, or the error's detail
};

// The lines that tell what a fill did: the head, the stems, the widths, the growth of Max.
// Height, each filled glyph, each code kept, each code left empty, each glyph left as it was
// and each character the TrueType font lacks, in that order.
std::vector<FillLine> FillListing(const FillResult& result, const CodePage& page, const FillWording& wording);

}  // namespace vorlith
