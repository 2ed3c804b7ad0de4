#pragma once

#include "data/result.h"

#include <QDate>
#include <QString>

class AppContext;
class Database;

// Copies of the ledger, made through SQLite from the open connection, never by copying the
// live file (which may be in the middle of a write). A copy goes into a temporary file in the
// target folder, is checked with integrity_check and synced, and only then gets its name, so a
// file of that name is always a whole, sound ledger. A copy never replaces an existing file:
// that file may be the only copy of a ledger that a restore replaced.
namespace LedgerBackup {

// The name of a copy: the day as yyyy-MM-dd, the "WJ" number, "_", the ledger's file name.
QString fileName(const QDate &day, const QString &number, const QString &ledgerFileName);

// Copies the ledger to `target`, which must not exist yet; the folder is made when missing.
// On failure nothing new is left behind and the failure says why.
Result<> copyTo(Database &database, const QString &target);

// Copies the ledger into `folder` under today's backup name with a new "WJ" number. While a
// file of that name exists (a restored ledger's counter lags behind the copies made since),
// the next number is drawn, so the counter ends past every name in use. Gives the path.
Result<QString> copyInto(AppContext &context, const QString &folder);

// Whether the file is a sound SQLite database ("ok" from integrity_check), read only.
Result<> check(const QString &file);

// Removes the temporary files of copies that were cut off (a crash, a kill), and their
// journals; only names of the pattern the copies use are touched.
void removeLeftovers(const QString &folder);

} // namespace LedgerBackup
