/*
 * Reads a SQLite ledger through a Qt SQL connection of its own, opened on a private copy. openFile
 * makes an owner-only temporary folder, copies the file and any journal into it, opens the copy
 * and checks it before anything is read. tableNames and rows then query that connection. The
 * connection name and the folder belong to one instance and go away with it.
 */
#include "upgrader/sqliteoldledger.h"

#include "data/database.h"
#include "upgrader/upgradertr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <atomic>

namespace {

QString damagedMessage(const QString &problems)
{
    return UpgraderTr::tr("原数据文件已经损坏，不能迁升：\n%1").arg(problems);
}

QString quotedName(QString name)
{
    // Doubling each inner quote keeps any name a single SQL identifier: a"b becomes "a""b".
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

SqliteOldLedger::SqliteOldLedger()
{
    // Qt's connection names are global to the process, so a count shared by every instance gives
    // each reader its own name, e.g. old-ledger-1, then old-ledger-2.
    static std::atomic<int> opened{0};
    m_connectionName = QStringLiteral("old-ledger-%1").arg(++opened);
}

SqliteOldLedger::~SqliteOldLedger()
{
    // Passing false looks the connection up without reopening it. The body runs before the members
    // are destroyed, so the copy is closed before its folder is removed.
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

Result<> SqliteOldLedger::openFile(const QString &file)
{
    m_copyFolder = std::make_unique<QTemporaryDir>(
        QDir(QDir::tempPath()).filePath(QStringLiteral("moli-upgrader-XXXXXX")));
    // Owner-only rights keep other accounts from reading the copied ledger while it lies in the
    // system temp folder.
    if (!m_copyFolder->isValid()
        || !QFile::setPermissions(m_copyFolder->path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return Failure{OldLedger::connectionFailedMessage() + QLatin1Char('\n')
                       + UpgraderTr::tr("无法建立临时文件夹：%1").arg(m_copyFolder->errorString())};
    // Each journal must carry this same name plus its suffix, so that SQLite pairs it with the
    // copy.
    const QString copy = m_copyFolder->filePath(QStringLiteral("old-ledger.db"));
    if (const Result<> copied = copyIn(file, copy); !copied)
        return copied;

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(copy);
    if (!db.open())
        return Failure{OldLedger::connectionFailedMessage() + QLatin1Char('\n') + db.lastError().text()};
    // The first read rolls a crashed transaction back; a damaged or encrypted file fails here
    // rather than half way through a migration.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master")))
        return Failure{OldLedger::notALedgerMessage()};
    return check();
}

// The file and whichever journal lies beside it, under the same names in the private folder,
// so that SQLite finds the journal there as it would have beside the file.
Result<> SqliteOldLedger::copyIn(const QString &file, const QString &copy) const
{
    // The empty suffix stands for the ledger itself, which must be copied; a journal that is
    // missing is simply skipped.
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal")}) {
        QFile source(file + suffix);
        if (!suffix.isEmpty() && !source.exists())
            continue;
        // The copy takes the source's rights; a read-only old file must still be rolled back.
        if (!source.copy(copy + suffix)
            || !QFile::setPermissions(copy + suffix, QFile::ReadOwner | QFile::WriteOwner))
            return Failure{OldLedger::connectionFailedMessage() + QLatin1Char('\n')
                           + UpgraderTr::tr("无法读取 %1 或把它复制到临时文件夹 %2：%3")
                                 .arg(QDir::toNativeSeparators(file + suffix),
                                      QDir::toNativeSeparators(m_copyFolder->path()),
                                      source.errorString())};
    }
    return {};
}

Result<> SqliteOldLedger::check() const
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // integrity_check gives the single row ok for a sound file, and otherwise rows of problems
    // that may each span several lines. Only the first three lines are shown.
    if (!query.exec(QStringLiteral("pragma integrity_check")))
        return Failure{damagedMessage(query.lastError().text())};
    QStringList problems;
    while (query.next())
        problems << query.value(0).toString().split(QLatin1Char('\n'));
    if (problems != QStringList{QStringLiteral("ok")})
        return Failure{damagedMessage(problems.mid(0, 3).join(QLatin1Char('\n')))};

    // A ledger of this program written by a newer version may hold what this one cannot
    // read faithfully.
    if (!query.exec(QStringLiteral("pragma application_id")) || !query.next())
        return Failure{OldLedger::notALedgerMessage()};
    // A file of another application passes whatever its user_version is. Only a file of this
    // program whose schema is newer than this build's is refused.
    const bool ours = query.value(0).toInt() == Database::applicationId;
    if (!query.exec(QStringLiteral("pragma user_version")) || !query.next())
        return Failure{OldLedger::notALedgerMessage()};
    if (ours && query.value(0).toInt() > Database::schemaVersion)
        return Failure{UpgraderTr::tr("原数据文件是更新版本的墨篱家庭财务软件的帐本，本工具不能迁升它。")};
    return {};
}

QStringList SqliteOldLedger::tableNames() const
{
    QStringList names;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // Only real tables are listed, not views. A failed query gives an empty list, which hasTable
    // reads as no such table.
    if (query.exec(QStringLiteral("select name from sqlite_master where type = 'table'"))) {
        while (query.next())
            names << query.value(0).toString();
    }
    return names;
}

Result<OldLedger::Rows> SqliteOldLedger::rows(const QString &table,
                                              const QStringList &columns) const
{
    QStringList quoted;
    for (const QString &column : columns)
        quoted << quotedName(column);
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // Forward-only stepping needs no cached result set, because each row is copied out as it
    // comes.
    query.setForwardOnly(true);
    // A missing table or column makes the statement fail here, and hasColumn relies on that.
    if (!query.exec(QStringLiteral("select %1 from %2")
                        .arg(quoted.join(QLatin1Char(',')), quotedName(table))))
        return Failure{UpgraderTr::tr("原数据文件无法读取表 %1：%2").arg(table, query.lastError().text())};
    Rows rows;
    const int count = int(columns.size());
    while (query.next()) {
        QVariantList row;
        row.reserve(count);
        // Values are taken by position, in the order of columns; a SQL null gives a null QVariant.
        for (int i = 0; i < count; ++i)
            row << query.value(i);
        rows << row;
    }
    // An error while stepping, after a successful start, shows only here, because next just
    // returns false.
    if (query.lastError().isValid())
        return Failure{UpgraderTr::tr("原数据文件无法读取表 %1：%2").arg(table, query.lastError().text())};
    return rows;
}
