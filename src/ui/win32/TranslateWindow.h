#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/TranslateFlow.h"
#include "ui/TranslateView.h"
#include "ui/win32/GlyphGrid.h"
#include "ui/win32/ImageView.h"
#include "ui/win32/SourceFontPanel.h"
#include "ui/win32/SpinEdit.h"
#include "ui/win32/Win32.h"
#include "ui/win32/WindowFont.h"
#include "ui/win32/WindowHost.h"

namespace vorlith::win32 {

class GlyphEditor;

// The Translate window on the Win32 API: the loaded font's glyphs, a text set in it as the game
// sets it, what the text lacks, and a fill from a TrueType font; a view of the shared translate
// flow. Modeless, owned by the main window; closing it hides it.
class TranslateWindow final : public TranslateView {
public:
    static constexpr const wchar_t* ClassName = L"VorlithFontConverterTranslateF";
    static constexpr const wchar_t* Caption = L"Translate";

    // How long a pause in typing a number makes it count, in milliseconds.
    static constexpr UINT TypingPause = 600;

    TranslateWindow(HINSTANCE instance, HWND owner, WindowHost& host, MainFlow& main,
                    TranslateFlow::SourceOpener opener);
    ~TranslateWindow() override;
    TranslateWindow(const TranslateWindow&) = delete;
    TranslateWindow& operator=(const TranslateWindow&) = delete;

    // Shows the window and brings it to the front.
    void Show();

    HWND Handle() const { return hwnd_; }
    HWND NoFontLabel() const { return noFont_; }
    HWND InputB() const { return inputB_; }
    HWND CodePageBox() const { return codePageBox_; }
    SpinEdit& ZoomEdit() { return *zoomEdit_; }
    HWND LoadTextB() const { return loadTextB_; }
    HWND FillB() const { return fillB_; }
    GlyphGrid& Grid() { return *grid_; }
    HWND SelectionLabel() const { return selectionLabel_; }
    HWND TextEdit() const { return textEdit_; }
    ImageView& PreviewView() { return *previewView_; }
    HWND SummaryLabel() const { return summaryLabel_; }
    HWND MissingList() const { return missingList_; }
    ImageView& FillView() { return *fillView_; }
    SpinEdit& SizeEdit() { return *sizeEdit_; }
    SpinEdit& BaselineEdit() { return *baselineEdit_; }
    HWND AccentsBox() const { return accentsBox_; }
    HWND ComposeBox() const { return composeBox_; }
    HWND WeightBox() const { return weightBox_; }
    HWND CodesEdit() const { return codesEdit_; }
    HWND ReplaceBox() const { return replaceBox_; }
    HWND ListingText() const { return listingText_; }
    HWND AcceptB() const { return acceptB_; }
    HWND CancelB() const { return cancelB_; }
    HWND EditB() const { return editB_; }
    HWND MakeTableB() const { return makeTableB_; }
    HWND SaveGameTextB() const { return saveGameTextB_; }
    SourceFontPanel& SourcePanel() { return *source_; }
    TranslateFlow& Flow() { return *flow_; }
    // The main window's font changed: this window and the glyph editor follow.
    void FontChanged();
    // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z on their way to a control of this window: an accepted fill
    // or a copy is undone here as in the editor; a text field keeps them for its text. True when
    // the key was taken.
    bool UndoKey(const MSG& message);
    // Opens glyph `code` in the editor, made the first time; null until then.
    void EditGlyph(int code);
    GlyphEditor* Editor() const { return editor_.get(); }

