#pragma once

#include <QString>
#include <QWidget>
#include <array>

namespace vorlith {

// A status bar of four centred text panels; a left click anywhere on it raises Clicked.
class TStatusBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int PanelCount = 4;
    static constexpr std::array<int, PanelCount> PanelWidths{80, 85, 85, 85};

    explicit TStatusBar(QWidget* parent = nullptr);

    // The width a panel's text has inside its frame.
    static int TextWidth(int index);

    void SetPanelText(int index, const QString& text);
    QString PanelText(int index) const;
    // The panel's place on the bar, in the bar's pixels.
    QRect PanelRect(int index) const;

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::array<QString, PanelCount> texts_;
    bool pressed_ = false;
};

}  // namespace vorlith
