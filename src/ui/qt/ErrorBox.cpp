/*
 * Builds the message boxes on one base, which sets the plain text, the modality and the centring;
 * the error and note boxes add only their icon, caption and object name.
 */
#include "ui/qt/ErrorBox.h"

#include <QLabel>

#include "ui/qt/ScreenCentre.h"

namespace vorlith {

TPlainMessageBox::TPlainMessageBox(Icon icon, const QString& caption, const QString& message, const QString& detail,
                                   QWidget* parent)
    : QMessageBox(icon, caption, message, QMessageBox::Ok, parent) {
    setInformativeText(detail);
    setWindowModality(Qt::ApplicationModal);
    // The second line may hold a path; show it as it is, never as markup or a link.
    setTextFormat(Qt::PlainText);
    // setTextFormat covers the main message only. The second line is a separate label that Qt
    // creates in setInformativeText, so it is looked up after that call; with an empty detail
    // there is none and the loop does nothing.
    for (QLabel* label : findChildren<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        label->setTextFormat(Qt::PlainText);
        label->setOpenExternalLinks(false);
    }
}

// The base class settles the size of the box first; centring before that would use the wrong size.
void TPlainMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    CentreOnScreen(*this);
}

TErrorBox::TErrorBox(const QString& message, const QString& detail, QWidget* parent)
    : TPlainMessageBox(QMessageBox::Critical, QStringLiteral("Error"), message, detail, parent) {
    setObjectName(QStringLiteral("ErrorBox"));
}

TNoteBox::TNoteBox(const QString& message, const QString& detail, QWidget* parent)
    : TPlainMessageBox(QMessageBox::Information, QStringLiteral("Note"), message, detail, parent) {
    setObjectName(QStringLiteral("NoteBox"));
}

}  // namespace vorlith
