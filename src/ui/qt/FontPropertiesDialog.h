#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vorlith {

class TSpinEdit;

// The font properties dialog: space width and the two gaps. "OK" closes it with the modal
// result 1, "Cancel" with 2, any other way with 0.
class TFProp : public QDialog {
    Q_OBJECT

public:
    static constexpr int OkResult = 1;
    static constexpr int CancelResult = 2;

    explicit TFProp(QWidget* parent = nullptr);

    QPushButton* Button1;
    QPushButton* Button2;
    TSpinEdit* SpinEdit3;
    TSpinEdit* SpinEdit4;
    TSpinEdit* SpinEdit5;
    QLabel* StaticText2;
    QLabel* StaticText3;
    QLabel* StaticText4;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CloseWith(QPushButton* button, int result);
};

}  // namespace vorlith
