#pragma once

#include <QFont>

class QWidget;

namespace vorlith {

// "MS Sans Serif" at 11 pixels, or the nearest sans serif this machine has.
QFont WindowFont();

// What every form of the program shares: the window font, the button-face background and a
// fixed client size.
void ApplyFormLook(QWidget& form, int clientWidth, int clientHeight);

}  // namespace vorlith
