#pragma once

#include <array>

#include "ui/win32/Win32.h"
#include "ui/win32/WindowHost.h"

namespace vorlith::win32 {

// The system's own dialogs: the common open, save and colour dialogs and message boxes.
class Win32DialogHost final : public WindowHost {
public:
    // The window that owns the file and colour dialogs.
    void SetOwner(HWND owner) { owner_ = owner; }
    HWND DialogOwner() const override { return owner_; }
    void SetDialogOwner(HWND owner) override { owner_ = owner; }

    std::optional<std::string> RunOpenDialog(const FileDialogSetup& setup) override;
    std::optional<std::string> RunSaveDialog(const FileDialogSetup& setup) override;
    std::optional<TColor> RunColorDialog(TColor initial) override;
    void ShowErrorBox(const std::string& message, const std::string& detail) override;
    void ShowNoteBox(const std::string& message, const std::string& detail) override;
    ChangesAnswer AskAboutChanges(const std::string& message, const std::string& detail) override;
    int RunModal(FontPropertiesDialog& dialog) override;

private:
    std::optional<std::string> RunFileDialog(const FileDialogSetup& setup, bool save);

    HWND owner_ = nullptr;
    // The colour dialog's own custom colours, kept for the run.
    std::array<COLORREF, 16> customColors_{};
};

}  // namespace vorlith::win32
