#include "ui/win32/Win32DialogHost.h"

#include <vector>

#include "ui/win32/FileFilter.h"
#include "ui/win32/FontPropertiesDialog.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/WideText.h"

namespace vorlith::win32 {

namespace {

// Room for the longest path Windows takes.
constexpr std::size_t FileNameRoom = 32768;

// A message box of the window that keeps the program waiting until it is closed, and gives the
// window its focus back.
void ShowMessageBox(HWND owner, const std::string& message, const std::string& detail, const wchar_t* caption,
                    UINT icon) {
    const std::wstring text = Wide(detail.empty() ? message : message + "\n" + detail);
    MessageBoxW(owner, text.c_str(), caption, MB_OK | icon | (owner != nullptr ? MB_APPLMODAL : MB_TASKMODAL));
}

// What every file dialog offers after its own filter.
constexpr const wchar_t* AllFiles = L"All files (*.*)";

}  // namespace

std::optional<std::string> Win32DialogHost::RunFileDialog(const FileDialogSetup& setup, bool save) {
    const std::wstring filter = DialogFilter(setup.Filter + "|" + Utf8(AllFiles) + "|*.*");
    const std::wstring initialDir = Wide(setup.InitialDir);
    const std::wstring title = Wide(setup.Title);
    const std::wstring defaultExt = Wide(setup.DefaultExt);
    std::vector<wchar_t> fileName(FileNameRoom, L'\0');
    // The name last chosen is offered again.
    const std::wstring offered = Wide(setup.FileName);
    if (offered.size() < fileName.size()) std::copy(offered.begin(), offered.end(), fileName.begin());

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner_;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = fileName.data();
    dialog.nMaxFile = static_cast<DWORD>(fileName.size());
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
    dialog.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
    // The program's current folder stays where it started: a dialog left elsewhere moves no other.
    dialog.Flags = OFN_NOCHANGEDIR | (save ? OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT
                                           : OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (!chosen) return std::nullopt;
    return Utf8(std::wstring(fileName.data()));
}

std::optional<std::string> Win32DialogHost::RunOpenDialog(const FileDialogSetup& setup) {
    return RunFileDialog(setup, false);
}

std::optional<std::string> Win32DialogHost::RunSaveDialog(const FileDialogSetup& setup) {
    return RunFileDialog(setup, true);
}

std::optional<TColor> Win32DialogHost::RunColorDialog(TColor initial) {
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner_;
    // TColor and COLORREF share their layout, red in the low byte.
    dialog.rgbResult = initial & 0xFFFFFFu;
    dialog.lpCustColors = customColors_.data();
    dialog.Flags = CC_ANYCOLOR | CC_FULLOPEN | CC_RGBINIT;
    if (!ChooseColorW(&dialog)) return std::nullopt;
    return static_cast<TColor>(dialog.rgbResult & 0xFFFFFFu);
}

void Win32DialogHost::ShowErrorBox(const std::string& message, const std::string& detail) {
    ShowMessageBox(owner_, message, detail, L"Error", MB_ICONERROR);
}

void Win32DialogHost::ShowNoteBox(const std::string& message, const std::string& detail) {
    ShowMessageBox(owner_, message, detail, L"Note", MB_ICONINFORMATION);
}

// The system's three buttons, named in the text: Yes writes, No drops, Cancel goes back.
ChangesAnswer Win32DialogHost::AskAboutChanges(const std::string& message, const std::string& detail) {
    const std::wstring text = Wide(message + "\n" + detail + "\n\nYes: write them. No: drop them. Cancel: go back.");
    switch (MessageBoxW(owner_, text.c_str(), MainWindow::Caption,
                        MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON1 | MB_SETFOREGROUND)) {
        case IDYES:
            return ChangesAnswer::Write;
        case IDNO:
            return ChangesAnswer::Drop;
        default:
            return ChangesAnswer::Back;
    }
}

int Win32DialogHost::RunModal(FontPropertiesDialog& dialog) { return dialog.ShowModal(); }

}  // namespace vorlith::win32
