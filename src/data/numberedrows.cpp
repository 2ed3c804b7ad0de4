/*
 * Helpers for stores of numbered rows: write runs exactly one statement of a Writes set and then
 * announces the change, while categoryUsed and dateOf serve their reads.
 */
#include "data/numberedrows.h"

#include "data/appcontext.h"
#include "data/codedinsert.h"

#include <QVariant>

Result<bool> NumberedRows::write(AppContext &context, StoreOperation operation,
                                 const Writes &writes, QString *newNumber)
{
    if (operation == StoreOperation::Insert) {
        // The draw and the insert go through CodedInsert::run together; on any failure announce is
        // skipped and newNumber stays untouched.
        const Result<QString> inserted = CodedInsert::run(
            context, [&] { return context.sequence().CreateSequSEQ(writes.sequence); },
            writes.insert);
        if (!inserted)
            return inserted.failure();
        if (newNumber)
            *newNumber = *inserted;
    } else if (const Result<> written = context.data().execute(
                   operation == StoreOperation::Update ? writes.update : writes.remove);
               !written) {
        return written.failure();
    }
    writes.announce();
    return true;
}

Result<bool> NumberedRows::categoryUsed(AppContext &context, const QString &table,
                                        const QString &categoryCode)
{
    return context.data().IsExists(
        SqlStatement(QStringLiteral("select 1 from %1 where item_cd = :code").arg(table),
                     {{QStringLiteral(":code"), categoryCode}}));
}

QDate NumberedRows::dateOf(const QVariant &value)
{
    // Only the first ten characters count, so a "yyyy-MM-dd HH:mm:ss" value reads as its day; text
    // that does not parse gives an invalid date.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}
