#pragma once

#include <QFont>

class QWidget;

namespace vorlith {

// "MS Sans Serif" at 11 pixels, or the nearest sans serif this machine has.
QFont WindowFont();

// Whether every status-bar panel text, with a number of up to five digits, fits its panel
// in `font`.
bool PanelTextsFit(const QFont& font);

// The status bar's font: the window's where every panel text up to five digits fits its
// panel, else the largest that fits, a narrow face first.
QFont StatusBarFont();

// What every form of the program shares: the window font, the button-face background and a
// fixed client size.
void ApplyFormLook(QWidget& form, int clientWidth, int clientHeight);

}  // namespace vorlith
