/*
 * Draws a code and writes its row inside one WriteTransaction, which becomes a savepoint when a
 * caller's transaction is already open; a failed draw is passed back unchanged, a failed write as
 * its failure.
 */
#include "data/codedinsert.h"

#include "data/appcontext.h"
#include "data/database.h"

Result<QString> CodedInsert::run(AppContext &context, const std::function<Result<QString>()> &draw,
                                 const std::function<SqlStatement(const QString &code)> &row)
{
    // Returning before the commit rolls the drawn number back with the row.
    WriteTransaction transaction(context.database());
    if (!transaction.isActive())
        return DataModule::databaseFailure();
    const Result<QString> code = draw();
    if (!code)
        return code;
    if (const Result<> written = context.data().execute(row(*code)); !written)
        return written.failure();
    if (!transaction.commit())
        return DataModule::databaseFailure();
    return code;
}
