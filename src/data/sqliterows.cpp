/*
 * Runs a bound statement on the raw SQLite handle behind a Qt connection and hands each result row
 * to a callback through a Row view over the prepared statement. handleOf finds the handle, and
 * bind converts each named value by its QVariant type. read prepares, checks and binds before it
 * steps. Every failure along the way becomes the same database failure.
 */
#include "data/sqliterows.h"

#include "data/datamodule.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <memory>

namespace {

sqlite3 *handleOf(const QSqlDatabase &connection)
{
    const QVariant handle = connection.driver() ? connection.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

bool bind(sqlite3_stmt *statement, int index, const QVariant &value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, index) == SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble()) == SQLITE_OK;
    default: {
        // Everything else is bound as text, a QDate as its ISO "yyyy-MM-dd" form, which the date
        // SQL functions parse.
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()),
                                 SQLITE_TRANSIENT)
               == SQLITE_OK;
    }
    }
}

} // namespace

QString SqliteRows::Row::text(int column) const
{
    // sqlite3_column_text is called before sqlite3_column_bytes, so the byte count is that of the
    // UTF-8 text it just returned.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    if (!text)
        return QString();
    return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
}

double SqliteRows::Row::number(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

Result<> SqliteRows::read(const QSqlDatabase &connection, const SqlStatement &statement,
                          const std::function<void(const Row &)> &eachRow)
{
    sqlite3 *database = handleOf(connection);
    if (!database || statement.isEmpty())
        return DataModule::databaseFailure();
    const QByteArray text = statement.text.toUtf8();
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_prepare_v2(database, text.constData(), int(text.size()), &prepared, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(prepared);
        return DataModule::databaseFailure();
    }
    // From here on, the statement is finalised on every return, including the failures inside the
    // loop.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> owned(prepared, sqlite3_finalize);
    // The statement and its values name the same parameters, or nothing runs: a parameter
    // left unbound would quietly read as NULL.
    if (sqlite3_bind_parameter_count(prepared) != statement.values.size())
        return DataModule::databaseFailure();
    for (auto it = statement.values.cbegin(); it != statement.values.cend(); ++it) {
        // Keys must carry their prefix, as ":p1" does, because SQLite looks the name up with it.
        const int index = sqlite3_bind_parameter_index(prepared, it.key().toUtf8().constData());
        if (index <= 0 || !bind(prepared, index, it.value()))
            return DataModule::databaseFailure();
    }
    // One Row serves the whole loop; each step moves the statement it reads to the next row.
    const Row row(prepared);
    for (;;) {
        const int step = sqlite3_step(prepared);
        if (step == SQLITE_DONE)
            return {};
        if (step != SQLITE_ROW)
            return DataModule::databaseFailure();
        eachRow(row);
    }
}
