/*
 * Hands out numbered codes from per-name counters in t_sys_seq. CreateSequSEQ draws one number in
 * its own write transaction, reading the counter through lastValue before storing it. lastValue
 * and advanceTo use the connection as it stands, for callers that number a batch inside their own
 * transaction and store only the final value.
 */
#include "data/sequence.h"

#include "data/database.h"
#include "data/datamodule.h"

#include <QSqlQuery>
#include <QVariant>

Sequence::Sequence(Database &database) : m_database(database) {}

namespace {

// Binds values by position, so each ? takes the value at the same index; a failed prepare returns
// false without executing.
bool run(QSqlQuery &query, const QString &statement, const QVariantList &values)
{
    if (!query.prepare(statement))
        return false;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    return query.exec();
}

} // namespace

Result<QString> Sequence::CreateSequSEQ(const QString &sequenceName) const
{
    WriteTransaction transaction(m_database);
    if (!transaction.isActive())
        return DataModule::databaseFailure();
    // No row and a row holding 0 both read as 0 here.
    const Result<qlonglong> current = lastValue(sequenceName);
    if (!current)
        return current.failure();
    // A counter standing at 0 gets a second row before the update, as it always has; the
    // update moves both on together.
    QSqlQuery query(m_database.connection());
    const bool stored =
        (*current != 0
         || run(query, QStringLiteral("insert into t_sys_seq (curr_value, seq_type) values (0, ?)"),
                {sequenceName}))
        && run(query, QStringLiteral("update t_sys_seq set curr_value = ? where seq_type = ?"),
               {*current + 1, sequenceName})
        && transaction.commit();
    if (!stored)
        return DataModule::databaseFailure();
    // With current 9 and name ZC, the update stores 10 and this returns ZC10.
    return sequenceName + QString::number(*current + 1);
}

Result<qlonglong> Sequence::lastValue(const QString &sequenceName) const
{
    QSqlQuery query(m_database.connection());
    if (!run(query, QStringLiteral("select curr_value from t_sys_seq where seq_type = ?"),
             {sequenceName}))
        return DataModule::databaseFailure();
    // When one name has several rows, the first row returned gives the value.
    return query.next() ? query.value(0).toLongLong() : 0;
}

Result<> Sequence::advanceTo(const QString &sequenceName, qlonglong value) const
{
    // An upsert, so a sequence that was never drawn gets its row on first use.
    QSqlQuery query(m_database.connection());
    // Zero rows updated means the name has no row yet, so the insert creates it with the given
    // value.
    const bool stored =
        run(query, QStringLiteral("update t_sys_seq set curr_value = ? where seq_type = ?"),
            {value, sequenceName})
        && (query.numRowsAffected() > 0
            || run(query,
                   QStringLiteral("insert into t_sys_seq (curr_value, seq_type) values (?, ?)"),
                   {value, sequenceName}));
    if (!stored)
        return DataModule::databaseFailure();
    return {};
}
