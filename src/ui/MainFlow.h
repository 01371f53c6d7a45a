#pragma once

#include <functional>
#include <optional>
#include <string>

#include "edit/EditHistory.h"
#include "ui/Converter.h"
#include "ui/DialogHost.h"
#include "ui/MainView.h"
#include "ui/Notices.h"

namespace vorlith {

enum class MouseButton { Left, Right, Middle };

// The window's advice for a sheet with pixels of none of its colours: the window has no way to
// take the nearest, the command line has.
inline const std::string WindowSheetColoursAdvice =
    "Paint those pixels with the sheet's own colours and choose the sheet again, or convert it on "
    "the command line with vorlith-fontconv --nearest, which takes the nearest of them.";

// What each control of the main window does: the steps of its handlers, the rules by which
// the buttons are enabled, the captions. A window (Qt or Win32) is a view of it: it forwards
// its events here and shows what it is told. The flow owns the program's data.
class MainFlow : private Notices {
public:
    MainFlow(MainView& view, DialogHost& host);

    // Once, while the window is created: no files chosen, the ramp from black to pure green.
    void FormCreate();

    void OpenBClick();
    // A file taken from the desktop (the command line, a drop): as if the open dialog had
    // returned it.
    void OpenFile(const std::string& fileName);
    void SaveBClick();
    void GoBClick();
    // A mouse release over the window's client area, at 96-dpi client pixels.
    void FormMouseUp(MouseButton button, int x, int y);
    // The strip's keys: as a release of `button` over the strip.
    void StripKey(MouseButton button);
    void StatBarClick();
    // The main window is to close (close box, Alt+F4, the system menu): false to keep it open.
    bool FormCloseQuery();

    // The font was changed and the change is recorded as one step of the history: "Go!" reads
    // "Go!" again, the title is marked, Max. Height and the windows follow.
    void RecordEdit(EditStep step);
    // The font is being changed (a stroke not yet finished): the windows follow, nothing is
    // recorded yet.
    void FontEditing();
    // A change begun with FontEditing came to nothing: the windows show the font as it is.
    void EditingEnded();
    void UndoClick();
    void RedoClick();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    // Whether the font has changed since it was read or written.
    bool Changed() const { return !history_.AtSaved(); }
    const EditHistory& History() const { return history_; }

    FileDialogSetup OpenDialog;
    FileDialogSetup SaveDialog;
    ColorDialogSetup ColDialog;

    // Called whenever the font model was loaded anew or its metrics set, for the windows that
    // show it.
    std::function<void()> FontChanged;

    Converter& Engine() { return engine_; }
    const Converter& Engine() const { return engine_; }

private:
    void ShowError(const std::string& message, const std::string& detail) override;
    void ShowFontInfo(const std::array<std::string, 4>& panels) override;
    void ShowNote(const std::string& note) override;
    std::string AdviceFor(Remedy remedy) const override;

    void TakeInput(const std::string& fileName);
    void PickColour(MouseButton button);
    void ShowPathOn(PathLabel label, const std::string& fileName);
    // Why "Go!" may not write now, shown in the error box; false when it may.
    bool RefuseOutput();
    // The output dialog; true when a file was chosen.
    bool ChooseOutput();
    // Asks before changes that are not written are dropped; true when they may go (written or
    // dropped), false to go back.
    bool MayDropChanges();
    // The change that was recorded, undone or redone is shown.
    void ShowEdit();
    void NotifyFontChanged();

    MainView& view_;
    DialogHost& host_;
    Converter engine_;
    // A sheet that lost its metrics is written only after the user has set them.
    bool metricsToSet_ = false;
    EditHistory history_;
};

}  // namespace vorlith