    void ShowFontLoaded(bool loaded) override;
    void RedrawGrid() override;
    void ShowSelection(int code, const std::string& description) override;
    void RedrawPreview() override;
    void ShowMissing(const std::vector<std::string>& lines, const std::string& summary) override;
    void SetText(const std::string& utf8) override;
    void ShowFill(bool pending, int size, int baseline, const std::string& listing) override;
    void ShowCodeChoice(const std::string& choice, bool table) override;

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    void SetDpi(UINT dpi);
    void Layout();
    int PlaceOptions(int left, int top, int width, bool place);
    void OnCommand(HWND control, int code);
    // A number field's value counts once it is typed whole: after a pause, on Enter, when the
    // field is left, on an arrow; never at each digit.
    void NumberTyped(HWND editor);
    void TakeNumber(HWND editor);
    void CloseAsCancel();
    void FocusControl();
    // The other font's panel came or went, or its grid moved into the font's place.
    void SourceChanged();
    std::vector<HWND> ToolControls() const;
    std::vector<HWND> FillControls() const;
    // The code tables' controls: "Table file..." at the end of the code page list, and the
    // buttons under the text that make a table and write the text for the game.
    void CreateTableControls();
    // Places the buttons in a row under the text, from `top`; returns where the row ends.
    int PlaceTableButtons(int left, int top, int width);
    // A choice in the code page list: a code page, the table loaded last, or "Table file...".
    void CodeChoiceMade(LRESULT index);

    HINSTANCE instance_;
    MainFlow& main_;
    HWND hwnd_ = nullptr;
    UINT dpi_ = 96;
    std::unique_ptr<WindowFont> font_;
    // Set while the window writes into its own fields, whose change notes are then no user's.
    bool writing_ = true;
    bool loaded_ = false;
    bool fillShown_ = false;
    // The control that had the focus when the window was last left.
    HWND lastFocus_ = nullptr;

    HWND noFont_ = nullptr;
    HWND inputB_ = nullptr;
    HWND codePageLabel_ = nullptr;
    HWND codePageBox_ = nullptr;
    HWND zoomLabel_ = nullptr;
    std::unique_ptr<SpinEdit> zoomEdit_;
    HWND loadTextB_ = nullptr;
    HWND fillB_ = nullptr;
    std::unique_ptr<GlyphGrid> grid_;
    HWND selectionLabel_ = nullptr;
    HWND textLabel_ = nullptr;
    HWND textEdit_ = nullptr;
    HWND previewLabel_ = nullptr;
    std::unique_ptr<ImageView> previewView_;
    HWND summaryLabel_ = nullptr;
    HWND missingList_ = nullptr;
    HWND fillLabel_ = nullptr;
    std::unique_ptr<ImageView> fillView_;
    HWND sizeLabel_ = nullptr;
    std::unique_ptr<SpinEdit> sizeEdit_;
    HWND baselineLabel_ = nullptr;
    std::unique_ptr<SpinEdit> baselineEdit_;
    HWND accentsLabel_ = nullptr;
    HWND accentsBox_ = nullptr;
    HWND composeBox_ = nullptr;
    HWND weightLabel_ = nullptr;
    HWND weightBox_ = nullptr;
    HWND codesLabel_ = nullptr;
    HWND codesEdit_ = nullptr;
    HWND replaceBox_ = nullptr;
    HWND listingText_ = nullptr;
    HWND acceptB_ = nullptr;
    HWND cancelB_ = nullptr;
    HWND editB_ = nullptr;
    HWND makeTableB_ = nullptr;
    HWND saveGameTextB_ = nullptr;
    // Whether the list holds an entry for a loaded table, just after the code pages.
    bool tableItem_ = false;
    std::unique_ptr<SourceFontPanel> source_;

    // The main window's dialogs, owned by this window while it runs them, so that it is in front
    // again after them; the main window waits for them too.
    class Dialogs final : public DialogHost {
    public:
        Dialogs(WindowHost& host, const HWND& window) : host_(host), window_(window) {}
        std::optional<std::string> RunOpenDialog(const FileDialogSetup& setup) override;
        std::optional<std::string> RunSaveDialog(const FileDialogSetup& setup) override;
        std::optional<TColor> RunColorDialog(TColor initial) override;
        void ShowErrorBox(const std::string& message, const std::string& detail) override;
        void ShowNoteBox(const std::string& message, const std::string& detail) override;

    private:
        template <typename Run>
        auto Modal(Run run) -> decltype(run());
        WindowHost& host_;
        const HWND& window_;
    };
    Dialogs dialogs_;
    std::unique_ptr<TranslateFlow> flow_;
    std::unique_ptr<GlyphEditor> editor_;
};

}  // namespace vorlith::win32
