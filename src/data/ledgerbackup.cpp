#include "data/ledgerbackup.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/database.h"
#include "data/datatr.h"
#include "data/diskspace.h"
#include "data/privatefiles.h"
#include "data/sequence.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool syncPath(const QString &path, int flags)
{
    const int handle = ::open(QFile::encodeName(path).constData(), flags);
    if (handle < 0)
        return false;
    const bool synced = ::fsync(handle) == 0;
    ::close(handle);
    return synced;
}

// "." + the copy's name + "." + 32 hex digits + ".partial", and SQLite's journal of it.
const QRegularExpression &leftoverPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\..+\\.[0-9a-f]{32}\\.partial(-journal)?$"));
    return pattern;
}

enum class Placement { Placed, NameTaken, Failed };

// Gives the finished copy its name unless that name is taken, in one step where the file
// system allows it, so that no copy made at the same moment can be replaced either.
Placement placeWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return Placement::Placed;
    if (errno == EEXIST)
        return Placement::NameTaken;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return Placement::Failed;
    // File systems without that rename (some network mounts): a hard link refuses a taken
    // name as well.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return Placement::Placed;
    }
    if (errno == EEXIST)
        return Placement::NameTaken;
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
        return Placement::Failed;
    // Neither (FAT memory sticks): a look before the rename is the best that is left.
    if (QFileInfo::exists(to))
        return Placement::NameTaken;
    return std::rename(source.constData(), target.constData()) == 0 ? Placement::Placed
                                                                   : Placement::Failed;
}

// A checked, synced copy of the ledger under a temporary name in the folder; removed again
// unless it was placed.
class PartialCopy
{
public:
    explicit PartialCopy(const QString &folder) : m_folder(folder) {}
    ~PartialCopy()
    {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }
    PartialCopy(const PartialCopy &) = delete;
    PartialCopy &operator=(const PartialCopy &) = delete;

    Result<> make(Database &database, const QString &nameHint)
    {
        if (!PrivateFiles::makeFolder(m_folder))
            return Failure{DataTr::tr("无法创建备份文件夹：%1").arg(QDir::toNativeSeparators(m_folder))};
        LedgerBackup::removeLeftovers(m_folder);
        const QString path = m_folder + QStringLiteral("/.") + nameHint + QLatin1Char('.')
                             + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".partial");
        // The copy starts as an empty owner-only file, which VACUUM INTO fills.
        if (!PrivateFiles::createEmpty(path)) {
            if (DiskSpace::ranOut(errno))
                return DiskSpace::full(m_folder);
            return Failure{DataTr::tr("无法在备份文件夹中写入：%1").arg(QDir::toNativeSeparators(m_folder))};
        }
        m_path = path;

        QSqlQuery vacuum(database.connection());
        if (!vacuum.prepare(QStringLiteral("VACUUM INTO :file")))
            return Failure{DataTr::tr("无法复制帐本：%1").arg(vacuum.lastError().text())};
        vacuum.bindValue(QStringLiteral(":file"), m_path);
        if (!vacuum.exec()) {
            if (DiskSpace::ranOut(vacuum.lastError()))
                return DiskSpace::full(m_folder);
            return Failure{DataTr::tr("无法复制帐本：%1").arg(vacuum.lastError().text())};
        }
        vacuum.finish();
        // VACUUM INTO built every index of the copy from its rows, so the copy's indexes
        // agree with them; what may have gone wrong is the writing, which reading every
        // page back finds, while the pages are still in the file cache.
        if (const Result<> sound = LedgerBackup::check(m_path, LedgerBackup::Depth::Pages); !sound)
            return sound;
        if (!syncPath(m_path, O_RDONLY))
            return Failure{DataTr::tr("无法写入备份文件：%1").arg(QDir::toNativeSeparators(m_folder))};
        return {};
    }

    Placement placeAs(const QString &target)
    {
        const Placement placement = placeWithoutReplacing(m_path, target);
        if (placement == Placement::Placed) {
            m_path.clear();
            syncPath(m_folder, O_RDONLY | O_DIRECTORY);
        }
        return placement;
    }

private:
    QString m_folder;
    QString m_path;
};

QString cannotWrite(const QString &target)
{
    return DataTr::tr("无法写入备份文件：%1").arg(QDir::toNativeSeparators(target));
}

} // namespace

QString LedgerBackup::fileName(const QDate &day, const QString &number, const QString &ledgerFileName)
{
    return day.toString(Qt::ISODate) + number + QLatin1Char('_') + ledgerFileName;
}

Result<> LedgerBackup::check(const QString &file, Depth depth)
{
    const QString connection = QStringLiteral("check-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString verdict;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            const QString pragma = depth == Depth::Full ? QStringLiteral("PRAGMA integrity_check(1)")
                                                        : QStringLiteral("PRAGMA quick_check(1)");
            if (query.exec(pragma) && query.next())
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
    return Failure{DataTr::tr("备份文件未通过完整性检查：%1").arg(verdict)};
}

Result<> LedgerBackup::copyTo(Database &database, const QString &target)
{
    const QFileInfo info(target);
    PartialCopy copy(info.absolutePath());
    if (const Result<> made = copy.make(database, info.fileName()); !made)
        return made;
    switch (copy.placeAs(info.absoluteFilePath())) {
    case Placement::Placed:
        return {};
    case Placement::NameTaken:
        return Failure{DataTr::tr("备份文件已经存在，没有覆盖它：%1").arg(QDir::toNativeSeparators(target))};
    case Placement::Failed:
        break;
    }
    return Failure{cannotWrite(target)};
}

Result<QString> LedgerBackup::copyInto(AppContext &context, const QString &folder)
{
    const QString ledgerName = QFileInfo(context.database().fileName()).fileName();
    const QString absoluteFolder = QDir(folder).absolutePath();
    const auto draw = [&context]() { return context.sequence().CreateSequSEQ(QStringLiteral("WJ")); };
    // Drawn before the copy, so the copy holds the counter that named it.
    Result<QString> number = draw();
    if (!number)
        return number.failure();
    PartialCopy copy(absoluteFolder);
    if (const Result<> made = copy.make(context.database(), ledgerName); !made)
        return made.failure();
    // Each taken name costs one number; a folder holds far fewer copies than this.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        const QString target =
            absoluteFolder + QLatin1Char('/') + fileName(AppClock::today(), *number, ledgerName);
        switch (copy.placeAs(target)) {
        case Placement::Placed:
            return target;
        case Placement::NameTaken:
            break;
        case Placement::Failed:
            return Failure{cannotWrite(target)};
        }
        number = draw();
        if (!number)
            return number.failure();
    }
    return Failure{DataTr::tr("备份文件夹中没有可用的文件名：%1").arg(QDir::toNativeSeparators(folder))};
}

void LedgerBackup::removeLeftovers(const QString &folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (leftoverPattern().match(name).hasMatch())
            QFile::remove(dir.filePath(name));
    }
}
