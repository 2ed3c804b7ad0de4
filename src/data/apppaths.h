#pragma once

#include <QString>

// The program folder and the files the system keeps in it. On Linux the program folder is
// the application's home folder (see resolve()).
class AppPaths
{
public:
    explicit AppPaths(QString homeFolder);

    // --home wins; else the executable's folder when it is writable and holds init1.ini
    // (a portable copy); else $XDG_DATA_HOME/moli-finance.
    static QString resolve(const QString &homeArgument, const QString &executableFolder);

    static QString databaseFileName() { return QStringLiteral("q7_V1.1.mdb"); }

    QString home() const { return m_home; }           // without trailing separator
    QString file(const QString &relative) const;      // home + "/" + relative
    QString databaseFolder() const { return file(QStringLiteral("database")); }
    QString databaseFile() const;
    QString iniFile() const { return file(QStringLiteral("init1.ini")); }
    QString defaultExportFolder() const { return file(QStringLiteral("exportdata")); }
    QString defaultBackupFolder() const { return file(QStringLiteral("database/back")); }
    QString reminderProgram() const { return file(QStringLiteral("timer")); }

private:
    QString m_home;
};
