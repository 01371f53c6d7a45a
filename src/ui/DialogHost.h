#pragma once

#include <optional>
#include <string>

#include "sheet/LevelRamp.h"

namespace vorlith {

// What a file dialog is set up with. Filter is in the form "description|*.A;*.B";
// FileName is the name offered when it runs, with its folder where it has one; InitialDir is
// the folder it opens in when FileName names none. A dialog also offers "All files".
struct FileDialogSetup {
    std::string Filter;
    std::string Title;
    std::string DefaultExt;
    std::string FileName;
    std::string InitialDir;
};

// The colour dialog keeps the colour last accepted in it; the program never sets it.
struct ColorDialogSetup {
    TColor Color = 0x000000;
};

// What the user answers when changes that are not written would be dropped.
enum class ChangesAnswer { Write, Drop, Back };

// The modal conversations of a window with the user that need no window of its own: the
// file dialogs, the colour dialog and the two message boxes. The flow owns the dialogs'
// settings; a host only runs them, so tests can answer in the user's place.
class DialogHost {
public:
    virtual ~DialogHost() = default;

    // The chosen full path, or nothing when cancelled. The open dialog accepts only an
    // existing file; the save dialog adds DefaultExt and asks before replacing a file.
    virtual std::optional<std::string> RunOpenDialog(const FileDialogSetup& setup) = 0;
    virtual std::optional<std::string> RunSaveDialog(const FileDialogSetup& setup) = 0;

    // The accepted colour, or nothing when cancelled.
    virtual std::optional<TColor> RunColorDialog(TColor initial) = 0;

    // The modal error box; returns once the user has closed it. `detail` may be empty.
    virtual void ShowErrorBox(const std::string& message, const std::string& detail) = 0;
    // The modal note box, for an input accepted with a remark; returns once it is closed.
    virtual void ShowNoteBox(const std::string& message, const std::string& detail) = 0;
    // The modal question before changes that are not written are dropped: write them, drop
    // them, or go back. A host that cannot ask keeps them.
    virtual ChangesAnswer AskAboutChanges(const std::string& message, const std::string& detail) {
        (void)message;
        (void)detail;
        return ChangesAnswer::Back;
    }
};

}  // namespace vorlith
