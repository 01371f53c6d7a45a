/*
 * Picks the first of two families that is installed, else the system's general font, and sizes it
 * in pixels, so that its height does not follow the screen's dots per inch.
 */
#include "ui/qt/WindowFont.h"

#include <QFontDatabase>
#include <QStringList>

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

}  // namespace vorlith
