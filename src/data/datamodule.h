#pragma once

#include "data/sqlstatement.h"

#include <QSqlQuery>
#include <QString>

class Database;
class QAbstractItemModel;

// The recurring steps of reading the ledger: run a statement into a query, fetch one value,
// test for rows. Operations that catch failures tell the user "数据库异常！请联系软件开发者"
// and return a neutral result; queryRefresh leaves the failure to its caller.
class DataModule
{
public:
    explicit DataModule(Database &database);

    Database &database() const { return m_database; }
    QSqlQuery newQuery() const;

    // Prepares, binds and runs; an empty statement runs the query's own statement again with
    // the values bound before. False on failure (or with no statement at all), with no message.
    bool queryRefresh(QSqlQuery &query, const SqlStatement &statement) const;
    // As queryRefresh, but a failure is reported to the user.
    bool exeQuery(const SqlStatement &statement, QSqlQuery &query) const;
    // Runs a statement that returns no rows; a failure is reported, result false.
    bool execute(const SqlStatement &statement) const;

    // First column of the first row as text (NULL gives empty text), or fallback when there
    // is no row; empty text after a reported failure.
    QString getSingleValue(const SqlStatement &statement, const QString &fallback) const;
    // True when the statement returns at least one row; false after a reported failure.
    bool IsExists(const SqlStatement &statement) const;

    // Row of the first record whose column text begins with value, or -1.
    static int queryLocate(const QAbstractItemModel &model, int column, const QString &value);
    // Text before (part "0") or after (any other part) the first separator, trimmed.
    static QString subString(const QString &text, const QString &separator, const QString &part);

    static void reportDatabaseError();

private:
    Database &m_database;
};
