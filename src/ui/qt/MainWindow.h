#pragma once

#include <QWidget>

#include "ui/MainFlow.h"
#include "ui/MainView.h"
#include "ui/qt/WindowHost.h"

class QLabel;
class QPainter;
class QPushButton;

namespace vorlith {

class TFProp;
class TStatusBar;
class TTranslateF;

// The converter's window on Qt: input, output, "Go!", the swatch strip and the status bar,
// a view of the shared conversion flow. It reaches the user's dialogs through `host`.
class TMainF : public QWidget, public MainView {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 332;
    static constexpr int ClientHeight = 143;

    explicit TMainF(WindowHost& host, QWidget* parent = nullptr);
    ~TMainF() override;

    QPushButton* OpenB;
    QPushButton* SaveB;
    QLabel* OpenLabel;
    QLabel* SaveLabel;
    QPushButton* GoB;
    TStatusBar* StatBar;
    QLabel* Label2;
    QLabel* Label3;
    TFProp* FProp;

    void FormPaint(QPainter& canvas);
    // Shows the Translate window, made the first time.
    void ShowTranslate();
    TTranslateF* TranslateF() const { return translateF_; }

    MainFlow& Flow() { return flow_; }
    Converter& Engine() { return flow_.Engine(); }

    void SetButtonEnabled(MainButton button, bool enabled) override;
    void SetGoCaption(const std::string& caption) override;
    void ShowPath(PathLabel label, const std::string& caption, const std::string& hint) override;
    void ShowPanels(const std::array<std::string, 4>& panels) override;
    void RepaintStrip() override;
    bool RunFontProperties(FontProperties& values) override;
    void ShowChanged(bool changed) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* Button(MainButton button) const;

    WindowHost& host_;
    MainFlow flow_;
    TTranslateF* translateF_ = nullptr;
    bool placed_ = false;
};

}  // namespace vorlith
