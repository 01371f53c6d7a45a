/*
 * Words the outcome of a fill, reading a finished FillResult and changing nothing in it. Small
 * functions each phrase one part, and FillListing joins them into lines in a fixed order. Some
 * parts are fragments: they start with a comma or lack their full stop, so that the caller can
 * attach them to a longer line. Each line carries its kind, which lets a front end show errors and
 * notices apart from the plain listing.
 */
#include "ui/FillText.h"

#include <array>
#include <cstdio>

#include "text/Coverage.h"
#include "ui/FontFill.h"

namespace vorlith {

// Kinds without a case of their own get the general message, so a kind added to the enum needs a
// case here to be told apart.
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

// A weight the user chose is named in place of the font's measured stem, even when there is one.
// With no weight chosen, a FontStem of 1.2, a SourceStem of 1.0, a Size of 12 and an Embolden of
// 0.2 give "Stems: the font's 1.2 px, X's 1.0 px at 12 px, emboldened by 0.2 px." for a source
// named X.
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
    // The word carries the sign, so a negative amount is negated before it is printed; zero adds
    // nothing.
    if (result.Embolden > 0) {
        line += ", emboldened by " + Pixels(result.Embolden);
    } else if (result.Embolden < 0) {
        line += ", thinned by " + Pixels(-result.Embolden);
    }
    return line + '.';
}

// One row cut above and two below give ", 1 row of ink cut above the line, 2 rows of ink cut below
// the line".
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
    // RoseFor may be empty although the height grew; a general phrase then stands in for the
    // letters.
    for (const char32_t c : result.RoseFor) {
        letters += (letters.empty() ? "" : " ") + Utf8Of(c);
    }
    return "Max. Height grows from " + std::to_string(result.MaxHeightBefore) + " to " +
           std::to_string(result.MaxHeightAfter) + ", for " +
           (letters.empty() ? std::string("the glyphs that rise above the line") : letters) +
           ", so the game's lines move apart";
}

namespace {

// "Widths: the font's letters are 0.85 times as wide as DejaVu Sans Book's; letters rendered
// whole are made so."
std::string WidthLine(const FillResult& result, const std::string& source) {
    // Only a scale of exactly 1 takes this sentence; others are printed to two decimals.
    if (result.WidthScale == 1) {
        return "Widths: the font's letters are as wide as " + source + "'s.";
    }
    std::array<char, 32> ratio{};
    std::snprintf(ratio.data(), ratio.size(), "%.2f", result.WidthScale);
    return "Widths: the font's letters are " + std::string(ratio.data()) + " times as wide as " + source +
           "'s; letters rendered whole are made so.";
}

}  // namespace

std::vector<FillLine> FillListing(const FillResult& result, const CodePage& page, const FillWording& wording) {
    std::vector<FillLine> lines;
    const auto listed = [&lines](std::string text) { lines.push_back({FillLineKind::Listed, {}, std::move(text)}); };
    listed("Filled " + std::to_string(result.Filled.size()) + (result.Filled.size() == 1 ? " code" : " codes") +
           " from " + wording.Source + " at " + std::to_string(result.Size) + " px, standing on row " +
           std::to_string(result.Baseline) + ':');
    listed(StemsLine(result, wording.ChosenWeight, wording.Source));
    listed(WidthLine(result, wording.Source));
    // GrowthAdvice is joined directly to the text, before the stop, so it has to bring its own
    // leading space or punctuation.
    if (result.MaxHeightAfter != result.MaxHeightBefore) {
        lines.push_back({FillLineKind::Growth, {}, GrowthText(result) + wording.GrowthAdvice + '.'});
    }
    // A line is built from left to right: the code's name, the width, how the glyph was made, then
    // the optional remarks. Zero in ReadsAs or LooksLike means there is no such remark.
    for (const FilledGlyph& glyph : result.Filled) {
        std::string line = wording.Indent + FillCodeName(page, glyph.Code) + "  " + std::to_string(glyph.Width) +
                           " wide, " + glyph.How;
        if (glyph.ReadsAs != 0) {
            line += ", reads as " + Utf8Of(glyph.ReadsAs);
        }
        if (glyph.LooksLike != 0) {
            line += ", looks like " + Utf8Of(glyph.LooksLike);
        }
        listed(line + CutText(glyph));
    }
    for (const std::uint8_t code : result.Kept) {
        listed(wording.Indent + FillCodeName(page, code) + "  kept: it is not empty (" + wording.Replace +
               " redraws it)");
    }
    for (const std::uint8_t code : result.NoInk) {
        listed(wording.Indent + FillCodeName(page, code) + "  " + NoInkText);
    }
    // These lines and the ones for missing characters go without Indent and carry a Message,
    // because their Text serves as the detail of an error.
    for (const FailedGlyph& failed : result.Failed) {
        lines.push_back({FillLineKind::GlyphLeft, "Glyph left as it was!",
                         FillCodeName(page, failed.Code) + ": " + failed.Reason + '.'});
    }
    for (const std::uint8_t code : result.NotInSource) {
        lines.push_back({FillLineKind::NotInSource, "Character not in the TrueType font!",
                         FillCodeName(page, code) + " was left as it was."});
    }
    return lines;
}

}  // namespace vorlith
