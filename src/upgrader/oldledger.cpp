/*
 * Gives every old-ledger reader the same checks and one way in. kindOf tells a file's format from
 * its first bytes, and open builds the matching reader. hasTable and hasColumn answer through the
 * reader's own tableNames and rows.
 */
#include "upgrader/oldledger.h"

#include "upgrader/jetfile.h"
#include "upgrader/sqliteoldledger.h"
#include "upgrader/upgradertr.h"

#include <QCoreApplication>
#include <QFile>

bool OldLedger::hasTable(const QString &table) const
{
    return tableNames().contains(table, Qt::CaseInsensitive);
}

bool OldLedger::hasColumn(const QString &table, const QString &column) const
{
    // A column counts as present when reading it alone succeeds, since rows fails on any missing
    // column.
    return rows(table, {column}).ok();
}

OldLedger::Kind OldLedger::kindOf(const QString &file)
{
    QFile in(file);
    // A file that cannot be opened counts as Other here; open tells that case apart from an
    // unknown format.
    if (!in.open(QIODevice::ReadOnly))
        return Kind::Other;
    const QByteArray head = in.read(32);
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return Kind::Sqlite;
    // Access files name their engine after a four-byte page header.
    const QByteArray engine = head.mid(4, 15);
    if (engine == "Standard Jet DB" || engine == "Standard ACE DB")
        return Kind::Jet;
    return Kind::Other;
}

Result<std::shared_ptr<OldLedger>> OldLedger::open(const QString &file)
{
    if (!QFile::exists(file))
        return Failure{connectionFailedMessage() + QLatin1Char('\n') + UpgraderTr::tr("文件不存在：%1")
            .arg(file)};
    std::shared_ptr<OldLedger> ledger;
    Result<> opened;
    switch (kindOf(file)) {
    case Kind::Jet: {
        auto jet = std::make_shared<JetFile>();
        opened = jet->openFile(file);
        ledger = jet;
        break;
    }
    case Kind::Sqlite: {
        auto sqlite = std::make_shared<SqliteOldLedger>();
        opened = sqlite->openFile(file);
        ledger = sqlite;
        break;
    }
    case Kind::Other: {
        // The file is opened again only to get the system's reason when it cannot be read; a
        // readable file of unknown format is reported as not a ledger.
        QFile probe(file);
        if (!probe.open(QIODevice::ReadOnly))
            return Failure{connectionFailedMessage() + QLatin1Char('\n') + probe.errorString()};
        return Failure{notALedgerMessage()};
    }
    }
    // A reader that failed to open is given up here with its failure; it is never returned half
    // open.
    if (!opened)
        return opened.failure();
    return ledger;
}

QString OldLedger::connectionFailedMessage()
{
    return UpgraderTr::tr("数据库连接失败,请重试!");
}

QString OldLedger::notALedgerMessage()
{
    return UpgraderTr::tr("数据文件错误,请制定正确的数据文件");
}
