#pragma once

#include "data/result.h"
#include "purse/purse.h"

#include <QDate>
#include <QList>

class AppContext;

// A purse with what it holds at the end of a day.
struct PurseBalance
{
    Purse purse;
    double balance = 0; // below 0: owed, as on a credit card
};

// What the purses of the logged-in account hold, computed from their opening, entries and
// transfers whenever asked, never stored: deleting an entry or a transfer changes the
// balance by itself. An entry without a purse counts in none.
class PurseBalances
{
public:
    explicit PurseBalances(const AppContext &context);

    // Every purse of the account, stopped ones included, in list order, with its balance at
    // the end of that day: the opening (once its date has come) plus incomes, less expenses
    // (a transfer's fee is one), plus transfers in, less transfers out, each up to that day.
    Result<QList<PurseBalance>> asOf(const QDate &day) const;

    // What the household owns: the sum of the balances, an owed credit card taking away.
    // Stopped purses count with what they still hold.
    static double netWorth(const QList<PurseBalance> &balances);

private:
    const AppContext &m_context;
};
