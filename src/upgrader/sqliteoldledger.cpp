#include "upgrader/sqliteoldledger.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <atomic>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("OldLedger", text);
}

QString quotedName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

SqliteOldLedger::SqliteOldLedger()
{
    static std::atomic<int> opened{0};
    m_connectionName = QStringLiteral("old-ledger-%1").arg(++opened);
}

SqliteOldLedger::~SqliteOldLedger()
{
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

Result<> SqliteOldLedger::openFile(const QString &file)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    QUrl uri = QUrl::fromLocalFile(file);
    uri.setQuery(QStringLiteral("immutable=1"));
    db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    if (!db.open())
        return Failure{OldLedger::connectionFailedMessage() + QLatin1Char('\n') + db.lastError().text()};
    // A damaged or encrypted file fails here rather than half way through a migration.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master")))
        return Failure{OldLedger::notALedgerMessage()};
    return {};
}

QStringList SqliteOldLedger::tableNames() const
{
    QStringList names;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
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
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select %1 from %2")
                        .arg(quoted.join(QLatin1Char(',')), quotedName(table))))
        return Failure{tr("原数据文件无法读取表 %1：%2").arg(table, query.lastError().text())};
    Rows rows;
    const int count = int(columns.size());
    while (query.next()) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row << query.value(i);
        rows << row;
    }
    if (query.lastError().isValid())
        return Failure{tr("原数据文件无法读取表 %1：%2").arg(table, query.lastError().text())};
    return rows;
}
