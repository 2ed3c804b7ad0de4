#pragma once

#include <QString>
#include <QStringList>

// What the banks and card issuers call their columns: one table of the captions each role
// goes by, in the order a caption is preferred when a statement has several.
namespace BankColumns {

enum class Role {
    Date,         // the day of the transaction
    PostingDate,  // the day the bank booked it: stands in when the transaction's day is empty
    Time,         // a time of day printed apart from the date
    Amount,       // one signed column
    MoneyIn,      // money in, where in and out come in two columns
    MoneyOut,
    Direction,    // 收/支, 借/贷
    Counterparty,
    Note,         // 摘要 and the like
    Status,       // 交易状态
    Balance,      // only a deposit account has one
    CardDigits,   // the last digits of a card: a card statement
};

// A caption as compared: without blanks and line breaks, full-width brackets and slashes as
// ASCII, and without a unit such as "(元)".
QString normalized(const QString &caption);
// The first column of the header holding a caption of the role, by the role's order of
// preference, skipping the columns in except; -1 when none.
int find(const QStringList &header, Role role, const QList<int> &except = {});
// Every column of the role, most preferred first.
QList<int> findAll(const QStringList &header, Role role);
// Whether the row names a date column and an amount (one column, or money in and money out).
bool namesHeader(const QStringList &row);

} // namespace BankColumns
