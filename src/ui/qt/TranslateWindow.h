#pragma once

#include <QWidget>

#include "ui/TranslateFlow.h"
#include "ui/TranslateView.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QStackedWidget;

namespace vorlith {

class GlyphGrid;
class ImageView;
class TGlyphEditF;

// The outline fonts this build can fill from: TrueType files read by the text layer's
// renderer; empty where the build has none.
TranslateFlow::SourceOpener TrueTypeOpener();

// The Translate window on Qt: the loaded font's glyphs, a text set in it as the game sets it,
// what the text lacks, and a fill from a TrueType font; a view of the shared translate flow.
class TTranslateF : public QWidget, public TranslateView {
    Q_OBJECT

public:
    TTranslateF(DialogHost& host, MainFlow& main, TranslateFlow::SourceOpener opener, QWidget* parent = nullptr);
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
    ImageView* FillView;
    QPlainTextEdit* ListingText;
    QPushButton* AcceptB;
    QPushButton* CancelB;
    QPushButton* EditB;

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

private:
    QSplitter* rightSplit_ = nullptr;
    MainFlow& main_;
    TranslateFlow flow_;
    TGlyphEditF* editor_ = nullptr;
};

}  // namespace vorlith
