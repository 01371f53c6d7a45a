#include "ui/qt/GlyphGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "text/Coverage.h"
#include "ui/qt/LevelSwatches.h"

namespace vorlith {

namespace {

constexpr int LabelHeight = 14;
constexpr int Rows = CharCount / GlyphGrid::Columns;

}  // namespace

GlyphGrid::GlyphGrid(const TranslateFlow& flow, QWidget* parent) : QWidget(parent), flow_(flow) {
    setObjectName(QStringLiteral("Grid"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(sizeHint());
}

QSize GlyphGrid::sizeHint() const { return {Columns * CellWidth + 1, Rows * CellHeight + 1}; }

QRect GlyphGrid::CellRect(int code) {
    return {(code % Columns) * CellWidth, (code / Columns) * CellHeight, CellWidth, CellHeight};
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
        const bool selected = flow_.Selected() == code;
        painter.fillRect(cell.adjusted(1, 1, 0, 0),
                         selected ? palette().color(QPalette::Highlight) : palette().color(QPalette::Base));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(cell);
        painter.setPen(selected ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
        QString label = QString::number(code);
        if (const std::optional<char32_t> c = flow_.Page().CharOf(code); c && !IsControl(*c)) {
            label += QLatin1Char(' ') + QString::fromUcs4(&*c, 1);
        }
        painter.drawText(cell.adjusted(2, 1, -2, 0).topLeft() + QPoint(0, painter.fontMetrics().ascent()), label);

        const TSHeader& header = font.Headers[static_cast<std::size_t>(code)];
        const QRect glyph(cell.left() + 5, cell.top() + LabelHeight + 5, 30, 30);
        painter.fillRect(glyph, ToQColor(ramp.LevelColors[0]));
        if (!HasGlyph(font, static_cast<std::uint8_t>(code))) {
            painter.setPen(QColor(0xC0, 0x40, 0x40));
            painter.drawLine(glyph.topLeft(), glyph.bottomRight());
            painter.drawLine(glyph.topRight(), glyph.bottomLeft());
            continue;
        }
        // Bottom-right in its box, as it stands in its sheet cell; a glyph too large for a
        // sheet shows its bottom-right 30 x 30.
        const int width = std::min<int>(header.Width, glyph.width());
        const int height = std::min<int>(header.Height, glyph.height());
        QImage pixels(width, height, QImage::Format_RGB32);
        for (int r = 0; r < height; ++r) {
            auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(r));
            for (int k = 0; k < width; ++k) {
                const Level level = std::min<Level>(header.Glyph[header.Height - height + r][header.Width - width + k],
                                                    static_cast<Level>(LevelCount - 1));
                line[k] = ToQColor(ramp.LevelColors[level]).rgb();
            }
        }
        painter.drawImage(glyph.right() + 1 - width, glyph.bottom() + 1 - height, pixels);
    }
}

void GlyphGrid::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int column = at.x() / CellWidth;
    const int row = at.y() / CellHeight;
    if (event->button() == Qt::LeftButton && column >= 0 && column < Columns && row >= 0 && row < Rows) {
        emit Clicked(row * Columns + column);
    }
}

void GlyphGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int column = at.x() / CellWidth;
    const int row = at.y() / CellHeight;
    if (event->button() == Qt::LeftButton && column >= 0 && column < Columns && row >= 0 && row < Rows) {
        emit Activated(row * Columns + column);
    }
}

void GlyphGrid::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && flow_.Selected()) {
        emit Activated(*flow_.Selected());
        return;
    }
    QWidget::keyPressEvent(event);
}

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

void ImageView::SetImage(const RgbImage& image) {
    if (image.Width == 0 || image.Height == 0) {
        image_ = QImage();
    } else {
        // The preview's own rows, three bytes a pixel; copied so that the flow may redraw.
        image_ =
            QImage(image.Pixels.data(), image.Width, image.Height, qsizetype{3} * image.Width, QImage::Format_RGB888)
                .copy();
    }
    setMinimumSize(image_.size());
    updateGeometry();
    update();
}

QSize ImageView::sizeHint() const { return image_.isNull() ? QSize(16, 16) : image_.size(); }

void ImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (!image_.isNull()) {
        painter.drawImage(0, 0, image_);
    }
}

}  // namespace vorlith
