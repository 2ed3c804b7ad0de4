/*
 * Runs a code draw and the insert built for that code inside one write transaction, commits only
 * when the code is non-empty and the insert succeeded, and only then hands the code back through
 * newCode.
 */
#include "masterdata/codedinsert.h"

#include "data/appcontext.h"
#include "data/database.h"

bool CodedInsert::run(AppContext &context, const std::function<QString()> &draw,
                      const std::function<SqlStatement(const QString &code)> &row,
                      QString *newCode)
{
    WriteTransaction transaction(context.database());
    if (!transaction.isActive()) {
        DataModule::reportDatabaseError();
        return false;
    }
    const QString code = draw();
    if (code.isEmpty() || !context.data().execute(row(code)))
        return false;
    if (!transaction.commit()) {
        DataModule::reportDatabaseError();
        return false;
    }
    if (newCode)
        *newCode = code;
    return true;
}
