/*
 * Keeps the delivered settings as a table of section, key and value, and writes only those the
 * settings file lacks, in a single setIniValues call. An absent entry is told from a present one
 * by GetIniValue returning IniFile::missingMarker(), so an entry present with any value, even an
 * empty one, counts as set. initialPassword reads the same [login] entry the table delivers and
 * falls back to the same constant, so the two agree even before the file is written.
 */
#include "data/defaultsettings.h"

#include "data/inifile.h"

#include <QList>
#include <QString>

namespace {
struct Entry
{
    const char *section;
    const char *key;
    QString value;
};

// Shared by the delivered [login] entry and by initialPassword's fallback; changing it changes
// both.
const char *const kFallbackInitialPassword = "907535";
} // namespace

bool DefaultSettings::writeDelivered(const IniFile &settings, const QString &programFolder)
{
    const QList<Entry> entries = {
        {"autoRun", "autoRun", QStringLiteral("0")},
        {"hideMinute", "hideMinute", QStringLiteral("1")},
        {"hideLock", "hideLock", QStringLiteral("1")},
        {"clockInTime", "clockInTime", QStringLiteral("1")},
        {"showPassword", "showPassword", QStringLiteral("1")},
        {"login", "isPwd", QStringLiteral("0")},
        {"login", "isFirstLogin", QStringLiteral("1")},
        {"login", "initialPassword", QString::fromLatin1(kFallbackInitialPassword)},
        {"HotKey", "showHotKey", QStringLiteral("F8")},
        {"HotKey", "HotKeyHint", QStringLiteral("1")},
        {"Color", "todayColor", QStringLiteral("clFuchsia")},
        {"viewModule", "viewModule", QStringLiteral("0")},
        {"DisplayCyc", "payout", QStringLiteral("1")},
        {"DisplayCyc", "income", QStringLiteral("1")},
        {"DisplayCyc", "payoutQuery", QStringLiteral("6")},
        {"DisplayCyc", "incomeQuery", QStringLiteral("6")},
        // Relative to the program folder, so that a moved or copied folder writes into itself.
        {"exportDate", "excelFileDir", QStringLiteral("exportdata")},
        {"fileName", "backUpFile", QStringLiteral("database/back")},
        {"bakCyc", "bakCyc", QStringLiteral("1")},
        {"hit", "hitCyc", QStringLiteral("6")},
        {"welcome", "isWelcome", QStringLiteral("1")},
        {"guide", "height", QStringLiteral("420")},
        {"guide", "width", QStringLiteral("560")},
        {"split", "splitStr", QStringLiteral("-->")},
        {"calendar", "ftv", QStringLiteral("0")},
        {"calendar", "lunar", QStringLiteral("0")},
        {"calendar", "gz", QStringLiteral("0")},
    };
    QList<IniFile::Entry> missing;
    for (const Entry &entry : entries) {
        const QString section = QString::fromLatin1(entry.section);
        const QString key = QString::fromLatin1(entry.key);
        // If the file cannot be read, GetIniValue gives the marker for every entry, so all of them
        // look missing; setIniValues then refuses to write over the unreadable file and the
        // function gives false.
        if (settings.GetIniValue(section, key) == IniFile::missingMarker())
            missing.append({section, key, entry.value});
    }
    // One write for all of them: a first start is not a string of synced rewrites.
    return missing.isEmpty() || settings.setIniValues(missing);
}

QString DefaultSettings::initialPassword(const IniFile &settings)
{
    const QString value = settings.GetIniValue(QStringLiteral("login"), QStringLiteral("initialPassword"));
    // A value that is present but empty comes back as empty text, not as the fallback.
    return value == IniFile::missingMarker() ? QString::fromLatin1(kFallbackInitialPassword) : value;
}
