// One of two running copies of the window on one display, for the clipboard between them:
//   glyph_clipboard_peer copy FONT CODE    copies the glyph in the editor, prints it, and
//                                          serves the clipboard until its standard input ends
//   glyph_clipboard_peer paste FONT CODE   pastes into the glyph in the editor and prints it
// A glyph is printed as "W x H", then a line of its levels (0 to F) for each row, then whether
// the clipboard held the program's private format.

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSocketNotifier>

#include <cstdio>
#include <iostream>
#include <string>

#include "text/CodePage.h"
#include "ui/GlyphClipboard.h"
#include "ui/qt/GlyphEditor.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/QtDialogHost.h"

namespace {

void Print(const vorlith::TSHeader& header) {
    std::cout << header.Width << " x " << header.Height << '\n';
    for (int r = 0; r < header.Height; ++r) {
        for (int k = 0; k < header.Width; ++k) {
            std::cout << "0123456789ABCDEF"[header.Glyph[r][k] & 0xF];
        }
        std::cout << '\n';
    }
}

bool PrivateFormatOnClipboard() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data != nullptr && data->hasFormat(QString::fromStdString(vorlith::GlyphClipFormat));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4 || (std::string(argv[1]) != "copy" && std::string(argv[1]) != "paste")) {
        std::cerr << "usage: glyph_clipboard_peer copy|paste FONT CODE\n";
        return 2;
    }
    QApplication application(argc, argv);
    const bool copy = std::string(argv[1]) == "copy";
    const int code = std::stoi(argv[3]);
    vorlith::QtDialogHost host;
    vorlith::TMainF window(host);
    host.SetParent(&window);
    window.Flow().OpenFile(argv[2]);
    const vorlith::CodePage page = *vorlith::LoadCodePage(*vorlith::FindCodePage("cp1252")).Page;
    vorlith::TGlyphEditF editor(window.Flow(), [&page]() -> const vorlith::CodePage& { return page; });
    editor.Edit(code);
    if (!copy) {
        editor.Flow().Run(vorlith::EditCommand::Paste);
        Print(editor.Flow().Header());
        std::cout << (PrivateFormatOnClipboard() ? "private format" : "no private format") << std::endl;
        return 0;
    }
    editor.Flow().Run(vorlith::EditCommand::Copy);
    Print(editor.Flow().Header());
    std::cout << (PrivateFormatOnClipboard() ? "private format" : "no private format") << std::endl;
    // The clipboard is this process's to serve while it runs.
    QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&application] {
        if (std::getchar() == EOF) {
            application.quit();
        }
    });
    return QApplication::exec();
}
