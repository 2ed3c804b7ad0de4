#include "app/platform/autostart.h"

#include "data/privatefiles.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// Quotes a program path for an Exec line, so that spaces and quotes in it stay one argument.
QString quotedForExec(const QString &program)
{
    QString escaped = program;
    for (const char c : {'\\', '"', '`', '$'})
        escaped.replace(QLatin1Char(c), QStringLiteral("\\") + QLatin1Char(c));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}
} // namespace

QString Autostart::entryFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/autostart/moli-finance.desktop");
}

bool Autostart::setRegedit(const QString &keyPath, const QString &valueName, const QString &data)
{
    Q_UNUSED(keyPath)
    const QString file = entryFile();
    if (!PrivateFiles::makeFolder(QFileInfo(file).absolutePath()))
        return false;
    // The desktop reads the entry as the same user: nobody else needs to read it.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)
        || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
    text += QStringLiteral("Name=") + valueName + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + (data.isEmpty() ? QString() : quotedForExec(data)) + QLatin1Char('\n');
    text += QStringLiteral("Hidden=") + (data.isEmpty() ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char('\n');
    text += QStringLiteral("X-GNOME-Autostart-enabled=")
            + (data.isEmpty() ? QStringLiteral("false") : QStringLiteral("true")) + QLatin1Char('\n');
    out.write(text.toUtf8());
    return out.commit();
}
