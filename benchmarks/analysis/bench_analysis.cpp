// The analysis windows on a household's thirty years of entries (about 115,000): each
// window's statement over the widest span the pickers allow with "全部" everywhere, and the
// window's table and chart shown for it. The balance window reads the current year when it
// opens. Run with QT_QPA_PLATFORM=offscreen (set when missing).

#include "analysis/analysisquery.h"
#include "analysis/analysisstatements.h"
#include "analysis/ui/analyse_balance_frm.h"
#include "analysis/ui/analysisfilterbar.h"
#include "analysis/ui/analysiswindow.h"
#include "common/benchmarkledger.h"
#include "common/benchmarkmain.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/picklist.h"
#include "ledger/demoledger.h"

#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Ledger adds nothing to BenchmarkLedger; it only gives this file's global ledger a type of its
// own inside the unnamed namespace.
struct Ledger : BenchmarkLedger
{
};

// Created by buildLedger during set-up, before any benchmark is registered, and deleted by main's
// tear-down after every benchmark has run; the benchmarks dereference it without checking it.
Ledger *ledger = nullptr;

// Each entry gives two benchmarks: its name follows "Statement/" in one registration and
// "TableAndChart/" in the other.
struct WindowKindUnderTest
{
    const char *name;
    EntryKind kind;
    AnalysisDimension dimension;
};

// Two entry kinds times four dimensions make eight entries, so sixteen benchmarks are registered
// from this table, plus the two balance benchmarks.
const WindowKindUnderTest windowKinds[] = {
    {"payout_by_date", EntryKind::Payout, AnalysisDimension::ByDate},
    {"payout_by_item", EntryKind::Payout, AnalysisDimension::ByItem},
    {"payout_by_member", EntryKind::Payout, AnalysisDimension::ByMember},
    {"payout_composite", EntryKind::Payout, AnalysisDimension::Composite},
    {"income_by_date", EntryKind::Income, AnalysisDimension::ByDate},
    {"income_by_item", EntryKind::Income, AnalysisDimension::ByItem},
    {"income_by_member", EntryKind::Income, AnalysisDimension::ByMember},
    {"income_composite", EntryKind::Income, AnalysisDimension::Composite},
};

// The widest span the year pickers allow, every category and member.
AnalysisFilter widest()
{
    // From January 1899 to December 2999, with the all-entries pick in each of the three text
    // fields.
    const QString all = PickList::allEntries();
    return {1899, 1, 2999, 12, all, all, all};
}

int scalar(const QString &statement)
{
    QSqlQuery query(ledger->context->database().connection());
    // Returns -1 when the statement fails or returns no row, so a failed count shows up as -1 in
    // the context lines and does not stop the run.
    return query.exec(statement) && query.next() ? query.value(0).toInt() : -1;
}

bool buildLedger()
{
    ledger = new Ledger;
    return ledger->openSample();
}

// The statement alone: prepared, run, every row read.
void BM_Statement(benchmark::State &state, EntryKind kind, AnalysisDimension dimension)
{
    // The statement is built once, outside the timed loop, so only running it and reading the rows
    // is measured; if connectSqlStr fails, an empty SqlStatement is used, and the first exeQuery
    // skips the benchmark with an error.
    const AnalysisQuery query(*ledger->context, kind, dimension);
    const SqlStatement statement = query.connectSqlStr(widest()).valueOr(SqlStatement());
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery run = ledger->context->data().newQuery();
        if (!ledger->context->data().exeQuery(statement, run)) {
            state.SkipWithError("the statement failed");
            return;
        }
        // Reset on every iteration so the counter reports the rows of a single run, not their
        // total across iterations.
        rows = 0;
        while (run.next()) {
            benchmark::DoNotOptimize(run.value(1));
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}

void BM_BalanceStatement(benchmark::State &state)
{
    // BenchmarkLedger fixes the clock on 17 June 2026, so this always reads 2026.
    const SqlStatement statement = AnalysisStatements::balance(AppClock::today().year());
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery run = ledger->context->data().newQuery();
        if (!ledger->context->data().exeQuery(statement, run)) {
            state.SkipWithError("the statement failed");
            return;
        }
        for (rows = 0; run.next(); ++rows)
            benchmark::DoNotOptimize(run.value(3));
    }
    state.counters["rows"] = rows;
}

// "开始分析" with the widest filter until the table and the chart are painted.
void BM_TableAndChart(benchmark::State &state, EntryKind kind, AnalysisDimension dimension)
{
    // A single window serves every iteration; only the analysis, the event turn and the repaint
    // are timed.
    AnalysisWindow window(*ledger->context, kind, dimension);
    // The window is a stack object, so Qt must not delete it when it is closed.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1280, 800);
    window.show();
    window.init();
    // The filter is filled once; each analyse() call reads it from the bar again.
    window.filterBar()->fill(widest());
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.analyse();
        QCoreApplication::processEvents(); // the chart lays itself out on the next turn
        window.repaint();
    }
    // The table's row count after the last analysis.
    state.counters["rows"] = window.grid()->model()->rowCount();
}

// The balance window reads its year when it opens.
void BM_BalanceWindow(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        // Built inside the loop because the window reads its year only when it opens, so each
        // iteration times the full opening.
        Tanalyse_balance_frm window(*ledger->context);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.resize(1280, 800);
        window.show();
        window.init();
        QCoreApplication::processEvents();
        window.repaint();
        rows = window.grid()->model()->rowCount();
    }
    state.counters["rows"] = rows;
}

void registerBenchmarks()
{
    // The names are built at run time, which is why RegisterBenchmark is used here rather than the
    // BENCHMARK macro.
    for (const WindowKindUnderTest &under : windowKinds)
        benchmark::RegisterBenchmark((std::string("Statement/") + under.name).c_str(),
                                     BM_Statement, under.kind, under.dimension)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Statement/balance", BM_BalanceStatement)
        ->Unit(benchmark::kMillisecond);
    for (const WindowKindUnderTest &under : windowKinds)
        benchmark::RegisterBenchmark((std::string("TableAndChart/") + under.name).c_str(),
                                     BM_TableAndChart, under.kind, under.dimension)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TableAndChart/balance", BM_BalanceWindow)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    // Registration comes only after the ledger is built; BenchmarkMain::run calls this after
    // benchmark::Initialize and returns 1 without measuring anything if it returns false.
    const auto setUp = [] {
        if (!buildLedger())
            return false;
        registerBenchmarks();
        return true;
    };
    const auto describe = [] {
        ledger->describe();
        benchmark::AddCustomContext("payout entries",
                                    std::to_string(scalar("select count(*) from t_payout")));
        benchmark::AddCustomContext("income entries",
                                    std::to_string(scalar("select count(*) from t_income")));
    };
    // The tear-down deletes the ledger after benchmark::Shutdown, once nothing still uses it.
    return BenchmarkMain::run(argc, argv, {setUp, describe, [] { delete ledger; }});
}
