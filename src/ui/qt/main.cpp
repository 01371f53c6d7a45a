#include <QApplication>

#include "ui/qt/MainWindow.h"
#include "ui/qt/QtDialogHost.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorlith-fontconv"));
    QGuiApplication::setDesktopFileName(QStringLiteral("vorlith-fontconv"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vorlith-fontconv")));

    vorlith::QtDialogHost host;
    vorlith::TMainF mainF(host);
    host.SetParent(&mainF);
    mainF.show();
    return QApplication::exec();
}
