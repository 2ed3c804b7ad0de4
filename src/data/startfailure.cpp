/*
 * Turns a failed start into one message for the user. A disk-space check comes first for any
 * failure caused by a write. After it, each start status gets its own text, and a ledger that
 * would not open adds the reason its open status gives. Ready gives an empty text.
 */
#include "data/startfailure.h"

#include "data/datatr.h"
#include "data/diskspace.h"

#include <QCoreApplication>
#include <QSqlError>

namespace StartFailure {
namespace {

QString whyTheLedgerFailed(const Database &database, Database::OpenStatus status)
{
    switch (status) {
    case Database::OpenStatus::Opened:
    case Database::OpenStatus::Created:
        break;
    case Database::OpenStatus::NotALedger:
        return DataTr::tr("这个文件不是本软件的帐本，程序没有改动它。");
    case Database::OpenStatus::TooNew:
        return DataTr::tr("这个帐本是由更新版本的本软件创建的，请使用新版本打开。");
    case Database::OpenStatus::Damaged:
        return DataTr::tr("帐本文件已损坏或不完整，请用备份的帐本替换它。");
    case Database::OpenStatus::Unreadable:
        return DataTr::tr("没有读取这个文件的权限。");
    case Database::OpenStatus::ReadOnly:
        return DataTr::tr("帐本文件或它所在的文件夹是只读的，程序无法保存任何记录。");
    case Database::OpenStatus::CannotOpen:
        // The driver's own error text is shown when there is one; otherwise a general hint about
        // existence and rights.
        return database.openError().isEmpty()
                   ? DataTr::tr("请检查该文件及其所在文件夹是否存在以及是否有读写权限。")
                   : database.openError();
    }
    // Reached for Opened and Created, which are not failures and give no reason.
    return {};
}

} // namespace

QString homeNotWritable(const QString &home)
{
    return DataTr::tr("程序文件夹无法写入：%1\n请检查该文件夹是否存在以及是否有写入权限。").arg(home);
}

QString text(AppContext &context, AppContext::StartStatus status)
{
    // A first start on a full disk fails at its first write, whichever that is; the user is
    // told what to mend rather than to look at rights that are fine.
    const bool couldNotWrite = status == AppContext::StartStatus::HomeNotWritable
                               || status == AppContext::StartStatus::SettingsNotWritable
                               || (status == AppContext::StartStatus::DatabaseFailed
                                   && context.databaseStatus() == Database::OpenStatus::CannotOpen);
    // Either test is enough: no free space in the program folder, or a driver error that reads as
    // running out of space. A settings file that cannot be written on a full disk thus shows the
    // disk message.
    if (couldNotWrite
        && (DiskSpace::isFull(context.paths().home())
            || DiskSpace::ranOut(QSqlError(QString(), context.database().openError()))))
        return DiskSpace::full(context.paths().home()).text;
    switch (status) {
    case AppContext::StartStatus::Ready:
        break;
    case AppContext::StartStatus::HomeNotWritable:
        return homeNotWritable(context.paths().home());
    case AppContext::StartStatus::SettingsUnreadable:
        return DataTr::tr("无法读取设置文件：%1\n请检查该文件的读取权限。").arg(context.paths().iniFile());
    case AppContext::StartStatus::SettingsNotWritable:
        return DataTr::tr("无法写入设置文件：%1\n请检查该文件及其所在文件夹的写入权限。")
            .arg(context.paths().iniFile());
    case AppContext::StartStatus::DatabaseFailed:
        // The file's path goes on the first line and the reason on the next.
        return DataTr::tr("无法打开帐本：%1\n").arg(context.paths().databaseFile())
               + whyTheLedgerFailed(context.database(), context.databaseStatus());
    }
    return {};
}

} // namespace StartFailure
