#pragma once

#include "billimport/billparser.h"

#include <QString>
#include <QStringList>

// Which columns of a bank's statement hold what. Banks name their columns each in their own
// way: the program guesses from the usual names, the user confirms or corrects it once, and
// the mapping is remembered under the header line.
struct BankMapping
{
    int date = -1;
    // Read when the date cell is empty: card statements leave the day of the purchase empty
    // for fees and interest, which only have the day they were booked.
    int postingDate = -1;
    // A time of day printed in a column of its own.
    int time = -1;
    int amount = -1;
    // Where the amount comes in two columns, amount holds money in and outAmount money out.
    int outAmount = -1;
    // A column saying 收/支 (or 借/贷); without one, and without outAmount, the amount's sign
    // tells.
    int direction = -1;
    int counterparty = -1;
    int note = -1;
    // 交易状态: failed, cancelled and reversed transactions moved no money.
    int status = -1;
    // A credit card's statement: a positive amount is spending, a negative one a refund or a
    // repayment, and repayments are transfers between one's own purses. Otherwise a negative
    // amount is money out.
    bool card = false;

    bool complete() const { return date >= 0 && amount >= 0; }
    QString toText() const;
    static BankMapping fromText(const QString &text);
    bool operator==(const BankMapping &other) const { return toText() == other.toText(); }
};

namespace BankBill {
// The row that names the columns: the first that names a date and an amount with the words
// banks use; failing that (a bank we do not know), the first of at least three filled cells
// whose next filled row has as many cells, for the user to map by hand; -1 when there is none.
int headerRow(const BillTable &rows);
// The key a mapping is remembered under.
QString headerKey(const QStringList &header);
// A first mapping from the usual column names and what the first rows hold, for the user to
// check; a card statement is told by its title, its columns or its repayments.
BankMapping guess(const BillTable &rows, int headerRow);
// The mapping in words, as the user checks it: "日期：交易日期，金额：交易金额，负数为支出…".
QString describe(const BankMapping &mapping, const QStringList &header);
// The transactions under the header row, up to the last dated row; a row inside the table
// that does not fit is refused with its line.
Result<Bill> read(const BillTable &rows, int headerRow, const BankMapping &mapping);
} // namespace BankBill
