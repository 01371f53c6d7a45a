#pragma once

#include "ui/DialogHost.h"
#include "ui/win32/Win32.h"

namespace vorlith::win32 {

class FontPropertiesDialog;

// The dialogs of the Win32 window, and the modal run of its own properties dialog, so that
// tests can answer in the user's place.
class WindowHost : public DialogHost {
public:
    // Runs the dialog modally and returns its modal result.
    virtual int RunModal(FontPropertiesDialog& dialog) = 0;
    // The window the dialogs and boxes belong to, which they come back to; the Translate window
    // takes them while it runs one.
    virtual HWND DialogOwner() const { return nullptr; }
    virtual void SetDialogOwner(HWND) {}
};

}  // namespace vorlith::win32
