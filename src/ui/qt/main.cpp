#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstddef>
#include <iostream>
#include <optional>
#include <span>

#include "ui/qt/MainWindow.h"
#include "ui/qt/ProgramInfo.h"
#include "ui/qt/QtDialogHost.h"

int main(int argc, char* argv[]) {
    // Answered before QApplication, which needs a display.
    if (const std::optional<int> status =
            vorlith::AnswerInfoOption(std::span<char* const>(argv, static_cast<std::size_t>(argc)), std::cout)) {
        return *status;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorlith-fontconv"));
    QGuiApplication::setDesktopFileName(QStringLiteral("vorlith-fontconv"));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("vorlith-fontconv"), QIcon(QStringLiteral(":/vorlith-fontconv.ico"))));

    vorlith::QtDialogHost host;
    // The desktop's own file dialogs where it has them; the tests keep Qt's.
    host.SetDesktopDialogs(true);
    vorlith::TMainF mainF(host);
    host.SetParent(&mainF);
    mainF.show();
    // A file named on the command line, as a desktop's "open with" passes it.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        mainF.Flow().OpenFile(QDir::toNativeSeparators(QFileInfo(arguments.at(1)).absoluteFilePath()).toStdString());
    }
    return QApplication::exec();
}
