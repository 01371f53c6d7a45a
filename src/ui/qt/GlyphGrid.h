#pragma once

#include <QImage>
#include <QWidget>

#include "ui/TranslateFlow.h"

namespace vorlith {

// The font's 256 glyphs, up to 16 to a row: each cell shows its code, its character in the
// code page and the glyph in its level colours at the flow's zoom; an empty glyph is crossed
// out. A click selects.
class GlyphGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int Columns = 16;
    static constexpr int CellWidth = 40;
    static constexpr int CellHeight = 56;

    explicit GlyphGrid(const TranslateFlow& flow, QWidget* parent = nullptr);

    // Takes as many whole columns as `width` holds, and the height of their rows.
    void FitWidth(int width);
    // The cells grow with the zoom the glyphs are drawn at.
    void ZoomChanged();
    int ShownColumns() const { return columns_; }
    QSize CellSize() const;
    // The width of `columns` columns.
    int WidthFor(int columns) const { return columns * CellSize().width() + 1; }

    QSize sizeHint() const override;
    // The cell of `code`, in the grid's pixels.
    QRect CellRect(int code) const;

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
    int Rows() const;

    const TranslateFlow& flow_;
    int zoom_ = 1;
    int columns_ = Columns;
    int fitWidth_ = 0;
};

}  // namespace vorlith
