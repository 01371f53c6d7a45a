/*
 * Chooses the fonts and the background shared by the fixed-size forms. The window font is the
 * first preferred family installed, at a fixed pixel size. The status bar starts from that font
 * and moves to narrower faces or smaller sizes only when its panel texts would not fit.
 */
#include "ui/qt/FormLook.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPalette>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <array>
#include <vector>

#include "ui/qt/StatusBar.h"

namespace vorlith {

namespace {

constexpr int WindowFontPixels = 11;

}  // namespace

// Each panel needs its label plus five of the widest digit: a 70 pixel label with 6 pixel digits
// needs 100. One panel that is too narrow rejects the font.
bool PanelTextsFit(const QFont& font) {
    const QFontMetrics metrics(font);
    int digit = 0;
    for (char c = '0'; c <= '9'; ++c) {
        digit = std::max(digit, metrics.horizontalAdvance(QChar(c)));
    }
    // Listed in panel order, as the index also selects the panel's width.
    const std::array<QString, TStatusBar::PanelCount> labels{
        QStringLiteral("Max. Height "), QStringLiteral("Horizontal Gap "), QStringLiteral("Vertical Gap "),
        QStringLiteral("Space Width ")};
    for (int i = 0; i < TStatusBar::PanelCount; ++i) {
        const int width = metrics.horizontalAdvance(labels[static_cast<std::size_t>(i)]) + 5 * digit;
        if (width > TStatusBar::TextWidth(i)) {
            return false;
        }
    }
    return true;
}

QFont StatusBarFont() {
    const QFont window = WindowFont();
    if (PanelTextsFit(window)) {
        return window;
    }
    std::vector<QFont> faces;
    for (const QString& family : {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")}) {
        if (QFontDatabase::hasFamily(family)) {
            faces.emplace_back(family);
        }
    }
    faces.push_back(window);
    // Size is the outer loop, so every face is tried at 11 pixels before any at 10: a narrow face
    // is preferred to smaller text.
    for (int pixels = WindowFontPixels; pixels >= 8; --pixels) {
        for (QFont face : faces) {
            face.setStyleHint(QFont::SansSerif);
            face.setPixelSize(pixels);
            if (PanelTextsFit(face)) {
                return face;
            }
        }
    }
    // Nothing fitted even at 8 pixels, so the first face is used at that size regardless. The list
    // is never empty, since the window font is always added.
    QFont smallest = faces.front();
    smallest.setPixelSize(8);
    return smallest;
}

QFont WindowFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    for (const QString& family : {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}) {
        if (QFontDatabase::hasFamily(family)) {
            font = QFont(family);
            break;
        }
    }
    font.setStyleHint(QFont::SansSerif);
    // Pixels, not points, so the text keeps its size against the fixed pixel layouts whatever the
    // screen's DPI.
    font.setPixelSize(WindowFontPixels);
    return font;
}

void ApplyFormLook(QWidget& form, int clientWidth, int clientHeight) {
    form.setFont(WindowFont());
    QPalette face = form.palette();
    // The form takes the colour of the button face as its background, and auto-fill makes it paint
    // that even as a child widget.
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    form.setPalette(face);
    form.setAutoFillBackground(true);
    form.setFixedSize(clientWidth, clientHeight);
}

}  // namespace vorlith
