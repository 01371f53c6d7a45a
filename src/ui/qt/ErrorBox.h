#pragma once

#include <QMessageBox>

namespace vorlith {

// The error box: caption "Error", the error icon, the message with an optional second line,
// a single "OK"; modal and centred on the screen.
class TErrorBox : public QMessageBox {
    Q_OBJECT

public:
    TErrorBox(const QString& message, const QString& detail, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace vorlith
