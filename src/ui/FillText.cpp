#include "ui/FillText.h"

#include <array>
#include <cstdio>

#include "text/Coverage.h"

namespace vorlith {

std::string FillRefusal(FillKind kind) {
    switch (kind) {
        case FillKind::NotPrintable:
            return "Code is no character of the code page!";
        case FillKind::TooLarge:
            return "New glyph larger than 30 x 30!";
        default:
            return "Cannot fit new glyphs to this font!";
    }
}

std::string Pixels(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f px", value);
    return text.data();
}

std::string StemsLine(const FillResult& result, const std::string& chosenWeight, const std::string& source) {
    std::string line = "Stems: ";
    if (!chosenWeight.empty()) {
        line += chosenWeight;
    } else if (result.FontStem) {
        line += "the font's " + Pixels(*result.FontStem);
    } else {
        line += "the font has none of H I L E F T l n h m to measure";
    }
    if (result.SourceStem) {
        line += ", " + source + "'s " + Pixels(*result.SourceStem) + " at " + std::to_string(result.Size) + " px";
    }
    if (result.Embolden > 0) {
        line += ", emboldened by " + Pixels(result.Embolden);
    } else if (result.Embolden < 0) {
        line += ", thinned by " + Pixels(-result.Embolden);
    }
    return line + '.';
}

std::string CutText(const FilledGlyph& glyph) {
    std::string text;
    const auto cut = [&text](int rows, const char* where) {
        if (rows > 0) {
            text += ", " + std::to_string(rows) + (rows == 1 ? " row" : " rows") + " of ink cut " + where + " the line";
        }
    };
    cut(glyph.CutAbove, "above");
    cut(glyph.CutBelow, "below");
    return text;
}

std::string GrowthText(const FillResult& result) {
    std::string letters;
    for (const char32_t c : result.RoseFor) {
        letters += (letters.empty() ? "" : " ") + Utf8Of(c);
    }
    return "Max. Height grows from " + std::to_string(result.MaxHeightBefore) + " to " +
           std::to_string(result.MaxHeightAfter) + ", for " +
           (letters.empty() ? std::string("the glyphs that rise above the line") : letters) +
           ", so the game's lines move apart";
}

}  // namespace vorlith
