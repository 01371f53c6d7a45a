#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "font/FontModel.h"
#include "text/CodePage.h"
#include "text/Coverage.h"
#include "text/GlyphFill.h"
#include "text/GlyphSource.h"
#include "text/Preview.h"
#include "ui/DialogHost.h"
#include "ui/MainFlow.h"
#include "ui/TranslateView.h"

namespace vorlith {

// The code pages that a font can be written for, as the choice lists them.
const std::vector<std::string>& TranslateCodePages();
// A code page as the choice shows it: "cp1250: Central European".
std::string CodePageLabel(const std::string& name);

// The entry of the code page list that loads a code table of the translator's own.
inline const std::string TableFileChoice = "Table file...";
// A table file as the list shows it, after the code pages: "vi.tbl: code table".
std::string TableChoiceLabel(const std::string& name);

// What a fill is asked to do, as --fill-from takes it. The codes are typed as --codes takes
// them; none typed is the codes the text lacks (redrawn whatever they hold), or every empty
// code where it lacks none.
struct FillChoices {
    AccentRoom Accents = AccentRoom::Rise;
    bool Compose = true;
    std::optional<double> Weight;  // pixels added to the stems; empty: matched to the font's
    std::string Codes;
    bool Replace = false;  // also redraw typed codes whose glyph is not empty
};

// The weights the window offers besides matching the font: -2 to 8 pixels in half pixels.
std::vector<double> FillWeights();
// "matched", "0", "+0.5", "-1.5".
std::string WeightText(const std::optional<double>& weight);

// What the Translate window does: the loaded font's glyphs seen in a code page, a text set as
// the game sets it, what the text lacks, and new glyphs filled from a TrueType font. It works
// on the main window's font; accepted glyphs go into it, and "Go!" writes them.
class TranslateFlow {
public:
    // Opens a TrueType file as a source of glyphs; empty with a reason where it is none.
    using SourceOpener = std::function<std::unique_ptr<GlyphSource>(const std::string& path, std::string& reason)>;

    TranslateFlow(TranslateView& view, DialogHost& host, MainFlow& main, SourceOpener opener);

    // The window is shown, or the main window loaded another font or changed its metrics.
    void FontChanged();
    // The input dialog of the main window, offered while nothing is loaded.
    void ChooseInputClick();

    void CodePageChosen(const std::string& name);
    // "Table file...": a table chosen in the open dialog and read as --encoding reads one; the
    // glyphs, the text and the fills are then seen in it. Cancelled or refused, the list shows
    // again what was chosen before.
    void TableFileClick();
    // The table loaded last, chosen again in the list.
    void TableChosen();
    // A table for the text on the code page or table chosen, made as --make-table makes one,
    // codes with empty glyphs first; saved where the user says, and then chosen.
    void MakeTableClick();
    // The text written as the game's bytes through the code page or table, as --encode
    // writes it; a character it cannot write is refused, and nothing is written.
    void SaveGameTextClick();
    void TextChanged(const std::string& utf8);
    void LoadTextClick();
    void ZoomChanged(int zoom);
    void GlyphClicked(int code);
    void MissingClicked(std::size_t line);

    void FillClick();
    void FillSizeChanged(int size);
    void FillBaselineChanged(int baseline);
    // The choices of the fill; while a fill waits, it is made again with them.
    void FillAccentsChosen(AccentRoom accents);
    void FillComposeChosen(bool compose);
    void FillWeightChosen(std::optional<double> weight);
    // A list typed in full (on Enter or when the field is left); a wrong one is said and the
    // fill keeps the codes it had.
    void FillCodesChanged(const std::string& codes);
    void FillReplaceChosen(bool replace);
    const FillChoices& Choices() const { return choices_; }
    void AcceptFill();
    void CancelFill();

    // What the view draws.
    bool HasFont() const;
    const FontModel& Font() const;
    const CodePage& Page() const { return *page_; }
    // Whether Page is a table of the translator's own, not a code page.
    bool OnTable() const { return onTable_; }
    const RgbImage& Preview() const { return preview_; }
    // The text in the font as it will be once the fill is accepted.
    const RgbImage& FillPreview() const { return fillPreview_; }
    // Levels as colours: the current end colours' ramp.
    const LevelRamp& Ramp() const;
    int Zoom() const { return zoom_; }
    std::optional<int> Selected() const { return selected_; }
    const CoverageReport& Coverage() const { return coverage_; }
    bool FillPending() const { return candidate_.has_value(); }

    // The folder the TrueType dialog opens in while no font was chosen in it: the system's fonts.
    void SetFontsFolder(const std::string& folder) { fontDialog_.InitialDir = folder; }

    static constexpr int MinZoom = 1;
    static constexpr int MaxZoom = 8;

private:
    void Refresh();
    void Recheck();
    RgbImage DrawText(const FontModel& font) const;
    void MakeCandidate();
    // The request of the choices, for the text as it is now; false when the codes are wrong.
    bool MakeRequest();
    void Redo();
    // The code page or table changed: everything is seen in it, a waiting fill included.
    void PageChanged();
    // The table becomes what the glyphs are seen in, and the list shows it.
    void UseTable(CodePage table, const std::string& path);
    // The list shows what is chosen now.
    void ShowChoice();
    // Whether `path` is the font or sheet that is loaded, which a table or a text must not
    // replace; said in the error box.
    bool RefuseLoadedInput(const std::string& path);

    TranslateView& view_;
    DialogHost& host_;
    MainFlow& main_;
    SourceOpener opener_;

    std::optional<CodePage> page_;
    std::vector<char32_t> text_;
    int zoom_ = 2;
    std::optional<int> selected_;
    CoverageReport coverage_;
    RgbImage preview_;

    FileDialogSetup textDialog_;
    FileDialogSetup fontDialog_;
    std::unique_ptr<GlyphSource> source_;
    FillChoices choices_;
    FillRequest request_;
    std::vector<std::string> codeNotes_;
    std::optional<FontModel> candidate_;
    RgbImage fillPreview_;

    bool onTable_ = false;
    std::optional<CodePage> table_;
    FileDialogSetup tableDialog_;
    FileDialogSetup gameTextDialog_;
};

}  // namespace vorlith
