#pragma once

#include "billimport/billparser.h"

#include <QString>

class PurseMatcher;

// The two purses money moved between in a row of a bill that is a transfer of one's own:
// which one the payment column (or a bank statement's own purse) gave, and which one the
// kind of the row names (零钱提现: from 零钱 to the card; 余额宝转入: from the card to 余额宝;
// 信用卡还款: from the card paid with to the credit card).
struct TransferEnds
{
    enum class Given { None, From, To };

    QString from; // empty: not found
    QString to;
    // Which end is the purse passed in as the payment's: the one a choice of the user for
    // the payment text (or the statement) replaces.
    Given paymentEnd = Given::None;

    bool complete() const { return !from.isEmpty() && !to.isEmpty() && from != to; }

    // paymentPurse: the purse the payment text stands for (a choice remembered or the
    // matcher's), or a bank statement's purse; empty when unknown.
    static TransferEnds of(const BillTransaction &row, BillSource source, const PurseMatcher &matcher,
                           const QString &paymentPurse);
};
