#pragma once

#include "data/entrykind.h"
#include "data/result.h"

#include <QString>

class AppContext;

// "核对余额": the user counts what a purse really holds and the book follows. The difference
// to the computed balance of today is booked as an income (more was there) or an expense
// (less was there) of the big category "余额调整" in that purse, dated today; the category
// is added to the tree the first time it is needed, where the user sees and may rename it.
class BalanceAdjustment
{
public:
    struct Booked
    {
        double difference = 0; // the real balance less the computed one; 0: nothing booked
        EntryKind kind = EntryKind::Income;
        QString entryNumber;   // empty when nothing was booked
        bool categoryAdded = false;
    };

    explicit BalanceAdjustment(AppContext &context);

    // All or nothing: the category and the entry are written in one transaction.
    Result<Booked> adjust(const QString &purseCode, double realBalance) const;

    static QString categoryName(); // "余额调整"

private:
    Result<QString> categoryCode(EntryKind kind, bool *added) const;

    AppContext &m_context;
};
