#pragma once

#include "data/appcontext.h"

#include <QString>

// What stops the program from starting on its program folder, in the user's words: which
// file, and why. The desktop shows it in one message, the command line prints it.
namespace StartFailure {

QString text(AppContext &context, AppContext::StartStatus status);
QString homeNotWritable(const QString &home);

} // namespace StartFailure
