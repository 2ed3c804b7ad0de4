#pragma once

#include "data/ledgeridentity.h"

#include <QString>

// A look at an existing file before SQLite opens it for writing, which could change it (a
// checkpoint of a write-ahead log, a journal rolled back, a header rewritten). The header
// tells a ledger of ours from another program's database or any other file, and a ledger of
// a newer version from one this program can use; reading it changes nothing.
namespace LedgerFile {

// Opened: a ledger of ours, to be opened for writing. Created: a file with nothing in it,
// also one that holds only what a crash journal beside it rolls back to nothing (a first
// start cut off leaves it). Otherwise why the file is left alone.
LedgerIdentity::OpenStatus inspect(const QString &file);

// Whether every page is looked at before the ledger is used. That check grows with the
// ledger (a tenth of a second at thirty years), so it runs only when there is a reason: the
// last run did not end cleanly (its in-use marker is still there, or a journal waits to be
// rolled back), or a migration rewrote the whole file (it keeps the marker). A restore checks
// the file it brings in fully before it takes its place.
bool needsPageCheck(const QString &file);
// The marker beside the ledger; set while it is open, removed by a clean close.
bool markInUse(const QString &file);
void markClosedCleanly(const QString &file);

} // namespace LedgerFile
