#include "ui/qt/ErrorBox.h"

#include "ui/qt/ScreenCentre.h"

namespace vorlith {

TErrorBox::TErrorBox(const QString& message, const QString& detail, QWidget* parent)
    : QMessageBox(QMessageBox::Critical, QStringLiteral("Error"), message, QMessageBox::Ok, parent) {
    setObjectName(QStringLiteral("ErrorBox"));
    setInformativeText(detail);
    setWindowModality(Qt::ApplicationModal);
}

void TErrorBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    CentreOnScreen(*this);
}

}  // namespace vorlith
