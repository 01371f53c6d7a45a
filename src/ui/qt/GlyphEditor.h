#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

#include "ui/GlyphEditFlow.h"
#include "ui/GlyphEditView.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QToolButton;

namespace vorlith {

// The glyph at its zoom, as the editor's flow draws it; the mouse goes to the flow.
class GlyphCanvas : public QWidget {
    Q_OBJECT

public:
    explicit GlyphCanvas(GlyphEditFlow& flow, QWidget* parent = nullptr);
    void ShowPicture();
    const QImage& Image() const { return image_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    GlyphEditFlow& flow_;
    QImage image_;
};

// The glyph editor on Qt, a window of its own opened from the Translate window's grid: the
// tools, the level swatches, the commands, the frame's fields and the glyph; a view of the
// shared editor flow.
class TGlyphEditF : public QWidget, public GlyphEditView {
    Q_OBJECT

public:
    TGlyphEditF(MainFlow& main, std::function<const CodePage&()> page, QWidget* parent = nullptr);

    GlyphEditFlow& Flow() { return flow_; }
    // Opens glyph `code` and shows the window.
    void Edit(int code);

    std::vector<QToolButton*> ToolButtons;
    std::vector<QToolButton*> LevelButtons;
    std::vector<QToolButton*> CommandButtons;
    QSpinBox* CodeEdit;
    QSpinBox* WidthEdit;
    QSpinBox* HeightEdit;
    QCheckBox* LeftColumnsBox;
    QSpinBox* ZoomEdit;
    QSpinBox* ReferenceEdit;
    QLabel* DescriptionLabel;
    GlyphCanvas* Canvas;

    void RedrawGlyph() override;
    void ShowGlyphState() override;
    void PutOnClipboard(const ClipGlyph& glyph) override;
    std::optional<ClipGlyph> TakeFromClipboard() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    MainFlow& main_;
    GlyphEditFlow flow_;
};

}  // namespace vorlith
