#include "data/ledgerfile.h"

#include "data/privatefiles.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <unistd.h>

namespace LedgerFile {
namespace {

// The layout of a database file's first 100 bytes and of a rollback journal's header, as
// SQLite's file format defines them.
constexpr int kHeaderSize = 100;
const QByteArray kDatabaseMagic("SQLite format 3\0", 16);
constexpr int kPageSizeAt = 16;       // 2 bytes; 1 stands for 65536
constexpr int kChangeCounterAt = 24;
constexpr int kPageCountAt = 28;      // valid when the change counter matches kValidForAt
constexpr int kUserVersionAt = 60;
constexpr int kApplicationIdAt = 68;
constexpr int kValidForAt = 92;
const QByteArray kJournalMagic("\xD9\xD5\x05\xF9\x20\xA1\x63\xD7", 8);
constexpr int kJournalInitialPagesAt = 16;
constexpr int kJournalHeaderSize = 28;

quint32 number(const QByteArray &bytes, int at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// The first bytes of a file and its size; false when it cannot be read.
bool readStart(const QString &file, qint64 length, QByteArray *bytes, qint64 *size)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    *size = in.size();
    *bytes = in.read(length);
    return in.error() == QFileDevice::NoError;
}

struct Journal
{
    bool hot = false;          // a crash left a transaction to roll back
    quint32 initialPages = 0; // the size of the database before that transaction
};

Journal journalBeside(const QString &file)
{
    Journal journal;
    QByteArray header;
    qint64 size = 0;
    if (!readStart(file + QStringLiteral("-journal"), kJournalHeaderSize, &header, &size)
        || header.size() < kJournalHeaderSize || !header.startsWith(kJournalMagic))
        return journal;
    journal.hot = true;
    journal.initialPages = number(header, kJournalInitialPagesAt);
    return journal;
}

// The header says how many pages the file has; a file shorter than that lost its end.
bool isTruncated(const QByteArray &header, qint64 size)
{
    const quint32 pages = number(header, kPageCountAt);
    if (pages == 0 || number(header, kChangeCounterAt) != number(header, kValidForAt))
        return false;
    const quint32 pageSize = qFromBigEndian<quint16>(header.constData() + kPageSizeAt);
    return size < qint64(pageSize == 1 ? 65536 : pageSize) * pages;
}

QString inUseMarker(const QString &file)
{
    return file + QStringLiteral(".inuse");
}

bool canWrite(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

LedgerIdentity::OpenStatus whatItHolds(const QString &file)
{
    QByteArray header;
    qint64 size = 0;
    if (::access(QFile::encodeName(file).constData(), R_OK) != 0)
        return errno == EACCES ? LedgerIdentity::OpenStatus::Unreadable : LedgerIdentity::OpenStatus::CannotOpen;
    if (!readStart(file, kHeaderSize, &header, &size))
        return LedgerIdentity::OpenStatus::CannotOpen;
    const Journal journal = journalBeside(file);
    if (size == 0 || (journal.hot && journal.initialPages == 0))
        return LedgerIdentity::OpenStatus::Created;
    if (header.size() < kHeaderSize) {
        const bool cutDatabase = header.startsWith(kDatabaseMagic) || kDatabaseMagic.startsWith(header);
        return cutDatabase ? LedgerIdentity::OpenStatus::Damaged : LedgerIdentity::OpenStatus::NotALedger;
    }
    if (!header.startsWith(kDatabaseMagic)
        || number(header, kApplicationIdAt) != quint32(LedgerIdentity::applicationId))
        return LedgerIdentity::OpenStatus::NotALedger;
    if (qint32(number(header, kUserVersionAt)) > LedgerIdentity::schemaVersion)
        return LedgerIdentity::OpenStatus::TooNew;
    // A journal being rolled back may shorten or grow the file: SQLite judges that one.
    if (!journal.hot && isTruncated(header, size))
        return LedgerIdentity::OpenStatus::Damaged;
    return LedgerIdentity::OpenStatus::Opened;
}

} // namespace

LedgerIdentity::OpenStatus inspect(const QString &file)
{
    const LedgerIdentity::OpenStatus found = whatItHolds(file);
    if (found != LedgerIdentity::OpenStatus::Opened && found != LedgerIdentity::OpenStatus::Created)
        return found;
    // SQLite would quietly open it read-only, and the first write would fail far from here.
    if (!canWrite(file) || !canWrite(QFileInfo(file).absolutePath()))
        return LedgerIdentity::OpenStatus::ReadOnly;
    return found;
}

bool needsPageCheck(const QString &file)
{
    return QFileInfo::exists(inUseMarker(file)) || journalBeside(file).hot;
}

bool markInUse(const QString &file)
{
    return QFileInfo::exists(inUseMarker(file)) || PrivateFiles::createEmpty(inUseMarker(file));
}

void markClosedCleanly(const QString &file)
{
    QFile::remove(inUseMarker(file));
}

} // namespace LedgerFile
