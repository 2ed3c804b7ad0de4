/*
 * Looks for the manual beside the installed program, then at a source-tree path when the build
 * defines one, and makes the first existing file a browser address for its feedback section.
 */
#include "app/platform/manual.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString Manual::file()
{
    const QDir programs(QCoreApplication::applicationDirPath());
    QStringList places{programs.filePath(QStringLiteral("../share/moli-finance/manual/index.html"))};
#ifdef FINANCE_SOURCE_MANUAL
    places << QStringLiteral(FINANCE_SOURCE_MANUAL);
#endif
    for (const QString &place : std::as_const(places)) {
        if (QFileInfo(place).isFile())
            return QFileInfo(place).canonicalFilePath();
    }
    return {};
}

QString Manual::feedbackPage()
{
    const QString manual = file();
    if (manual.isEmpty())
        return {};
    QUrl page = QUrl::fromLocalFile(manual);
    page.setFragment(QStringLiteral("feedback"));
    return page.toString();
}
