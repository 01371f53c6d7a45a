#include "ui/qt/ErrorBox.h"

#include <QLabel>

#include "ui/qt/ScreenCentre.h"

namespace vorlith {

TErrorBox::TErrorBox(const QString& message, const QString& detail, QWidget* parent)
    : QMessageBox(QMessageBox::Critical, QStringLiteral("Error"), message, QMessageBox::Ok, parent) {
    setObjectName(QStringLiteral("ErrorBox"));
    setInformativeText(detail);
    setWindowModality(Qt::ApplicationModal);
    // The second line may hold a path; show it as it is, never as markup or a link.
    setTextFormat(Qt::PlainText);
    for (QLabel* label : findChildren<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        label->setTextFormat(Qt::PlainText);
        label->setOpenExternalLinks(false);
    }
}

void TErrorBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    CentreOnScreen(*this);
}

}  // namespace vorlith
