#include "ui/qt/LevelSwatches.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

namespace vorlith {

namespace {

void DrawFrame(QPainter& canvas, const QRect& r, const QColor& colour) {
    canvas.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
    canvas.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    canvas.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
    canvas.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
}

}  // namespace

bool IsDark(const QColor& background) { return background.lightness() < 128; }

QColor OutlineColour(const QColor& background, const QColor& textColor) {
    return IsDark(background) ? textColor : QColor(Qt::black);
}

void PaintLevels(QPainter& canvas, const LevelRamp& ramp, const QColor& background, const QColor& textColor) {
    const QColor outline = OutlineColour(background, textColor);
    DrawFrame(canvas, StripOutline, outline);

    const QFontMetrics metrics(canvas.font());
    // The silver cell is the same in every theme, and so is the ink that reads on it.
    canvas.setPen(QColor(Qt::black));
    for (int n = FirstSwatchLevel; n <= LastSwatchLevel; ++n) {
        const QString digit = QString::number(n);
        const QRect cell(DigitLeft(n), DigitTop, metrics.horizontalAdvance(digit), metrics.height());
        canvas.fillRect(cell, ToQColor(DigitCellColor));
        canvas.drawText(DigitLeft(n), DigitTop + metrics.ascent(), digit);
        canvas.fillRect(SwatchRect(n), ToQColor(ramp.LevelColors[n]));
        // On a dark background the dark levels would vanish: a frame just outside the swatch
        // shows where it is, its own pixels untouched.
        if (IsDark(background)) {
            DrawFrame(canvas, SwatchRect(n).adjusted(-1, -1, 1, 1), outline);
        }
    }
}

}  // namespace vorlith
