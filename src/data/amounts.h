#pragma once

#include <QString>

// Amounts of money as the ledger shows and reads them.
namespace Amounts {
// The shortest decimal text that reads back as the same number, never in exponent form
// (12, 12.5, 0.1, 1500000).
QString text(double amount);
// An amount as every list, grid, report and message shows it: rounded to the fen (halves away
// from zero, on the decimal digits the number reads as, so 1.005 gives 1.01), two decimals,
// thousands grouped with "," (22,935.20; -1,234.50). A value that rounds to nothing reads
// 0.00, never -0.00; something that is no number reads empty. Fields the user types into keep
// text(), which parse() reads back.
QString money(double amount);
// money() behind the yuan sign, the sign of a negative amount after it (￥-1,234.50).
QString yuan(double amount);
// Reads an amount as typed: a whole number or, failing that, a decimal number; blanks
// around it are ignored. False for anything else, including numbers too large to hold.
bool parse(const QString &text, double *amount);

// The largest amount one entry holds: beyond it a double no longer keeps every fen.
inline constexpr double maxEntryAmount = 9999999999.99;
// The amount rounded to the fen, halves away from zero.
double toFen(double amount);
// Whether an amount can be booked as an entry, whichever way it arrives (typed, imported,
// migrated, scheduled): finite, above 0 once rounded to the fen, at most maxEntryAmount.
bool isEntryAmount(double amount);
// Why an amount cannot be booked, in the words the entry dialogs use; empty when it can.
QString entryAmountProblem(double amount);
} // namespace Amounts
