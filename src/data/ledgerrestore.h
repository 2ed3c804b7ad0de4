#pragma once

#include "data/result.h"

#include <QString>

class AppContext;

// Brings a backup back as the live ledger. The chosen file is checked before anything is
// touched; the live ledger is first saved as a backup of its own; then the connection is
// closed, the file replaced through a temporary file and a rename, and the connection opened
// again on it. Whatever fails on the way, the previous ledger stays in place and open.
namespace LedgerRestore {

// Why the file cannot be restored: not a ledger of this program, written by a newer one, or
// damaged. Nothing is opened for writing.
Result<> checkCandidate(const QString &file);

// Replaces the live ledger by `chosen`. The live one is first copied into backupFolder; the
// copy's path comes back through savedAs. Once the file passed its checks and the copy is
// made, announces that the ledger is about to be replaced (while it is still open); announces
// the restored ledger on success.
Result<> restore(AppContext &context, const QString &chosen, const QString &backupFolder,
                 QString *savedAs = nullptr);

} // namespace LedgerRestore
