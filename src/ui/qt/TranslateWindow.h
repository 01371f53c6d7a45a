#pragma once

#include <QWidget>

#include "ui/TranslateFlow.h"
#include "ui/TranslateView.h"
#include "ui/qt/WindowHost.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QStackedWidget;
class QVBoxLayout;

namespace vorlith {

class GlyphGrid;
class ImageView;
class TGlyphEditF;
class TSourceFontPanel;

// The Translate window on Qt: the loaded font's glyphs, a text set in it as the game sets it,
// what the text lacks, and a fill from a TrueType font; a view of the shared translate flow.
class TTranslateF : public QWidget, public TranslateView {
    Q_OBJECT

public:
    TTranslateF(WindowHost& host, MainFlow& main, TranslateFlow::SourceOpener opener, QWidget* parent = nullptr);
    ~TTranslateF() override;

    QStackedWidget* Pages;
    QPushButton* InputB;
    QComboBox* CodePageBox;
    QSpinBox* ZoomEdit;
    QPushButton* LoadTextB;
    QPushButton* FillB;
    GlyphGrid* Grid;
    QLabel* SelectionLabel;
    QPlainTextEdit* TextEdit;
    ImageView* PreviewView;
    QLabel* SummaryLabel;
    QListWidget* MissingList;
    QWidget* FillPanel;
    QSpinBox* SizeEdit;
    QSpinBox* BaselineEdit;
    QComboBox* AccentsBox;
    QCheckBox* ComposeBox;
    QComboBox* WeightBox;
    QLineEdit* CodesEdit;
    QCheckBox* ReplaceBox;
    ImageView* FillView;
    QPlainTextEdit* ListingText;
    QPushButton* AcceptB;
    QPushButton* CancelB;
    QPushButton* EditB;
    QPushButton* MakeTableB = nullptr;
    QPushButton* SaveGameTextB = nullptr;
    QPushButton* SourceB;
    TSourceFontPanel* SourcePanel;

    TranslateFlow& Flow() { return flow_; }
    // The main window's font changed: this window and the glyph editor follow.
    void FontChanged();
    // Opens glyph `code` in the editor, made the first time.
    void EditGlyph(int code);
    TGlyphEditF* Editor() const { return editor_; }

    void ShowFontLoaded(bool loaded) override;
    void RedrawGrid() override;
    void ShowSelection(int code, const std::string& description) override;
    void RedrawPreview() override;
    void ShowMissing(const std::vector<std::string>& lines, const std::string& summary) override;
    void SetText(const std::string& utf8) override;
    void ShowFill(bool pending, int size, int baseline, const std::string& listing) override;
    void ShowCodeChoice(const std::string& choice, bool table) override;

    // What an entry of the code page list is, under this role: a code page (its name is the
    // entry's data), the table loaded last, or "Table file...".
    static constexpr int ChoiceKindRole = Qt::UserRole + 1;
    enum ChoiceKind { CodePageItem = 0, LoadedTableItem = 1, TableFileItem = 2 };

    // How long a pause in typing a number makes it count.
    static constexpr int TypingPause = 600;

private:
    // The main window's dialogs, owned by this window while it runs them, so that it is in
    // front again after them.
    class Dialogs final : public DialogHost {
    public:
        Dialogs(WindowHost& host, QWidget& window) : host_(host), window_(window) {}
        std::optional<std::string> RunOpenDialog(const FileDialogSetup& setup) override;
        std::optional<std::string> RunSaveDialog(const FileDialogSetup& setup) override;
        std::optional<TColor> RunColorDialog(TColor initial) override;
        void ShowErrorBox(const std::string& message, const std::string& detail) override;
        void ShowNoteBox(const std::string& message, const std::string& detail) override;

    private:
        template <typename Run>
        auto Owned(Run run) -> decltype(run());
        WindowHost& host_;
        QWidget& window_;
    };

    void CloseAsCancel();
    // The code tables' controls: "Table file..." in the list, and the buttons under the text.
    void AddTableControls(QVBoxLayout* textLayout);
    void CodeChoiceMade(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSplitter* rightSplit_ = nullptr;
    QScrollArea* gridArea_ = nullptr;
    MainFlow& main_;
    Dialogs dialogs_;
    TranslateFlow flow_;
    TGlyphEditF* editor_ = nullptr;
};

}  // namespace vorlith
