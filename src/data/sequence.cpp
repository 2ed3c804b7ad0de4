#include "data/sequence.h"

#include "data/database.h"
#include "data/datamodule.h"

#include <QSqlQuery>
#include <QVariant>

Sequence::Sequence(Database &database) : m_database(database) {}

Result<QString> Sequence::CreateSequSEQ(const QString &sequenceName) const
{
    WriteTransaction transaction(m_database);
    QSqlQuery query(m_database.connection());
    const auto run = [&](const QString &statement, const QVariantList &values) {
        if (!query.prepare(statement))
            return false;
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        return query.exec();
    };

    if (!transaction.isActive()
        || !run(QStringLiteral("select curr_value from t_sys_seq where seq_type = ?"),
                {sequenceName})) {
        return DataModule::databaseFailure();
    }
    const qlonglong current = query.next() ? query.value(0).toLongLong() : 0;
    query.finish();

    const bool stored =
        (current != 0
         || run(QStringLiteral("insert into t_sys_seq (curr_value, seq_type) values (0, ?)"),
                {sequenceName}))
        && run(QStringLiteral("update t_sys_seq set curr_value = ? where seq_type = ?"),
               {current + 1, sequenceName})
        && transaction.commit();
    if (!stored) {
        return DataModule::databaseFailure();
    }
    return sequenceName + QString::number(current + 1);
}
