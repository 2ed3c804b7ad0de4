// The warning evaluation a login runs, on a household's thirty years of entries with 300
// categories and 50 rules: the evaluation alone, and the result window filled with its rows.
// Run with QT_QPA_PLATFORM=offscreen (set when missing).

#include "common/benchmarkledger.h"
#include "common/benchmarkmain.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/ui/reportlist.h"
#include "ledger/demoledger.h"
#include "masterdata/itemstore.h"
#include "warning/ui/warn_result_frm.h"
#include "warning/warningevaluation.h"
#include "warning/warningperiod.h"
#include "warning/warnstore.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Ledger : BenchmarkLedger
{
};

Ledger *ledger = nullptr;

// -1 when the statement fails or returns no row.
int scalar(const QString &statement)
{
    QSqlQuery query(ledger->context->database().connection());
    return query.exec(statement) && query.next() ? query.value(0).toInt() : -1;
}

// Small categories under the existing big ones until the ledger has `total` categories; the
// sample ledger then books on them now and then too.
bool addCategories(int total)
{
    const ItemStore items(*ledger->context);
    QSqlQuery bigs(ledger->context->database().connection());
    if (!bigs.exec(QStringLiteral("select item_cd,item_type_cd from t_sys_item"
                                  " where item_type_cd in ('ZC','SR') and parent_item_cd = '0'")))
        return false;
    QList<QPair<QString, QString>> parents;
    while (bigs.next())
        parents.append({bigs.value(0).toString(), bigs.value(1).toString()});
    // Starts from the current number of ZC and SR categories; if that is already total or more,
    // nothing is added. Each new category is named by n and goes under the big categories in turn:
    // with 3 parents, n=10 goes under parents[1].
    for (int n = scalar(QStringLiteral("select count(*) from t_sys_item where item_type_cd in ('ZC','SR')"));
         n < total; ++n) {
        const auto &[parent, type] = parents[n % parents.size()];
        // The first failed insert returns false, which fails the build.
        if (!items.setItem(QStringLiteral("0"), QString(), QStringLiteral("细类%1").arg(n), parent,
                           type, 0, 0, QString(), 1))
            return false;
    }
    return true;
}

// Rules on the first categories in code order, half by week and half by month, with limits
// some of them pass.
bool addRules(int count)
{
    QSqlQuery categories(ledger->context->database().connection());
    if (!categories.exec(QStringLiteral("select item_cd,item_name from t_sys_item"
                                        " where item_type_cd in ('ZC','SR') order by item_cd")))
        return false;
    const WarnStore rules(*ledger->context);
    // Covers the first count categories of either type in code order, and stops early if there are
    // fewer.
    for (int i = 0; i < count && categories.next(); ++i) {
        WarnRule rule;
        rule.categoryCode = categories.value(0).toString();
        rule.name = categories.value(1).toString();
        // Limits grow as 50 + 40 * i, from 50 for i=0 to 2010 for i=49. The way flag is "0" for
        // each i divisible by 3 (0, 3, … 48), which is 17 of the 50 rules.
        rule.unitCode = i % 2 == 0 ? WarningPeriod::week() : WarningPeriod::month();
        rule.limit = 50 + 40 * i;
        rule.begin = QDate(2020, 1, 1);
        rule.end = QDate(2999, 12, 31);
        rule.wayFlag = i % 3 == 0 ? QStringLiteral("0") : QStringLiteral("1");
        if (!rules.setWarn(StoreOperation::Insert, rule, QStringLiteral("ZH_001")))
            return false;
    }
    return true;
}

bool buildLedger()
{
    ledger = new Ledger;
    // addCategories(300) goes to openSample as a callback; the rules are added only if openSample
    // returns true.
    return ledger->openSample([] { return addCategories(300); }) && addRules(50);
}

void BM_EvaluateWarnings(benchmark::State &state)
{
    // Built once outside the loop, so each iteration times only financeWarn.
    const WarningEvaluation evaluation(*ledger->context);
    qsizetype rows = 0;
    for (auto _ : state) {
        const WarningEvaluation::Outcome outcome = evaluation.financeWarn();
        // The counter reports the row count of the last evaluation.
        rows = outcome.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_ResultWindowAtLogin(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        // The window is created, shown, filled and repainted in each iteration, so its
        // construction and showing are timed too; it is destroyed at the end of each round.
        Twarn_result_frm window(*ledger->context);
        window.resize(1280, 800);
        window.show();
        window.init();
        window.list()->viewport()->repaint();
        rows = window.list()->topLevelItemCount();
    }
    state.counters["rows"] = rows;
}

BENCHMARK(BM_EvaluateWarnings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultWindowAtLogin)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const auto describe = [] {
        ledger->describe();
        benchmark::AddCustomContext("payout entries",
                                    std::to_string(scalar("select count(*) from t_payout")));
        // Records the category and rule counts next to the results, so a run shows the data it was
        // measured on.
        benchmark::AddCustomContext(
            "categories",
            std::to_string(scalar("select count(*) from t_sys_item where item_type_cd in ('ZC','SR')")));
        benchmark::AddCustomContext("rules", std::to_string(scalar("select count(*) from t_sys_warn")));
    };
    return BenchmarkMain::run(argc, argv, {buildLedger, describe, [] { delete ledger; }});
}
