// The household overview on the thirty-year sample with its scheduled tasks and 20 warning
// rules: every block at once, as the overview is filled, and each block alone, to see which
// one a slow fill comes from. Run with QT_QPA_PLATFORM=offscreen (set when missing).

#include "common/benchmarkledger.h"
#include "common/benchmarkmain.h"
#include "data/appcontext.h"
#include "overview/monthoverview.h"
#include "schedule/sampletasks.h"
#include "warning/warningperiod.h"
#include "warning/warnstore.h"

#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

// Set by buildLedger and deleted by the third hook handed to BenchmarkMain::run; both benchmarks
// reach the sample's context through it.
BenchmarkLedger *ledger = nullptr;

// Rules on the first expense categories in code order, by week and by month.
bool addRules(int count)
{
    // Reads the categories straight from the database, only those of type 'ZC' and in code order,
    // so the same first categories get rules on every build.
    QSqlQuery categories(ledger->context->database().connection());
    if (!categories.exec(QStringLiteral("select item_cd,item_name from t_sys_item"
                                        " where item_type_cd = 'ZC' order by item_cd")))
        return false;
    const WarnStore rules(*ledger->context);
    // Stops at count rules or when the categories run out, whichever comes first; fewer categories
    // than count still returns true. Even i is by week and odd i by month: i=0 is weekly at 100,
    // i=1 monthly at 150, i=19 monthly at 1050.
    for (int i = 0; i < count && categories.next(); ++i) {
        WarnRule rule;
        rule.categoryCode = categories.value(0).toString();
        rule.name = categories.value(1).toString();
        rule.unitCode = i % 2 == 0 ? WarningPeriod::week() : WarningPeriod::month();
        rule.limit = 100 + 50 * i;
        rule.begin = QDate(2020, 1, 1);
        rule.end = QDate(2999, 12, 31);
        rule.wayFlag = QStringLiteral("1");
        // The first failed insert returns false, which makes buildLedger fail; rules already
        // inserted stay in the ledger.
        if (!rules.setWarn(StoreOperation::Insert, rule, QStringLiteral("ZH_001")))
            return false;
    }
    return true;
}

bool buildLedger()
{
    ledger = new BenchmarkLedger;
    // The && order matters: the sample opens first, then the scheduled tasks are added for
    // DemoLedger::maxYears, then the rules; any failing step skips the steps after it.
    return ledger->openSample() && SampleTasks::add(*ledger->context, DemoLedger::maxYears).ok()
           && addRules(20);
}

MonthOverview overview()
{
    // A new overview on the session's account on each call, so BM_FillOverview times the
    // construction along with the load.
    return MonthOverview(*ledger->context, ledger->context->session().accountCode);
}

void BM_FillOverview(benchmark::State &state)
{
    int lines = 0;
    for (auto _ : state) {
        // On failure the benchmark is skipped with the failure's own text.
        const Result<OverviewFigures> figures = overview().load(BenchmarkLedger::today());
        if (!figures) {
            state.SkipWithError(qPrintable(figures.failure().text));
            return;
        }
        // Sum of the four list sizes from the latest fill; DoNotOptimize keeps the value from
        // being dropped, and the counter reports the value from the last iteration.
        lines = int(figures->budget.size() + figures->topCategories.size() + figures->coming.size()
                    + figures->recent.size());
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = lines;
}

// One block per argument, in the order the overview shows them.
void BM_Block(benchmark::State &state)
{
    // Built once, outside the timed loop, so each iteration times only the one block call.
    const MonthOverview blocks = overview();
    const QDate today = BenchmarkLedger::today();
    for (auto _ : state) {
        bool ok = false;
        // The argument comes from DenseRange(0, 6), and names below is indexed in the same order,
        // so a new block needs a case, a name and a wider range. An argument with no case leaves
        // ok false and skips the run.
        switch (state.range(0)) {
        case 0: ok = blocks.totals(today).ok(); break;
        case 1: ok = blocks.budget().ok(); break;
        case 2: ok = blocks.topCategories(today).ok(); break;
        case 3: ok = blocks.lastDays().ok(); break;
        case 4: ok = blocks.coming(nullptr).ok(); break;
        case 5: ok = blocks.recent().ok(); break;
        case 6: ok = blocks.warningCount({}).ok(); break;
        }
        if (!ok) {
            state.SkipWithError("a block failed");
            return;
        }
    }
    static const char *const names[] = {"totals", "budget", "top categories", "last 30 days",
                                        "coming", "recent", "warnings"};
    // The label is set after the loop, from the same argument that chose the block.
    state.SetLabel(names[state.range(0)]);
}

BENCHMARK(BM_FillOverview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Block)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const auto describe = [] {
        ledger->describe();
        // The counts of the rule and task tables are recorded next to the results, so a run shows
        // the data it was measured on.
        benchmark::AddCustomContext("rules", std::to_string(ledger->count(QStringLiteral("select count(*) from t_sys_warn"))));
        benchmark::AddCustomContext("tasks", std::to_string(ledger->count(QStringLiteral("select count(*) from t_sys_autoer"))));
    };
    return BenchmarkMain::run(argc, argv, {buildLedger, describe, [] { delete ledger; }});
}
