/*
 * Wraps the one ledger connection in forward-only queries and runs SqlStatements through them.
 * queryRefresh prepares, binds and executes; exeQuery turns its false into the database failure;
 * execute, getSingleValue and IsExists each build a fresh query and go through exeQuery. The two
 * static helpers work only on a model's texts and on plain strings.
 */
#include "data/datamodule.h"

#include "data/database.h"

#include <QAbstractItemModel>
#include <QSqlError>

DataModule::DataModule(Database &database) : m_database(database) {}

QSqlQuery DataModule::newQuery() const
{
    QSqlQuery query(m_database.connection());
    // Callers here only step ahead with next(), so the driver need not keep rows for going back.
    query.setForwardOnly(true);
    return query;
}

bool DataModule::queryRefresh(QSqlQuery &query, const SqlStatement &statement) const
{
    // Releases any earlier result set before the query is prepared or run again, so a query reused
    // for a refresh does not keep its old statement active.
    query.finish();
    if (statement.text.isEmpty())
        return !query.lastQuery().isEmpty() && query.exec();
    if (!query.prepare(statement.text))
        return false;
    // Values bind by placeholder name, so their order in the map does not matter.
    for (auto it = statement.values.cbegin(); it != statement.values.cend(); ++it)
        query.bindValue(it.key(), it.value());
    return query.exec();
}

Result<> DataModule::exeQuery(const SqlStatement &statement, QSqlQuery &query) const
{
    if (queryRefresh(query, statement))
        return {};
    // Leaves the failed query with no active result for its caller.
    query.finish();
    return databaseFailure();
}

Result<> DataModule::execute(const SqlStatement &statement) const
{
    QSqlQuery query = newQuery();
    return exeQuery(statement, query);
}

Result<QString> DataModule::getSingleValue(const SqlStatement &statement,
                                           const QString &fallback) const
{
    QSqlQuery query = newQuery();
    if (const Result<> ran = exeQuery(statement, query); !ran)
        return ran.failure();
    return query.next() ? query.value(0).toString() : fallback;
}

Result<bool> DataModule::IsExists(const SqlStatement &statement) const
{
    QSqlQuery query = newQuery();
    if (const Result<> ran = exeQuery(statement, query); !ran)
        return ran.failure();
    return query.next();
}

int DataModule::queryLocate(const QAbstractItemModel &model, int column, const QString &value)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        // The match is case-sensitive, and an empty value matches row 0 of any model that has
        // rows.
        if (model.index(row, column).data().toString().startsWith(value))
            return row;
    }
    return -1;
}

QString DataModule::subString(const QString &text, const QString &separator, const QString &part)
{
    // An empty separator counts as not found. Example: "food --> lunch" with "-->" gives "food"
    // for part "0" and "lunch" for part "1"; with no separator in the text, part "0" gives the
    // whole text trimmed and any other part gives empty text.
    const int at = separator.isEmpty() ? -1 : text.indexOf(separator);
    const bool before = part == QLatin1String("0");
    if (at < 0)
        return before ? text.trimmed() : QString();
    return (before ? text.left(at) : text.mid(at + separator.size())).trimmed();
}
