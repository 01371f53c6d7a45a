#include "ui/qt/FormLook.h"

#include <QFontDatabase>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace vorlith {

namespace {

constexpr int WindowFontPixels = 11;

}  // namespace

QFont WindowFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    for (const QString& family : {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}) {
        if (QFontDatabase::hasFamily(family)) {
            font = QFont(family);
            break;
        }
    }
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(WindowFontPixels);
    return font;
}

void ApplyFormLook(QWidget& form, int clientWidth, int clientHeight) {
    form.setFont(WindowFont());
    QPalette face = form.palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    form.setPalette(face);
    form.setAutoFillBackground(true);
    form.setFixedSize(clientWidth, clientHeight);
}

}  // namespace vorlith
