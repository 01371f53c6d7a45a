#include "ui/qt/QtDialogHost.h"

#include <QColorDialog>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>

#include "ui/MainView.h"
#include "ui/qt/ErrorBox.h"
#include "ui/qt/FileFilter.h"
#include "ui/qt/FontPropertiesDialog.h"
#include "ui/qt/LevelSwatches.h"

namespace vorlith {

void SetUpFileDialog(QFileDialog& dialog, const FileDialogSetup& setup, QFileDialog::AcceptMode mode) {
    // Qt's own dialog matches the patterns regardless of case and applies every setting below
    // the same way on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(QString::fromStdString(setup.Title));
    dialog.setNameFilter(QtNameFilter(setup.Filter));
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen) {
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        dialog.setDefaultSuffix(QString::fromStdString(setup.DefaultExt));
    }
    if (!setup.FileName.empty()) {
        dialog.selectFile(QString::fromStdString(setup.FileName));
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
    SetUpFileDialog(dialog, setup, QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return ChosenFile(dialog);
}

std::optional<std::string> QtDialogHost::RunSaveDialog(const FileDialogSetup& setup) {
    QFileDialog dialog(parent_);
    SetUpFileDialog(dialog, setup, QFileDialog::AcceptSave);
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
