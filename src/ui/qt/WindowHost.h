#pragma once

#include "ui/DialogHost.h"

class QWidget;

namespace vorlith {

class TFProp;

// The Qt window's host: the shared dialogs, and the properties dialog shown modally.
class WindowHost : public DialogHost {
public:
    // Shows the properties dialog modally and returns its modal result.
    virtual int RunModal(TFProp& dialog) = 0;
    // The window the dialogs and boxes belong to, which they come back to; the Translate window
    // takes them while it runs one.
    virtual QWidget* DialogOwner() const { return nullptr; }
    virtual void SetDialogOwner(QWidget*) {}
};

}  // namespace vorlith
