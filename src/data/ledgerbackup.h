#pragma once

#include "data/result.h"

#include <QDate>
#include <QString>

class Database;

// Copies of the ledger, made through SQLite from the open connection, never by copying the
// live file (which may be in the middle of a write). A copy goes into a temporary file in the
// target folder, is checked with integrity_check and synced, and only then gets its name, so a
// file of that name is always a whole, sound ledger.
namespace LedgerBackup {

// The name of a copy: the day as yyyy-MM-dd, the "WJ" number, "_", the ledger's file name.
QString fileName(const QDate &day, const QString &number, const QString &ledgerFileName);

// Copies the ledger to `target` (replacing a file of that name); the folder is made when
// missing. On failure nothing new is left behind and the failure says why.
Result<> copyTo(Database &database, const QString &target);

// Whether the file is a sound SQLite database ("ok" from integrity_check), read only.
Result<> check(const QString &file);

} // namespace LedgerBackup
