#pragma once

#include <QColor>
#include <QRect>

#include "sheet/LevelRamp.h"
#include "ui/SwatchGeometry.h"

class QPainter;

namespace vorlith {

inline constexpr QRect StripOutline{QPoint(StripOutlineBox.Left, StripOutlineBox.Top),
                                    QPoint(StripOutlineBox.Right, StripOutlineBox.Bottom)};
inline constexpr TColor DigitCellColor = 0xC0C0C0;

constexpr QRect SwatchRect(int level) { return QRect(SwatchLeft(level), SwatchTop, SwatchSide, SwatchSide); }

inline QColor ToQColor(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }
inline TColor ToTColor(const QColor& color) {
    return MakeColor(static_cast<unsigned>(color.red()), static_cast<unsigned>(color.green()),
                     static_cast<unsigned>(color.blue()));
}

// Whether a window background counts as dark, as a dark desktop theme gives it.
bool IsDark(const QColor& background);
// The outline stands out from the window's background: black, or on a dark background the
// theme's text colour.
QColor OutlineColour(const QColor& background, const QColor& textColor);

// Draws the outline and, for levels 1 to 9, the digit in black on its silver cell and the
// swatch, in the painter's font; the inside of the outline is left as it is.
void PaintLevels(QPainter& canvas, const LevelRamp& ramp, const QColor& background, const QColor& textColor);

}  // namespace vorlith
