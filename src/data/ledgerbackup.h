#pragma once

#include "data/result.h"

#include <QDate>
#include <QString>

class AppContext;
class Database;

// Copies of the ledger, made through SQLite from the open connection, never by copying the
// live file (which may be in the middle of a write). A copy goes into a temporary file in the
// target folder, has every page read back (quick_check) and is synced, and only then gets its name, so a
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

// How closely a file is looked at. Pages: every page is read and its structure checked
// (quick_check); enough for a copy SQLite itself has just written, whose indexes it built
// from the rows. Full: every index is also compared with its table (integrity_check), for a
// file from elsewhere.
enum class Depth { Pages, Full };

// Whether the file is a sound SQLite database, read only.
Result<> check(const QString &file, Depth depth = Depth::Full);

// Removes the temporary files of copies that were cut off (a crash, a kill), and their
// journals; only names of the pattern the copies use are touched.
void removeLeftovers(const QString &folder);

} // namespace LedgerBackup
