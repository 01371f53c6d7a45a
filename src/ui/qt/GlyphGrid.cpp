/*
 * Lays the character codes out in a grid and paints each one's label, glyph and selection from a
 * GlyphGridContent, which it only reads. The geometry rests on zoom_ and columns_: ZoomChanged and
 * FitWidth renew them, and both painting and hit testing derive from them, so a click finds the
 * cell that was drawn. Clicks and Enter change no selection here; they go out as signals carrying
 * the code, and the receiver must act on them.
 */
#include "ui/qt/GlyphGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "text/Coverage.h"
#include "ui/qt/LevelSwatches.h"

namespace vorlith {

namespace {

constexpr int LabelHeight = 14;
// The side of the glyph's box before zooming. With the inset on both sides it fills the smallest
// cell exactly: 30 + 2 * 5 = 40.
constexpr int GlyphBox = 30;
constexpr int GlyphInset = 5;

}  // namespace

GlyphGrid::GlyphGrid(const TranslateFlow& flow, QWidget* parent)
    : GlyphGrid(std::make_unique<TranslateGridContent>(flow), parent) {}

// Binds flow_ to the object first and takes ownership afterwards. Moving the pointer does not move
// the object, so the reference stays valid. With the public content constructor owned_ stays
// empty, and the caller must keep the content alive.
GlyphGrid::GlyphGrid(std::unique_ptr<GlyphGridContent> owned, QWidget* parent) : GlyphGrid(*owned, parent) {
    owned_ = std::move(owned);
}

GlyphGrid::~GlyphGrid() = default;

GlyphGrid::GlyphGrid(const GlyphGridContent& content, QWidget* parent) : QWidget(parent), flow_(content) {
    setObjectName(QStringLiteral("Grid"));
    ZoomChanged();
    setFocusPolicy(Qt::StrongFocus);
}

// Only the glyph box grows with the zoom, not the label or the margins: zoom 1 gives 40 x 56, zoom
// 2 gives 70 x 86.
QSize GlyphGrid::CellSize() const {
    const int box = GlyphBox * zoom_;
    return {std::max(CellWidth, box + 2 * GlyphInset), CellHeight - GlyphBox + box};
}

// Rounded up, so that a last, partly filled row counts: 256 codes in 10 columns take 26 rows.
int GlyphGrid::Rows() const { return (CharCount + columns_ - 1) / columns_; }

void GlyphGrid::FitWidth(int width) {
    fitWidth_ = width;
    // One pixel is kept for the line that closes the last column: at zoom 1 a width of 401 holds
    // 10 columns, 400 only 9. At least one column is shown, however narrow the width.
    columns_ = std::clamp((width - 1) / CellSize().width(), 1, Columns);
    setFixedSize(WidthFor(columns_), Rows() * CellSize().height() + 1);
    update();
}

void GlyphGrid::ZoomChanged() {
    zoom_ = flow_.Zoom();
    // No width is known during construction, so 16 columns are taken. Later zooms refit the
    // remembered width: 641 pixels hold 16 columns at zoom 1 and 9 at zoom 2.
    FitWidth(fitWidth_ > 0 ? fitWidth_ : WidthFor(Columns));
}

QSize GlyphGrid::sizeHint() const { return {WidthFor(Columns), (CharCount / Columns) * CellSize().height() + 1}; }

// Must stay the inverse of CodeAt. With 16 columns at zoom 1, code 35 is column 3 of row 2, at
// (120, 112).
QRect GlyphGrid::CellRect(int code) const {
    const QSize cell = CellSize();
    return {(code % columns_) * cell.width(), (code / columns_) * cell.height(), cell.width(), cell.height()};
}

void GlyphGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    if (!flow_.HasFont()) {
        return;
    }
    const FontModel& font = flow_.Font();
    const LevelRamp& ramp = flow_.Ramp();
    QFont small = painter.font();
    small.setPixelSize(LabelHeight - 4);
    painter.setFont(small);
    for (int code = 0; code < CharCount; ++code) {
        const QRect cell = CellRect(code);
        if (!cell.intersects(event->rect())) {
            continue;
        }
        const bool selected = flow_.IsSelected(code);
        painter.fillRect(cell.adjusted(1, 1, 0, 0),
                         selected ? palette().color(QPalette::Highlight) : palette().color(QPalette::Base));
        painter.setPen(palette().color(QPalette::Mid));
        // drawRect draws its right and bottom lines one pixel beyond the rectangle, so
        // neighbouring cells share a line. This is why the grid's size has an extra pixel.
        painter.drawRect(cell);
        painter.setPen(selected ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
        QString label = QString::number(code);
        // A code with no character in the page, or with a control character, is labelled by its
        // number alone.
        if (const std::optional<char32_t> c = flow_.Page().CharOf(code); c && !IsControl(*c)) {
            label += QLatin1Char(' ') + QString::fromUcs4(&*c, 1);
        }
        painter.drawText(cell.adjusted(2, 1, -2, 0).topLeft() + QPoint(0, painter.fontMetrics().ascent()), label);

        const TSHeader& header = font.Headers[static_cast<std::size_t>(code)];
        const QRect glyph(cell.left() + GlyphInset, cell.top() + LabelHeight + GlyphInset, GlyphBox * zoom_,
                          GlyphBox * zoom_);
        painter.fillRect(glyph, ToQColor(ramp.LevelColors[0]));
        if (!HasGlyph(font, static_cast<std::uint8_t>(code))) {
            painter.setPen(QColor(0xC0, 0x40, 0x40));
            painter.drawLine(glyph.topLeft(), glyph.bottomRight());
            painter.drawLine(glyph.topRight(), glyph.bottomLeft());
            continue;
        }
        // Bottom-right in its box, as it stands in its sheet cell; a glyph too large for a
        // sheet shows its bottom-right 30 x 30.
        const int width = std::min<int>(header.Width, GlyphBox);
        const int height = std::min<int>(header.Height, GlyphBox);
        QImage pixels(width, height, QImage::Format_RGB32);
        for (int r = 0; r < height; ++r) {
            auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(r));
            for (int k = 0; k < width; ++k) {
                // Offsets skip the left and top of an oversized glyph: with a width of 40, k = 0
                // reads column 10. The level is capped so that it cannot index past the colours.
                const Level level = std::min<Level>(header.Glyph[header.Height - height + r][header.Width - width + k],
                                                    static_cast<Level>(LevelCount - 1));
                line[k] = ToQColor(ramp.LevelColors[level]).rgb();
            }
        }
        // Each pixel a square of the zoom, unsmoothed.
        const QRect shown(glyph.right() + 1 - width * zoom_, glyph.bottom() + 1 - height * zoom_, width * zoom_,
                          height * zoom_);
        painter.drawImage(shown, pixels);
    }
}

std::optional<int> GlyphGrid::CodeAt(QPoint at) const {
    const QSize cell = CellSize();
    const int column = at.x() / cell.width();
    const int code = (at.y() / cell.height()) * columns_ + column;
    // Division rounds towards zero, so x = -5 would pass for column 0 without the sign test. The
    // column test rejects the closing line: at zoom 1 with 16 columns, x = 640 would otherwise
    // give the first code of the next row.
    if (at.x() < 0 || at.y() < 0 || column >= columns_ || code >= CharCount) {
        return std::nullopt;
    }
    return code;
}

void GlyphGrid::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<int> code = CodeAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && code) {
        emit Clicked(*code);
        emit ClickedWith(*code, event->modifiers());
    }
}

// Qt sends the release of the first click before this event, so Clicked has already gone out when
// Activated does.
void GlyphGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const std::optional<int> code = CodeAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && code) {
        emit Activated(*code);
    }
}

void GlyphGrid::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && flow_.Current()) {
        emit Activated(*flow_.Current());
        return;
    }
    // Enter without a current glyph ends here too, and the base class lets the parent have it.
    QWidget::keyPressEvent(event);
}

}  // namespace vorlith
