#pragma once

#include "data/result.h"
#include "data/sqlstatement.h"

#include <QSqlQuery>
#include <QString>

class Database;
class QAbstractItemModel;

// The recurring steps of reading the ledger: run a statement into a query, fetch one value,
// test for rows. A failed statement comes back as the failure "数据库异常！请联系软件开发者";
// queryRefresh leaves the wording to its caller.
class DataModule
{
public:
    explicit DataModule(Database &database);

    Database &database() const { return m_database; }
    QSqlQuery newQuery() const;

    // Prepares, binds and runs; an empty statement runs the query's own statement again with
    // the values bound before. False on failure (or with no statement at all), with no message.
    bool queryRefresh(QSqlQuery &query, const SqlStatement &statement) const;
    // As queryRefresh, with the database failure on error.
    Result<> exeQuery(const SqlStatement &statement, QSqlQuery &query) const;
    // Runs a statement that returns no rows.
    Result<> execute(const SqlStatement &statement) const;

    // First column of the first row as text (NULL gives empty text), or fallback when there
    // is no row.
    Result<QString> getSingleValue(const SqlStatement &statement, const QString &fallback) const;
    // Whether the statement returns at least one row.
    Result<bool> IsExists(const SqlStatement &statement) const;

    // Row of the first record whose column text begins with value, or -1.
    static int queryLocate(const QAbstractItemModel &model, int column, const QString &value);
    // Text before (part "0") or after (any other part) the first separator, trimmed.
    static QString subString(const QString &text, const QString &separator, const QString &part);

    static Failure databaseFailure() { return {Messages::databaseError()}; }

private:
    Database &m_database;
};
