// What the purses hold, on a household's thirty years of entries: every purse's balance of
// one account at once, as the purse window and the command line ask for it.

#include "common/benchmarkledger.h"
#include "common/benchmarkmain.h"
#include "purse/pursebalances.h"
#include "purse/pursestore.h"

#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

BenchmarkLedger *ledger = nullptr;

bool addPurses()
{
    PurseStore store(*ledger->context);
    const QList<QPair<QString, PurseKind>> purses = {
        {QStringLiteral("工资卡"), PurseKind::DebitCard},
        {QStringLiteral("支付宝"), PurseKind::Alipay},
        {QStringLiteral("微信"), PurseKind::WeChat},
        {QStringLiteral("信用卡"), PurseKind::CreditCard},
    };
    for (const auto &[name, kind] : purses) {
        Purse purse;
        purse.name = name;
        purse.kind = kind;
        purse.openingDate = QDate(1990, 1, 1);
        if (!store.add(purse))
            return false;
    }
    return true;
}

// The sample's entries spread over the five purses (incomes onto the salary card), and the
// credit card repaid from it every month.
bool assignPurses()
{
    QSqlQuery query(ledger->context->database().connection());
    if (!query.exec(QStringLiteral("update t_payout set purse_cd = 'ZJ' || (1 + rowid % 5)"))
        || !query.exec(QStringLiteral("update t_income set purse_cd = 'ZJ2'")))
        return false;
    if (!query.exec(QStringLiteral(
            "insert into t_transfer (transfer_no, account_cd, from_purse_cd, to_purse_cd, amount,"
            " transfer_date, remark)"
            " select 'ZZ' || rowid, 'ZH_001', 'ZJ2', 'ZJ5', 3000, year_month || '-05', ''"
            " from t_sys_months where year_month between '1996-07' and '2026-06'")))
        return false;
    return query.exec(QStringLiteral("analyze"));
}

bool buildLedger()
{
    ledger = new BenchmarkLedger;
    return ledger->openSample(addPurses) && assignPurses();
}

void BM_AllBalances(benchmark::State &state)
{
    const PurseBalances balances(*ledger->context);
    double netWorth = 0;
    for (auto _ : state) {
        const Result<QList<PurseBalance>> computed = balances.asOf(BenchmarkLedger::today());
        if (!computed) {
            state.SkipWithError("the balances could not be read");
            return;
        }
        netWorth = PurseBalances::netWorth(*computed);
    }
    state.counters["net worth"] = netWorth;
}

BENCHMARK(BM_AllBalances)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    const auto describe = [] {
        ledger->describe();
        benchmark::AddCustomContext(
            "transfers", std::to_string(ledger->count(QStringLiteral("select count(*) from t_transfer"))));
    };
    return BenchmarkMain::run(argc, argv, {buildLedger, describe, [] { delete ledger; }});
}
