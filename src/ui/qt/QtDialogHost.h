#pragma once

#include <QFileDialog>

#include "ui/qt/WindowHost.h"

class QWidget;

namespace vorlith {

// The dialogs of the desktop: Qt's own file dialogs, colour dialog and message box.
class QtDialogHost : public WindowHost {
public:
    explicit QtDialogHost(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    // The desktop's own file dialogs where the desktop offers them, instead of Qt's.
    void SetDesktopDialogs(bool desktop) { desktop_ = desktop; }

    std::optional<std::string> RunOpenDialog(const FileDialogSetup& setup) override;
    std::optional<std::string> RunSaveDialog(const FileDialogSetup& setup) override;
    std::optional<TColor> RunColorDialog(TColor initial) override;
    void ShowErrorBox(const std::string& message, const std::string& detail) override;
    void ShowNoteBox(const std::string& message, const std::string& detail) override;
    ChangesAnswer AskAboutChanges(const std::string& message, const std::string& detail) override;
    int RunModal(TFProp& dialog) override;
    QWidget* DialogOwner() const override;
    void SetDialogOwner(QWidget* owner) override;

private:
    QWidget* parent_;
    bool desktop_ = false;
};

// The filter that every file dialog offers besides its own.
inline const QString AllFilesFilter = QStringLiteral("All files (*)");

// Sets up a file dialog as the window's settings say: title, filter, the name last chosen,
// an existing file for opening, DefaultExt and the question before replacing for saving.
void SetUpFileDialog(QFileDialog& dialog, const FileDialogSetup& setup, QFileDialog::AcceptMode mode,
                     bool desktop = false);

// The path a confirmed file dialog gives, with the platform's separators, as UTF-8.
std::optional<std::string> ChosenFile(const QFileDialog& dialog);

}  // namespace vorlith
