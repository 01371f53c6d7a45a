#pragma once

#include <QMessageBox>

namespace vorlith {

// A modal box centred on the screen with a message, an optional second line and a single
// "OK"; both lines shown as plain text, never as markup or links.
class TPlainMessageBox : public QMessageBox {
    Q_OBJECT

public:
    TPlainMessageBox(Icon icon, const QString& caption, const QString& message, const QString& detail,
                     QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

// The error box: caption "Error" and the error icon.
class TErrorBox : public TPlainMessageBox {
    Q_OBJECT

public:
    TErrorBox(const QString& message, const QString& detail, QWidget* parent = nullptr);
};

// What was done with an input that was accepted but is not quite what was written: caption
// "Note" and the information icon.
class TNoteBox : public TPlainMessageBox {
    Q_OBJECT

public:
    TNoteBox(const QString& message, const QString& detail, QWidget* parent = nullptr);
};

}  // namespace vorlith
