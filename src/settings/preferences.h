#pragma once

#include "data/result.h"

#include <QString>

class AppContext;
class AppPaths;
class IniFile;

// What the settings dialog shows and saves, read from and written to the settings file.
struct Preferences
{
    bool autoRun = false;
    bool loginWithoutPassword = false; // [login] isPwd "1"
    bool hideLock = true;
    bool askPasswordOnShow = true; // [showPassword]
    QString hideKey = QStringLiteral("F8"); // in canonical form when it names a key
    int hideMinutes = 1; // 0 never
    bool bookingReminder = true; // [clockInTime]
    bool overviewAtLogin = true; // [overview] showAtLogin; on unless turned off
    int incomeListMonths = 1;
    int incomeQueryMonths = 6;
    int payoutListMonths = 1;
    int payoutQueryMonths = 6;
    bool textView = false; // [viewModule] "1"
    QString todayColor = QStringLiteral("clFuchsia");
    QString exportFolder;
    QString backupFolder;
    int backupMonths = 1; // [bakCyc]

    // The stored values, numbers clamped to what the dialog's fields hold.
    static Preferences load(const IniFile &settings, const AppPaths &paths);
    // The values "还原默认值" writes.
    static Preferences defaults(const AppPaths &paths);
    // Every value in one write of the file; false when it could not be written.
    bool save(const IniFile &settings, const AppPaths &paths) const;
};

namespace BackupTaskSettings {
// Makes the automatic backup due `months` months after today, for the logged-in account. No
// task is made when the ledger has none.
Result<> rewrite(AppContext &context, int months);
} // namespace BackupTaskSettings
