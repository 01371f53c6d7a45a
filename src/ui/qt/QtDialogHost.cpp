#include "ui/qt/QtDialogHost.h"

#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "ui/MainView.h"
#include "ui/qt/ErrorBox.h"
#include "ui/qt/FileFilter.h"
#include "ui/qt/FontPropertiesDialog.h"
#include "ui/qt/LevelSwatches.h"

namespace vorlith {

void SetUpFileDialog(QFileDialog& dialog, const FileDialogSetup& setup, QFileDialog::AcceptMode mode, bool desktop) {
    // Qt's own dialog applies every setting below the same way on every desktop, which the tests
    // rely on; the desktop's is what its users know. The patterns come in both cases, so both
    // match regardless of case.
    dialog.setOption(QFileDialog::DontUseNativeDialog, !desktop);
    // The description names the patterns already: each is shown once.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setWindowTitle(QString::fromStdString(setup.Title));
    dialog.setNameFilters({QtNameFilter(setup.Filter), AllFilesFilter});
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen) {
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        dialog.setDefaultSuffix(QString::fromStdString(setup.DefaultExt));
    }
    // Always a folder of the program's choosing: left alone, Qt opens the folder where any of
    // its dialogs was last left, even in an earlier run.
    const QFileInfo offered(QString::fromStdString(setup.FileName));
    if (!setup.FileName.empty() && offered.fileName() != offered.filePath()) {
        dialog.setDirectory(offered.absolutePath());
    } else if (!setup.InitialDir.empty()) {
        dialog.setDirectory(QString::fromStdString(setup.InitialDir));
    } else {
        dialog.setDirectory(QDir::currentPath());
    }
    if (!setup.FileName.empty()) {
        dialog.selectFile(offered.fileName());
    }
    // No larger than the screen leaves it, so that its buttons stay in reach at any scale.
    if (const QScreen* screen = dialog.screen()) {
        const QSize room = screen->availableGeometry().size();
        dialog.resize(dialog.sizeHint().boundedTo(room));
        dialog.setMinimumSize(dialog.minimumSizeHint().boundedTo(room));
    }
}

std::optional<std::string> ChosenFile(const QFileDialog& dialog) {
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) {
        return std::nullopt;
    }
    return QDir::toNativeSeparators(files.first()).toStdString();
}

std::optional<std::string> QtDialogHost::RunOpenDialog(const FileDialogSetup& setup) {
    QFileDialog dialog(parent_);
    SetUpFileDialog(dialog, setup, QFileDialog::AcceptOpen, desktop_);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return ChosenFile(dialog);
}

std::optional<std::string> QtDialogHost::RunSaveDialog(const FileDialogSetup& setup) {
    QFileDialog dialog(parent_);
    SetUpFileDialog(dialog, setup, QFileDialog::AcceptSave, desktop_);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return ChosenFile(dialog);
}

std::optional<TColor> QtDialogHost::RunColorDialog(TColor initial) {
    QColorDialog dialog(ToQColor(initial), parent_);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return ToTColor(dialog.selectedColor());
}

QWidget* QtDialogHost::DialogOwner() const { return parent_; }

void QtDialogHost::SetDialogOwner(QWidget* owner) { parent_ = owner; }

void QtDialogHost::ShowErrorBox(const std::string& message, const std::string& detail) {
    TErrorBox box(QString::fromStdString(message), QString::fromStdString(detail), parent_);
    box.exec();
}

void QtDialogHost::ShowNoteBox(const std::string& message, const std::string& detail) {
    TNoteBox box(QString::fromStdString(message), QString::fromStdString(detail), parent_);
    box.exec();
}

ChangesAnswer QtDialogHost::AskAboutChanges(const std::string& message, const std::string& detail) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Vorlith font converter"), QString::fromStdString(message),
                    QMessageBox::NoButton, parent_);
    box.setInformativeText(QString::fromStdString(detail));
    QPushButton* write = box.addButton(QString::fromStdString(WriteAnswer), QMessageBox::AcceptRole);
    QPushButton* drop = box.addButton(QString::fromStdString(DropAnswer), QMessageBox::DestructiveRole);
    QPushButton* back = box.addButton(QString::fromStdString(BackAnswer), QMessageBox::RejectRole);
    box.setDefaultButton(write);
    box.setEscapeButton(back);
    box.exec();
    if (box.clickedButton() == write) {
        return ChangesAnswer::Write;
    }
    return box.clickedButton() == drop ? ChangesAnswer::Drop : ChangesAnswer::Back;
}

int QtDialogHost::RunModal(TFProp& dialog) { return dialog.exec(); }

}  // namespace vorlith
