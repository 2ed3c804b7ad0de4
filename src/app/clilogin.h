#pragma once

#include "data/result.h"

#include <QString>

class AppContext;
class QTextStream;

// The login of the command-line modes: the ledger's password is read as one line from the
// input, as at the login window, so a script reaches no ledger it could not open by hand.
namespace CliLogin {

// Logs in to the account named, or to the only one the ledger has, with the password read
// from `in`; gives the account's name. The failure says which accounts there are when none
// was named and there are several.
Result<QString> logIn(AppContext &context, const QString &requestedName, QTextStream &in,
                      QTextStream &err);

// One line from the input; typed without echo when the input is a terminal.
QString readPassword(QTextStream &in, QTextStream &err);

} // namespace CliLogin
