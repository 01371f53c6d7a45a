// One of two running copies of the Win32 window, for the clipboard between them:
//   glyph_clipboard_peer copy FONT CODE DONE   copies the glyph in the editor, prints it, and
//                                              serves the clipboard until the file DONE exists
//   glyph_clipboard_peer paste FONT CODE       pastes into the glyph in the editor and prints it
// A glyph is printed as "W x H", then a line of its levels (0 to F) for each row, then whether
// the clipboard held the program's private format.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/PathText.h"
#include "text/CodePage.h"
#include "ui/GlyphClipboard.h"
#include "ui/win32/GlyphEditor.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/WideText.h"
#include "ui/win32/Win32DialogHost.h"

namespace {

void Print(const vorlith::TSHeader& header, HWND owner) {
    std::cout << header.Width << " x " << header.Height << '\n';
    for (int r = 0; r < header.Height; ++r) {
        for (int k = 0; k < header.Width; ++k) {
            std::cout << "0123456789ABCDEF"[header.Glyph[r][k] & 0xF];
        }
        std::cout << '\n';
    }
    bool held = false;
    if (OpenClipboard(owner) != FALSE) {
        held = IsClipboardFormatAvailable(
                   RegisterClipboardFormatW(vorlith::win32::Wide(vorlith::GlyphClipFormat).c_str())) != FALSE;
        CloseClipboard();
    }
    std::cout << (held ? "private format" : "no private format") << std::endl;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "copy" && argc == 5) || (mode == "paste" && argc == 4))) {
        std::cerr << "usage: glyph_clipboard_peer copy FONT CODE DONE | paste FONT CODE\n";
        return 2;
    }
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    vorlith::win32::Win32DialogHost host;
    vorlith::win32::MainWindow window(instance, host);
    host.SetOwner(window.Handle());
    window.Flow().OpenFile(argv[2]);
    const vorlith::CodePage page = *vorlith::LoadCodePage(*vorlith::FindCodePage("cp1252")).Page;
    vorlith::win32::GlyphEditor editor(instance, window.Handle(), window.Flow(),
                                       [&page]() -> const vorlith::CodePage& { return page; });
    editor.Edit(std::stoi(argv[3]));
    if (mode == "paste") {
        editor.Flow().Run(vorlith::EditCommand::Paste);
        Print(editor.Flow().Header(), editor.Handle());
        return 0;
    }
    editor.Flow().Run(vorlith::EditCommand::Copy);
    Print(editor.Flow().Header(), editor.Handle());
    // The clipboard is this process's to serve while it runs; a minute at most.
    const std::filesystem::path done = vorlith::PathFromUtf8(argv[4]);
    for (int waited = 0; waited < 1200 && !std::filesystem::exists(done); ++waited) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(50);
    }
    return 0;
}
