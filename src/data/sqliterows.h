#pragma once

#include "data/result.h"
#include "data/sqlstatement.h"

#include <QString>

#include <functional>

class QSqlDatabase;
struct sqlite3_stmt;

// Reads the rows of a statement straight from the connection's SQLite handle. Text arrives
// as SQLite keeps it (UTF-8) and is decoded once; through the Qt driver SQLite converts every
// value to UTF-16 first and each one is wrapped in a QVariant, which costs more than the
// statement itself when a list reads thousands of rows. Same connection, same locks and busy
// timeout as every other statement.
namespace SqliteRows {

// The current row, valid inside the callback only.
class Row
{
public:
    explicit Row(sqlite3_stmt *statement) : m_statement(statement) {}
    // A NULL reads as a null string, a number as its text.
    QString text(int column) const;
    // A NULL reads as 0, a text as the number it starts with.
    double number(int column) const;

private:
    sqlite3_stmt *m_statement;
};

// Runs the statement with its named values bound and calls eachRow for every row. A failure
// is the database failure ("数据库异常！请联系软件开发者"); the rows read before it were handed on.
Result<> read(const QSqlDatabase &connection, const SqlStatement &statement,
              const std::function<void(const Row &)> &eachRow);

} // namespace SqliteRows
