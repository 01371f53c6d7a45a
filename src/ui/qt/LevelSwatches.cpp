#include "ui/qt/LevelSwatches.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

namespace vorlith {

void PaintLevels(QPainter& canvas, const LevelRamp& ramp, const QColor& textColor) {
    const QColor black(Qt::black);
    const QRect o = StripOutline;
    canvas.fillRect(QRect(o.left(), o.top(), o.width(), 1), black);
    canvas.fillRect(QRect(o.left(), o.bottom(), o.width(), 1), black);
    canvas.fillRect(QRect(o.left(), o.top(), 1, o.height()), black);
    canvas.fillRect(QRect(o.right(), o.top(), 1, o.height()), black);

    const QFontMetrics metrics(canvas.font());
    canvas.setPen(textColor);
    for (int n = FirstSwatchLevel; n <= LastSwatchLevel; ++n) {
        const QString digit = QString::number(n);
        const QRect cell(DigitLeft(n), DigitTop, metrics.horizontalAdvance(digit), metrics.height());
        canvas.fillRect(cell, ToQColor(DigitCellColor));
        canvas.drawText(DigitLeft(n), DigitTop + metrics.ascent(), digit);
        canvas.fillRect(SwatchRect(n), ToQColor(ramp.LevelColors[n]));
    }
}

}  // namespace vorlith
