#pragma once

#include "ui/DialogHost.h"

namespace vorlith::win32 {

class FontPropertiesDialog;

// The dialogs of the Win32 window, and the modal run of its own properties dialog, so that
// tests can answer in the user's place.
class WindowHost : public DialogHost {
public:
    // Runs the dialog modally and returns its modal result.
    virtual int RunModal(FontPropertiesDialog& dialog) = 0;
};

}  // namespace vorlith::win32
