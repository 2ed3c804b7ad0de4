/*
 * Computes each purse's balance on demand with one query. The query joins the opening amount with
 * four correlated sums over incomes, expenses and transfers in either direction. Each sum is
 * limited to the day asked for. netWorth then adds up the balances that asOf returned.
 */
#include "purse/pursebalances.h"

#include "data/amounts.h"
#include "data/appcontext.h"

#include <QSqlQuery>

PurseBalances::PurseBalances(const AppContext &context) : m_context(context) {}

Result<QList<PurseBalance>> PurseBalances::asOf(const QDate &day) const
{
    // Each sum reads one purse's run of a covering index (purse, date, amount), never the
    // rows, nor the entries of other purses or of none.
    const SqlStatement statement(
        QStringLiteral(
            "select %1,"
            " iif(p.opening_date <= :day, p.opening_amt, 0)"
            " + coalesce((select sum(income_amt) from t_income"
            "   where purse_cd = p.purse_cd and income_date <= :day), 0)"
            " - coalesce((select sum(payout_amt) from t_payout"
            "   where purse_cd = p.purse_cd and payout_date <= :day), 0)"
            " + coalesce((select sum(amount) from t_transfer"
            "   where to_purse_cd = p.purse_cd and transfer_date <= :day), 0)"
            " - coalesce((select sum(amount) from t_transfer"
            "   where from_purse_cd = p.purse_cd and transfer_date <= :day), 0)"
            " from t_purse p where p.account_cd = :account")
                .arg(Purse::columns(QStringLiteral("p")))
            + Purse::listOrder(QStringLiteral("p")),
        {{QStringLiteral(":day"), day.toString(Qt::ISODate)},
         {QStringLiteral(":account"), m_context.session().accountCode}});
    QSqlQuery query = m_context.data().newQuery();
    query.setForwardOnly(true);
    if (const Result<> ran = m_context.data().exeQuery(statement, query); !ran)
        return ran.failure();
    QList<PurseBalance> balances;
    while (query.next()) {
        PurseBalance row;
        row.purse = Purse::fromQuery(query);
        // Sums of binary fractions drift below the fen; the balance is money.
        row.balance = Amounts::toFen(query.value(9).toDouble());
        balances.append(row);
    }
    return balances;
}

double PurseBalances::netWorth(const QList<PurseBalance> &balances)
{
    double sum = 0;
    for (const PurseBalance &row : balances)
        sum += row.balance;
    // The sum is rounded again, since adding many rounded balances can drift as well.
    return Amounts::toFen(sum);
}
