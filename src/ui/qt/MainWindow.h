#pragma once

#include <QWidget>

#include "ui/Converter.h"
#include "ui/Notices.h"
#include "ui/qt/DialogHost.h"

class QLabel;
class QPainter;
class QPushButton;

namespace vorlith {

class TFProp;
class TStatusBar;

// The converter's window: input, output, "Go!", the swatch strip and the status bar.
// It owns the program's data and reaches the user's dialogs through `host`.
class TMainF : public QWidget, public Notices {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 332;
    static constexpr int ClientHeight = 143;

    explicit TMainF(DialogHost& host, QWidget* parent = nullptr);
    ~TMainF() override;

    QPushButton* OpenB;
    QPushButton* SaveB;
    QLabel* OpenLabel;
    QLabel* SaveLabel;
    QPushButton* GoB;
    TStatusBar* StatBar;
    FileDialogSetup OpenDialog;
    FileDialogSetup SaveDialog;
    ColorDialogSetup ColDialog;
    QLabel* Label2;
    QLabel* Label3;
    TFProp* FProp;

    void OpenBClick();
    void SaveBClick();
    void GoBClick();
    void FormCreate();
    void FormPaint(QPainter& canvas);
    void FormMouseUp(Qt::MouseButton button, int x, int y);
    void StatBarClick();

    Converter& Engine() { return engine_; }

    void ShowError(const std::string& message, const std::string& detail) override;
    void ShowFontInfo(const std::array<std::string, 4>& panels) override;
    void ShowNote(const std::string& note) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowPath(QLabel& label, const std::string& fileName);

    DialogHost& host_;
    Converter engine_;
    bool placed_ = false;
};

}  // namespace vorlith
