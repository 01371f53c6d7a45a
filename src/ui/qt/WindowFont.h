#pragma once

#include <QFont>

namespace vorlith {

// "MS Sans Serif" at 11 pixels, or the nearest sans serif this machine has.
QFont WindowFont();

}  // namespace vorlith
