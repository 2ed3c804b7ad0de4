#include "app/platform/autostart.h"

#include "data/privatefiles.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// One argument of an Exec line. The quoting comes first; the value is then escaped as any
// string of a desktop entry, which a reader undoes before it splits the arguments: a literal
// backslash ends up as four, a newline as "\n". '%' would start a field code.
QString quotedForExec(const QString &argument)
{
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    QString value;
    for (const QChar c : std::as_const(quoted)) {
        switch (c.unicode()) {
        case '\\': value += QStringLiteral("\\\\"); break;
        case '\n': value += QStringLiteral("\\n"); break;
        case '\t': value += QStringLiteral("\\t"); break;
        case '\r': value += QStringLiteral("\\r"); break;
        default: value += c;
        }
    }
    return value;
}
} // namespace

QString Autostart::execLine(const QString &program, const QStringList &arguments)
{
    QStringList parts{quotedForExec(program)};
    for (const QString &argument : arguments)
        parts << quotedForExec(argument);
    return parts.join(QLatin1Char(' '));
}

QString Autostart::entryFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/autostart/moli-finance.desktop");
}

bool Autostart::setRegedit(const QString &keyPath, const QString &valueName, const QString &data,
                           const QStringList &arguments)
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
    text += QStringLiteral("Exec=") + (data.isEmpty() ? QString() : execLine(data, arguments)) + QLatin1Char('\n');
    text += QStringLiteral("Hidden=") + (data.isEmpty() ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char('\n');
    text += QStringLiteral("X-GNOME-Autostart-enabled=")
            + (data.isEmpty() ? QStringLiteral("false") : QStringLiteral("true")) + QLatin1Char('\n');
    out.write(text.toUtf8());
    return out.commit();
}
