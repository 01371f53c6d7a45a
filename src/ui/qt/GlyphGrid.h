#pragma once

#include <QImage>
#include <QWidget>

#include "ui/TranslateFlow.h"

namespace vorlith {

// The font's 256 glyphs, 16 to a row: each cell shows its code, its character in the code
// page and the glyph in its level colours; an empty glyph is crossed out. A click selects.
class GlyphGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int Columns = 16;
    static constexpr int CellWidth = 40;
    static constexpr int CellHeight = 56;

    explicit GlyphGrid(const TranslateFlow& flow, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The cell of `code`, in the grid's pixels.
    static QRect CellRect(int code);

signals:
    void Clicked(int code);
    // A double-click on a glyph, or Enter on the one selected: open it in the editor.
    void Activated(int code);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const TranslateFlow& flow_;
};

// An RGB picture of the text tools, drawn as it is, pixel for pixel.
class ImageView : public QWidget {
    Q_OBJECT

public:
    explicit ImageView(QWidget* parent = nullptr);
    void SetImage(const RgbImage& image);
    const QImage& Image() const { return image_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

}  // namespace vorlith
