#pragma once

#include "ui/DialogHost.h"

namespace vorlith {

class TFProp;

// The Qt window's host: the shared dialogs, and the properties dialog shown modally.
class WindowHost : public DialogHost {
public:
    // Shows the properties dialog modally and returns its modal result.
    virtual int RunModal(TFProp& dialog) = 0;
};

}  // namespace vorlith
