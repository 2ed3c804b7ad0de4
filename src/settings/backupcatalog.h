#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The backups in a folder, so that a user sees whether there is a usable one before the day
// it is needed: every ledger file there, newest first, with its size and whether it passes
// the integrity check.
struct BackupFile
{
    QString path;
    QString name;
    QDateTime modified;
    qint64 bytes = 0;
    bool sound = false;
};

namespace BackupCatalog {
QList<BackupFile> list(const QString &folder);
// The newest sound one, or none.
const BackupFile *lastGood(const QList<BackupFile> &files);
} // namespace BackupCatalog
