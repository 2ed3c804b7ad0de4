#pragma once

#include "data/result.h"

#include <QString>

class SingleInstance;

// A migration rewrites whole tables of the ledger, so it never runs beside the finance program
// on the same program folder: it takes the program's own single-instance lock before the
// ledger is even opened, and holds it until it ends.
namespace ProgramLock {

// The failure says to quit the program first, or that the program folder cannot be written.
Result<> take(SingleInstance &instance, const QString &home);

QString programRunningMessage();

} // namespace ProgramLock
