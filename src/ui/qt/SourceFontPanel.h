#pragma once

#include <QWidget>

#include <array>
#include <functional>

#include "ui/GlyphGridContent.h"
#include "ui/SourceFontFlow.h"
#include "ui/TranslateFlow.h"
#include "ui/qt/GlyphGrid.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace vorlith {

// Another font or sheet beside the Translate window's grid, on Qt: its grid, the code page it
// was made for, and the copying of its glyphs into the loaded font; a view of SourceFontFlow.
class TSourceFontPanel : public QWidget, public SourceFontView {
    Q_OBJECT

public:
    // `fontGrid` is the font's own grid, hidden while this one stands in its place; `shown` is
    // told when the panel comes and goes, for the window to make room.
    TSourceFontPanel(DialogHost& host, MainFlow& main, const TranslateFlow& translate, QWidget* fontGrid,
                     std::function<void(bool)> shown, QWidget* parent = nullptr);

    QLabel* SourceNameLabel;
    QComboBox* SourcePageBox;
    QComboBox* SourcePlaceBox;
    QPushButton* CloseSourceB;
    GlyphGrid* SourceGrid;
    QLabel* SourceSelectionLabel;
    QComboBox* CopyByBox;
    QPushButton* CopySelectedB;
    QPushButton* CopyMissingB;
    QPlainTextEdit* CopiedText;

    SourceFontFlow& Flow() { return flow_; }
    // The zoom changed: the grid follows.
    void Refresh();
    // The loaded font changed: the grid follows where the level colours did.
    void FontChanged();

    void ShowSource(const std::string& name) override;
    void RedrawSourceGrid() override;
    void ShowSourceSelection(const std::string& description, bool canCopy) override;
    void ShowSourcePlace(SourcePlace place) override;
    void ShowCopied(const std::string& listing) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* fontGrid_;
    std::function<void(bool)> shown_;
    QScrollArea* gridArea_ = nullptr;
    SourceFontFlow flow_;
    SourceGridContent content_;
    // The colours the grid was last drawn in, so that a stroke in the font does not redraw it.
    std::array<TColor, LevelCount> colours_{};
};

}  // namespace vorlith
