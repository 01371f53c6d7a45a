#pragma once

class QWidget;

namespace vorlith {

// Places a top-level window in the middle of the primary screen.
void CentreOnScreen(QWidget& window);

}  // namespace vorlith
