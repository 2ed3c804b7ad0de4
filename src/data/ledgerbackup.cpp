#include "data/ledgerbackup.h"

#include "data/database.h"
#include "data/privatefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("LedgerBackup", text);
}

bool syncPath(const QString &path, int flags)
{
    const int handle = ::open(QFile::encodeName(path).constData(), flags);
    if (handle < 0)
        return false;
    const bool synced = ::fsync(handle) == 0;
    ::close(handle);
    return synced;
}

} // namespace

QString LedgerBackup::fileName(const QDate &day, const QString &number, const QString &ledgerFileName)
{
    return day.toString(Qt::ISODate) + number + QLatin1Char('_') + ledgerFileName;
}

Result<> LedgerBackup::check(const QString &file)
{
    const QString connection = QStringLiteral("check-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString verdict;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
                verdict = query.value(0).toString();
            else
                verdict = query.lastError().text();
        } else {
            verdict = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (verdict == QLatin1String("ok"))
        return {};
    return Failure{tr("备份文件未通过完整性检查：%1").arg(verdict)};
}

Result<> LedgerBackup::copyTo(Database &database, const QString &target)
{
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    if (!PrivateFiles::makeFolder(folder))
        return Failure{tr("无法创建备份文件夹：%1").arg(QDir::toNativeSeparators(folder))};
    const QString partial = folder + QStringLiteral("/.") + info.fileName() + QLatin1Char('.')
                            + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".partial");
    // The copy starts as an empty owner-only file, which VACUUM INTO fills.
    if (!PrivateFiles::createEmpty(partial))
        return Failure{tr("无法在备份文件夹中写入：%1").arg(QDir::toNativeSeparators(folder))};
    auto removePartial = qScopeGuard([&partial] { QFile::remove(partial); });

    QSqlQuery vacuum(database.connection());
    if (!vacuum.prepare(QStringLiteral("VACUUM INTO :file"))) {
        return Failure{tr("无法复制帐本：%1").arg(vacuum.lastError().text())};
    }
    vacuum.bindValue(QStringLiteral(":file"), partial);
    if (!vacuum.exec())
        return Failure{tr("无法复制帐本：%1").arg(vacuum.lastError().text())};
    vacuum.finish();

    if (const Result<> sound = check(partial); !sound)
        return sound;
    if (!syncPath(partial, O_RDONLY))
        return Failure{tr("无法写入备份文件：%1").arg(QDir::toNativeSeparators(target))};
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0)
        return Failure{tr("无法写入备份文件：%1").arg(QDir::toNativeSeparators(target))};
    removePartial.dismiss();
    syncPath(folder, O_RDONLY | O_DIRECTORY);
    return {};
}
