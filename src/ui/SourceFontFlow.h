#pragma once

#include <bitset>
#include <functional>
#include <optional>
#include <string>

#include "font/FontModel.h"
#include "text/CodePage.h"
#include "ui/Converter.h"
#include "ui/DialogHost.h"
#include "ui/MainFlow.h"

namespace vorlith {

// How a glyph of the other font finds its code in this one.
enum class CopyBy {
    Character,  // the code of the same character in this font's code page
    Code,       // the same code, whatever its character
};

// Where the other font's grid stands.
enum class SourcePlace { Beside, InPlace };

// What a click in the other font's grid does to its selection.
enum class SelectHow {
    Only,    // that glyph alone
    Toggle,  // that glyph in or out (Ctrl)
    Range,   // every glyph from the last one clicked (Shift)
};

// What the flow of another font, opened beside the loaded one, asks of its view.
class SourceFontView {
public:
    virtual ~SourceFontView() = default;

    // Another font was opened (its file name) or closed (empty): show its grid, or hide it.
    virtual void ShowSource(const std::string& name) = 0;
    // Its glyphs, its code page or its selection changed: draw its grid again.
    virtual void RedrawSourceGrid() = 0;
    // What is selected in it ("3 selected: ..."), and whether there is anything to copy.
    virtual void ShowSourceSelection(const std::string& description, bool canCopy) = 0;
    // Beside the font's grid, or in its place.
    virtual void ShowSourcePlace(SourcePlace place) = 0;
    // What the last copy did, a line each.
    virtual void ShowCopied(const std::string& listing) = 0;
};

// Another Vorlith font or glyph sheet opened beside the loaded font as a source of glyphs: its
// grid, in the code page it was made for, and glyphs copied from it into the main window's
// font, the selected ones or every one the font lacks, each copy one step of the history.
class SourceFontFlow {
public:
    // The code page that the loaded font is seen in (the Translate window's).
    using FontPage = std::function<const CodePage&()>;

    SourceFontFlow(SourceFontView& view, DialogHost& host, MainFlow& main, FontPage fontPage);

    void OpenSourceClick();
    void CloseSourceClick();
    // A code page by name; empty for the one the loaded font is seen in.
    void SourcePageChosen(const std::string& name);
    void CopyByChosen(CopyBy by);
    void PlaceChosen(SourcePlace place);
    void SourceClicked(int code, SelectHow how);
    // The glyphs selected, over whatever the codes they go to hold.
    void CopySelectedClick();
    // Every empty code of the font that the other font has a glyph for.
    void CopyMissingClick();

    // What the view draws.
    bool HasSource() const { return source_.has_value(); }
    const FontModel& Source() const { return *source_; }
    const CodePage& SourcePage() const;
    // Empty while the other font is seen in the font's own code page.
    const std::string& SourcePageName() const { return pageName_; }
    const std::string& SourceName() const { return sourceName_; }
    bool IsSelected(int code) const { return code >= 0 && code < CharCount && selected_.test(code); }
    std::optional<int> Current() const { return current_; }
    CopyBy By() const { return by_; }
    SourcePlace Place() const { return place_; }

private:
    // The other font's refusals and notes go to the window's boxes; its metrics are not shown.
    class SourceNotices final : public Notices {
    public:
        explicit SourceNotices(DialogHost& host) : host_(host) {}
        void ShowError(const std::string& message, const std::string& detail) override {
            host_.ShowErrorBox(message, detail);
        }
        void ShowFontInfo(const std::array<std::string, 4>&) override {}
        void ShowNote(const std::string& note) override { host_.ShowNoteBox(note, ""); }
        std::string AdviceFor(Remedy remedy) const override {
            return remedy == Remedy::SheetColoursOnly ? WindowSheetColoursAdvice : std::string();
        }

    private:
        DialogHost& host_;
    };

    // Copies into the codes of this font named (every empty one where none is), from the other
    // font; one step of the history. `notes` go after the listing.
    void Copy(const std::vector<int>& codes, bool byCode, const std::string& notes);
    void ShowSelection();

    SourceFontView& view_;
    DialogHost& host_;
    MainFlow& main_;
    FontPage fontPage_;
    SourceNotices notices_;
    std::optional<FontModel> source_;
    FileDialogSetup dialog_;
    std::string sourceName_;
    std::string pageName_;
    std::optional<CodePage> page_;
    std::bitset<CharCount> selected_;
    std::optional<int> current_;
    CopyBy by_ = CopyBy::Character;
    SourcePlace place_ = SourcePlace::Beside;
};

}  // namespace vorlith
