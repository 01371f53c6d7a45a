/*
 * Paints a row of framed text panels and turns a left press and release on the bar into Clicked.
 * PanelRect places the panels for painting and for repainting alike, so a new text redraws just
 * its own panel. pressed_ carries the press over to the release.
 */
#include "ui/qt/StatusBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "ui/qt/FormLook.h"

namespace vorlith {

namespace {

// Room left between two panels, as the platform's own status bars draw them.
constexpr int PanelGap = 2;

// The shaded frame of a panel.
constexpr int FrameWidth = 1;

}  // namespace

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) { setFont(StatusBarFont()); }

int TStatusBar::TextWidth(int index) {
    // Panel 0 leaves 80 - 2 - 2 * 1 = 76 pixels. The index must be below PanelCount.
    return PanelWidths[static_cast<std::size_t>(index)] - PanelGap - 2 * FrameWidth;
}

void TStatusBar::SetPanelText(int index, const QString& text) {
    if (index < 0 || index >= PanelCount || texts_[index] == text) {
        return;
    }
    texts_[index] = text;
    update(PanelRect(index));
}

QString TStatusBar::PanelText(int index) const { return index >= 0 && index < PanelCount ? texts_[index] : QString(); }

QRect TStatusBar::PanelRect(int index) const {
    // The gap lies at a panel's right end: panel 2 starts at 80 + 85 = 165 and is 83 wide.
    int left = 0;
    for (int i = 0; i < index; ++i) {
        left += PanelWidths[i];
    }
    return QRect(left, 0, PanelWidths[index] - PanelGap, height());
}

void TStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < PanelCount; ++i) {
        const QRect panel = PanelRect(i);
        qDrawShadePanel(&painter, panel, palette(), true, FrameWidth);
        painter.drawText(panel.adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth), Qt::AlignCenter, texts_[i]);
    }
}

void TStatusBar::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TStatusBar::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the signal, so a slot that runs an event loop of its own finds no press left
    // over.
    pressed_ = false;
    event->accept();
    if (click) {
        emit Clicked();
    }
}

}  // namespace vorlith
