// What the purses hold, on a household's thirty years of entries: every purse's balance of
// one account at once, as the purse window and the command line ask for it.

#include "common/benchmarkledger.h"
#include "common/benchmarkmain.h"
#include "purse/pursebalances.h"


#include <benchmark/benchmark.h>

namespace {

BenchmarkLedger *ledger = nullptr;

// The sample comes with its purses, its entries spread over them and the monthly transfers.
bool buildLedger()
{
    ledger = new BenchmarkLedger;
    return ledger->openSample();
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
