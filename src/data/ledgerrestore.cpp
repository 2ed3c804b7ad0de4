#include "data/ledgerrestore.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/datatr.h"
#include "data/defaultsettings.h"
#include "data/ledgerbackup.h"
#include "data/ledgerfile.h"
#include "data/privatefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUuid>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool renameFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void syncFolder(const QString &folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

// A copy of the file's bytes, synced to disk, into a new owner-only file.
bool copyBytes(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly) || !PrivateFiles::createEmpty(to))
        return false;
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            return false;
        if (target.write(chunk) != chunk.size())
            return false;
    }
    return target.flush() && ::fsync(target.handle()) == 0;
}

// The journal files SQLite keeps beside a ledger; one left from the old file must not be
// applied to the new one.
void removeJournals(const QString &ledger)
{
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(ledger + QLatin1String(suffix));
}

// Whether the file is a ledger this program can use, from its header alone.
Result<> recognise(const QString &file)
{
    if (!QFileInfo(file).isFile())
        return Failure{DataTr::tr("找不到要还原的文件：%1").arg(QDir::toNativeSeparators(file))};
    switch (LedgerFile::inspect(file)) {
    case Database::OpenStatus::Opened:
        break;
    case Database::OpenStatus::TooNew:
        return Failure{DataTr::tr("这个帐本是更新版本的程序写的，本程序不能使用它。")};
    case Database::OpenStatus::Damaged:
        return Failure{DataTr::tr("这个帐本文件已经损坏。")};
    case Database::OpenStatus::Unreadable:
        return Failure{DataTr::tr("没有读取这个文件的权限。")};
    default:
        return Failure{DataTr::tr("这个文件不是本程序的帐本。")};
    }
    return {};
}

Result<> checkWhole(const QString &file)
{
    if (const Result<> sound = LedgerBackup::check(file, LedgerBackup::Depth::Full); !sound)
        return Failure{DataTr::tr("这个帐本文件已经损坏。")};
    return {};
}

} // namespace

Result<> LedgerRestore::checkCandidate(const QString &file)
{
    if (const Result<> known = recognise(file); !known)
        return known;
    return checkWhole(file);
}

Result<> LedgerRestore::restore(AppContext &context, const QString &chosen,
                                const QString &backupFolder, QString *savedAs)
{
    const QString live = context.paths().databaseFile();
    if (QFileInfo(chosen).canonicalFilePath() == QFileInfo(live).canonicalFilePath())
        return Failure{DataTr::tr("所选的文件就是正在使用的帐本。")};
    if (const Result<> known = recognise(chosen); !known)
        return known;

    // The chosen file's bytes beside the live ledger; what is checked is this copy, which
    // is what the ledger becomes, while it is still in the file cache.
    const QString folder = QFileInfo(live).absolutePath();
    const QString tag = QUuid::createUuid().toString(QUuid::Id128);
    const QString incoming = folder + QStringLiteral("/.restore-") + tag + QStringLiteral(".partial");
    const QString previous = folder + QStringLiteral("/.before-restore-") + tag;
    auto removeIncoming = qScopeGuard([&incoming] { QFile::remove(incoming); });
    if (!copyBytes(chosen, incoming))
        return Failure{DataTr::tr("无法读取要还原的文件，或无法写入帐本文件夹。")};
    if (const Result<> sound = checkWhole(incoming); !sound)
        return sound;

    // The ledger as it is now, kept where the user keeps backups.
    const Result<QString> kept = LedgerBackup::copyInto(context, backupFolder);
    if (!kept)
        return Failure{DataTr::tr("还原前无法备份当前的帐本：%1").arg(kept.failure().text)};
    if (savedAs)
        *savedAs = *kept;

    const QString password = DefaultSettings::initialPassword(context.settings());
    context.changes().ledgerAboutToBeRestored();
    context.database().close();
    const auto reopenPrevious = [&]() {
        context.database().open(live, password);
    };
    // The old file stays reachable under a second name until the new one has opened; the
    // live name itself is only ever replaced in one rename, so a crash at any moment leaves
    // either the old ledger or the new one under it, never none.
    const bool linked = ::link(QFile::encodeName(live).constData(),
                               QFile::encodeName(previous).constData()) == 0
                        || copyBytes(live, previous);
    if (!linked) {
        reopenPrevious();
        return Failure{DataTr::tr("无法替换帐本文件。")};
    }
    auto removePrevious = qScopeGuard([&previous] { QFile::remove(previous); });
    removeJournals(live);
    if (!renameFile(incoming, live)) {
        reopenPrevious();
        return Failure{DataTr::tr("无法替换帐本文件。")};
    }
    syncFolder(folder);
    // Every page and index of this file was checked above; opening it need not read them
    // all again.
    const Database::OpenStatus reopened = context.database().open(live, password);
    if (reopened != Database::OpenStatus::Opened) {
        context.database().close();
        removeJournals(live);
        renameFile(previous, live);
        syncFolder(folder);
        reopenPrevious();
        return Failure{DataTr::tr("还原后的帐本无法打开。")};
    }
    removePrevious.dismiss();
    QFile::remove(previous);
    syncFolder(folder);
    context.changes().ledgerRestored();
    return {};
}
