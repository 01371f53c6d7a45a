/*
 * Splits a filter at its first bar and rebuilds it in Qt's form, adding the missing case variants:
 * "Fonts|*.Fnt" becomes "Fonts (*.Fnt *.fnt *.FNT)".
 */
#include "ui/qt/FileFilter.h"

#include <QStringList>

namespace vorlith {

QString QtNameFilter(const std::string& filter) {
    const QString text = QString::fromStdString(filter);
    const qsizetype bar = text.indexOf(u'|');
    const QString description = bar < 0 ? text : text.left(bar);
    // Without a bar the whole text is the description and the pattern is "*".
    const QStringList given =
        bar < 0 ? QStringList{QStringLiteral("*")} : text.mid(bar + 1).split(u';', Qt::SkipEmptyParts);

    // A copy, because the loop appends to it while walking the given patterns.
    QStringList patterns = given;
    for (const QString& pattern : given) {
        for (const QString& variant : {pattern.toLower(), pattern.toUpper()}) {
            if (!patterns.contains(variant)) {
                patterns.append(variant);
            }
        }
    }
    return description + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

}  // namespace vorlith
