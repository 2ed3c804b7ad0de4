#pragma once

#include "data/result.h"

#include <QString>

class AppContext;

// The copy of the new file made before a migration starts, in the backup folder and under the
// name of every other backup. Its "WJ" number is read, not drawn: drawing it would write to
// the ledger before the migration, and a failed migration must leave the file as it was. The
// migration moves the counter on inside its own transaction.
namespace MigrationBackup {

struct Made
{
    QString file;
    qlonglong number = 0;
};

Result<Made> make(AppContext &context);

} // namespace MigrationBackup
