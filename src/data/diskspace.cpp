#include "data/diskspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QStorageInfo>
#include <QString>

#include <cerrno>

bool DiskSpace::ranOut(const QSqlError &error)
{
    constexpr int sqliteFull = 13;
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    if (ok && (code & 0xFF) == sqliteFull)
        return true;
    // A journal or temporary file that could not grow reaches Qt as an I/O error whose text
    // still carries the system's words.
    return error.text().contains(QLatin1String("database or disk is full"), Qt::CaseInsensitive)
           || error.text().contains(QLatin1String("No space left on device"), Qt::CaseInsensitive);
}

bool DiskSpace::ranOut(int systemError)
{
    return systemError == ENOSPC || systemError == EDQUOT;
}

Failure DiskSpace::failureOf(const QSqlError &error, const QString &path, const Failure &otherwise)
{
    return ranOut(error) ? full(path) : otherwise;
}

bool DiskSpace::isFull(const QString &path)
{
    // Less than this cannot hold the settings file and a first ledger with its journal.
    constexpr qint64 tooLittle = 1024 * 1024;
    QString existing = QFileInfo(path).absoluteFilePath();
    while (!QFileInfo::exists(existing) && existing != QDir::rootPath())
        existing = QFileInfo(existing).absolutePath();
    const QStorageInfo storage(existing);
    return storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < tooLittle;
}

Failure DiskSpace::full(const QString &path)
{
    return Failure{QCoreApplication::translate(
                       "DiskSpace", "磁盘空间已满，无法写入%1。请腾出磁盘空间后重试，帐本没有改动。")
                       .arg(QDir::toNativeSeparators(path))};
}
