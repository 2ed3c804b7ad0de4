/*
 * Books the difference between a counted and a computed purse balance as one entry in the ledger.
 * adjust() opens a write transaction and reads today's balances within it. It rounds the
 * difference, finds or adds the adjustment category for the entry's kind, writes the entry and
 * then commits. If any step fails, it returns before the commit.
 */
#include "purse/balanceadjustment.h"

#include "data/amounts.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/database.h"
#include "ledger/entrystore.h"
#include "masterdata/itemstore.h"
#include "purse/pursebalances.h"
#include "purse/pursetr.h"

#include <cmath>

BalanceAdjustment::BalanceAdjustment(AppContext &context) : m_context(context) {}

QString BalanceAdjustment::categoryName()
{
    return PurseTr::tr("余额调整");
}

Result<QString> BalanceAdjustment::categoryCode(EntryKind kind, bool *added) const
{
    // The category is found by its name, at the top level of the kind's type, so one adjustment
    // category exists per kind.
    const ItemStore items(m_context);
    const QString type = EntryKinds::typeCode(kind);
    QString code;
    const Result<bool> taken = items.nameTaken(categoryName(), true, QStringLiteral("0"), type, &code);
    if (!taken)
        return taken.failure();
    if (*taken)
        return code;
    const Result<bool> written =
        items.setItem(QStringLiteral("0"), QString(), categoryName(), QStringLiteral("0"), type, 0, 0,
                      PurseTr::tr("核对余额时记入的差额"), 1, &code);
    if (!written)
        return written.failure();
    // A write that reports no success, or that leaves no code, counts as a failure, and the caller
    // gets no category to book against.
    if (!*written || code.isEmpty())
        return EntryStore::writeFailure();
    *added = true;
    return code;
}

Result<BalanceAdjustment::Booked> BalanceAdjustment::adjust(const QString &purseCode,
                                                            double realBalance) const
{
    // Rejects NaN, infinities and amounts beyond the largest allowed entry before anything is
    // opened.
    if (!std::isfinite(realBalance) || std::abs(realBalance) > Amounts::maxEntryAmount)
        return Failure{PurseTr::tr("实际余额不是有效的金额，请重新输入！")};
    WriteTransaction transaction(m_context.database());
    if (!transaction.isActive())
        return DataModule::databaseFailure();
    const QDate today = AppClock::today();
    // The balances are read inside the transaction, so the difference matches the book the entry
    // is written into.
    const Result<QList<PurseBalance>> balances = PurseBalances(m_context).asOf(today);
    if (!balances)
        return balances.failure();
    const PurseBalance *purse = nullptr;
    for (const PurseBalance &row : *balances) {
        if (row.purse.code == purseCode)
            purse = &row;
    }
    if (!purse)
        return Failure{PurseTr::tr("该资金账户已不存在，请刷新后重试！")};

    Booked booked;
    // The counted amount is rounded to the fen first, then the difference is rounded as well. For
    // example, counted 100.004 becomes 100.00; with a computed balance of 99.50, that gives 0.50,
    // booked as an income of 0.50.
    booked.difference = Amounts::toFen(Amounts::toFen(realBalance) - purse->balance);
    // No difference: nothing is written, and the result carries no entry number.
    if (booked.difference == 0)
        return booked;
    booked.kind = booked.difference > 0 ? EntryKind::Income : EntryKind::Payout;
    const Result<QString> category = categoryCode(booked.kind, &booked.categoryAdded);
    if (!category)
        return category.failure();
    EntryStore entries(m_context);
    // The entry's amount is always positive; the kind carries the sign.
    const Result<bool> written = entries.write(
        booked.kind, QStringLiteral("0"), QString(), today, *category, std::abs(booked.difference),
        QString(),
        PurseTr::tr("核对余额：账面%1，实际%2")
            .arg(Amounts::money(purse->balance), Amounts::money(realBalance)),
        QStringLiteral("0"), purseCode);
    if (!written)
        return written.failure();
    if (!*written)
        return EntryStore::writeFailure();
    booked.entryNumber = entries.lastNumber();
    if (!transaction.commit())
        return DataModule::databaseFailure();
    return booked;
}
