#pragma once

#include "billimport/billparser.h"

#include <QString>
#include <QStringList>

// Which columns of a bank's CSV hold what. Banks name their columns each in their own way,
// so the user says it once and the mapping is remembered under the header line.
struct BankMapping
{
    int date = -1;
    int amount = -1;
    // Where the amount comes in two columns, amount holds money in and outAmount money out.
    int outAmount = -1;
    // A column saying 收/支 (or 借/贷); without one, and without outAmount, the amount's sign
    // tells: negative is money out.
    int direction = -1;
    int counterparty = -1;
    int note = -1;

    bool complete() const { return date >= 0 && amount >= 0; }
    QString toText() const;
    static BankMapping fromText(const QString &text);
    bool operator==(const BankMapping &other) const { return toText() == other.toText(); }
};

namespace BankBill {
// The row that names the columns: the first of at least three filled cells whose next filled
// row has as many cells; -1 when there is none.
int headerRow(const BillTable &rows);
// The key a mapping is remembered under.
QString headerKey(const QStringList &header);
// A first mapping from the usual column names, for the user to check.
BankMapping guess(const QStringList &header);
// The transactions under the header row; a row that does not fit is refused with its line.
Result<Bill> read(const BillTable &rows, int headerRow, const BankMapping &mapping);
} // namespace BankBill
