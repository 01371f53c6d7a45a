#include "ui/qt/ScreenCentre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vorlith {

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QSize size = window.frameGeometry().size();
    window.move(screen->geometry().center() - QPoint(size.width() / 2, size.height() / 2));
}

}  // namespace vorlith
