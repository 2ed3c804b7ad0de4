/*
 * Lists a folder's *.mdb files sorted by modification time, newest first. Each file is marked
 * sound only when LedgerFile opens it and LedgerBackup's check also passes.
 */
#include "settings/backupcatalog.h"

#include "data/ledgerbackup.h"
#include "data/ledgerfile.h"

#include <QDir>

QList<BackupFile> BackupCatalog::list(const QString &folder)
{
    QList<BackupFile> files;
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Time);
    for (const QFileInfo &info : entries) {
        BackupFile file;
        file.path = info.absoluteFilePath();
        file.name = info.fileName();
        file.modified = info.lastModified();
        file.bytes = info.size();
        // The && means LedgerBackup::check runs only on files that open.
        file.sound = LedgerFile::inspect(file.path) == LedgerIdentity::OpenStatus::Opened
                     && LedgerBackup::check(file.path);
        files.append(file);
    }
    return files;
}

const BackupFile *BackupCatalog::lastGood(const QList<BackupFile> &files)
{
    for (const BackupFile &file : files) {
        if (file.sound)
            return &file;
    }
    return nullptr;
}
