#pragma once

#include <QColor>
#include <QRect>

#include "sheet/LevelRamp.h"

class QPainter;

namespace vorlith {

// The swatch strip in the main window's client pixels; every range includes both ends.
inline constexpr QRect StripOutline{QPoint(10, 71), QPoint(245, 121)};
inline constexpr int DigitTop = 80;
inline constexpr int SwatchTop = 100;
inline constexpr int SwatchSide = 12;
inline constexpr int FirstSwatchLevel = 1;
inline constexpr int LastSwatchLevel = 9;
inline constexpr TColor DigitCellColor = 0xC0C0C0;

constexpr int DigitLeft(int level) { return 25 * level - 2; }
constexpr QRect SwatchRect(int level) { return QRect(25 * level - 5, SwatchTop, SwatchSide, SwatchSide); }

// Where a release picks an end colour: the inside of the outline with its right column and
// bottom row, but not its left column or top row.
constexpr bool InPickArea(int x, int y) { return x > 10 && x < 246 && y > 71 && y < 122; }

inline QColor ToQColor(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }
inline TColor ToTColor(const QColor& color) {
    return MakeColor(static_cast<unsigned>(color.red()), static_cast<unsigned>(color.green()),
                     static_cast<unsigned>(color.blue()));
}

// Draws the outline and, for levels 1 to 9, the digit on its silver cell and the swatch,
// in the painter's font; the inside of the outline is left as it is.
void PaintLevels(QPainter& canvas, const LevelRamp& ramp, const QColor& textColor);

}  // namespace vorlith
