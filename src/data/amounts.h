#pragma once

#include <QString>

// Amounts of money as the ledger shows and reads them.
namespace Amounts {
// The shortest decimal text that reads back as the same number, never in exponent form
// (12, 12.5, 0.1, 1500000).
QString text(double amount);
// Reads an amount as typed: a whole number or, failing that, a decimal number; blanks
// around it are ignored. False for anything else, including numbers too large to hold.
bool parse(const QString &text, double *amount);
} // namespace Amounts
