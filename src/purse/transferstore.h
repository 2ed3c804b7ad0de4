#pragma once

#include "data/result.h"

#include <QDate>
#include <QString>

#include <optional>

class AppContext;

// Money moved from one purse of the logged-in account to another: a credit card repaid from
// a bank card, cash taken from a card. Neither an expense nor an income; a fee is booked as
// an ordinary expense of the purse the money left.
struct Transfer
{
    QString number; // "ZZ4"; empty for a transfer not yet added
    QString fromPurseCode;
    QString toPurseCode;
    double amount = 0;
    QDate date;
    double fee = 0; // 0: none
    QString feeCategoryCode; // an expense category, needed with a fee
    QString feeMemberCode;
    QString remark;
    QString feeEntryNumber; // as stored: the fee's expense entry, empty when none
};

// Adds, changes and deletes transfers, each with its fee entry in the same transaction, so
// a refused or failed write leaves nothing behind. Refusals come back with the text the user
// is shown.
class TransferStore
{
public:
    explicit TransferStore(AppContext &context);

    Result<std::optional<Transfer>> find(const QString &number) const;
    // The new transfer's number.
    Result<QString> add(const Transfer &transfer) const;
    // The number says which transfer; its fee entry is booked anew from the given fee.
    Result<> edit(const Transfer &transfer) const;
    // False when there was no such transfer.
    Result<bool> remove(const QString &number) const;

    static constexpr int maxRemarkBytes = 255;

private:
    Result<> check(const Transfer &transfer, const Transfer *stored) const;
    Result<> checkPurse(const QString &code, const QString &storedCode, const QString &whichEnd) const;
    Result<QString> bookFee(const Transfer &transfer) const;
    Result<> dropFee(const QString &feeEntryNumber) const;

    AppContext &m_context;
};
