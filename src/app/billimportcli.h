#pragma once

#include <QString>

class AppContext;
class QTextStream;

// `project --home DIR --import-bill FILE [--dry-run] [--account NAME] [--accept-guessed-columns]`:
// prints the preview of a bill and, unless it is a dry run, writes the rows a rule or a
// remembered choice categorises. The ledger's password is read as one line from the input, as
// at the login, so a script cannot write into a ledger it could not open by hand. A bank bill
// whose columns nobody has given is listed through the guess from its column names, said to
// be a guess; it is written only when the guess is accepted on the command line.
namespace BillImportCli {

struct Request
{
    QString billFile;
    QString accountName; // may be empty when the ledger has one account
    bool dryRun = false;
    // Write a bank bill never mapped through the guessed columns, this once.
    bool acceptGuessedColumns = false;
};

// 0 done, 1 refused (login, file, database).
int run(AppContext &context, const Request &request, QTextStream &in, QTextStream &out,
        QTextStream &err);

} // namespace BillImportCli
