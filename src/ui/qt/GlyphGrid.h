#pragma once

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>

#include "ui/GlyphGridContent.h"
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

    // The loaded font, as the Translate window sees it.
    explicit GlyphGrid(const TranslateFlow& flow, QWidget* parent = nullptr);
    GlyphGrid(const GlyphGridContent& content, QWidget* parent = nullptr);
    ~GlyphGrid() override;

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
    // The same click, with the keys held (Ctrl, Shift) that extend a selection.
    void ClickedWith(int code, Qt::KeyboardModifiers modifiers);
    // A double-click on a glyph, or Enter on the one selected: open it in the editor.
    void Activated(int code);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    GlyphGrid(std::unique_ptr<GlyphGridContent> owned, QWidget* parent);
    int Rows() const;
    // The code under a point of the grid; none outside the cells.
    std::optional<int> CodeAt(QPoint at) const;

    std::unique_ptr<GlyphGridContent> owned_;
    const GlyphGridContent& flow_;
    int zoom_ = 1;
    int columns_ = Columns;
    int fitWidth_ = 0;
};

}  // namespace vorlith
