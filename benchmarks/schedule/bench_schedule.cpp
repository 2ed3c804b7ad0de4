// The scheduled tasks on a household's thirty years of entries: catching up ten years of a daily
// task (3,650 entries), filling the task list with 200 tasks, and backing the ledger up with
// its check. Run with QT_QPA_PLATFORM=offscreen (set when missing).

#include "common/benchmarkledger.h"
#include "common/benchmarkmain.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/cycleunit.h"
#include "data/database.h"
#include "data/ledgerbackup.h"
#include "data/ui/reportlist.h"
#include "ledger/demoledger.h"
#include "schedule/sampletasks.h"
#include "schedule/scheduleengine.h"
#include "schedule/taskstore.h"
#include "schedule/ui/autoer_frm.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Ledger : BenchmarkLedger
{
};

Ledger *ledger = nullptr;
// Taken once, when the file's statics are initialized, so every benchmark here works from the same
// date.
const QDate today = BenchmarkLedger::today();

// Gives only whether the statement ran; the cleanup calls below ignore it.
bool execute(const QString &statement)
{
    QSqlQuery query(ledger->context->database().connection());
    return query.exec(statement);
}

int scalar(const QString &statement)
{
    QSqlQuery query(ledger->context->database().connection());
    // -1 when the statement fails or returns no row, so a count of -1 in the output means the
    // query failed.
    return query.exec(statement) && query.next() ? query.value(0).toInt() : -1;
}

// A daily task that last ran on `lately` and begins the day after it. With lately = today - 3650,
// the engine finds 3,650 days still to book.
AutoTask dailyTask(const QString &name, const QDate &lately)
{
    AutoTask task;
    task.name = name;
    task.categoryCode = QStringLiteral("ZC_0101");
    task.unitCode = CycleUnit::day();
    task.begin = lately.addDays(1);
    task.end = QDate(2999, 12, 31);
    task.lately = lately;
    task.createDate = lately;
    task.accountCode = QStringLiteral("ZH_001");
    task.amount = 12.5;
    return task;
}

bool buildLedger()
{
    ledger = new Ledger;
    return ledger->openSample() && SampleTasks::add(*ledger->context, 10);
}

void BM_CatchUpTenYearsOfADailyTask(benchmark::State &state)
{
    const TaskStore store(*ledger->context);
    int written = 0;
    for (auto _ : state) {
        // Storing the task is kept out of the timing; only the engine run between ResumeTiming and
        // PauseTiming counts.
        state.PauseTiming();
        QString number;
        if (!store.setAutoer(StoreOperation::Insert, dailyTask(QStringLiteral("每日"), today.addDays(-3650)),
                             &number)) {
            state.SkipWithError("task not stored");
            // Breaks out of the loop, leaving written at its value from the previous round.
            break;
        }
        state.ResumeTiming();
        // The counter reports entriesWritten from the last round.
        written = ScheduleEngine(*ledger->context).AutoInsertFinace(AutoTask::entryTask()).entriesWritten;
        state.PauseTiming();
        // Removes every automatic entry on ZC_0101, not only this round's, and then the task by
        // its stored number, so the next round starts with nothing left to catch up.
        execute(QStringLiteral("delete from t_payout where isauto = '1' and payout_item_cd = 'ZC_0101'"));
        execute(QStringLiteral("delete from t_sys_autoer where autoer_no = '%1'").arg(number));
        state.ResumeTiming();
    }
    state.counters["entries"] = written;
}

void BM_FillTaskListOf200(benchmark::State &state)
{
    const TaskStore store(*ledger->context);
    // Counts the JH_01 tasks already there so the list reaches 200. With 200 or more, none are
    // added; a failed count (-1) adds 201.
    const int existing = scalar(QStringLiteral("select count(*) from t_sys_autoer where autoer_type_cd = 'JH_01'"));
    for (int i = existing; i < 200; ++i)
        (void)store.setAutoer(StoreOperation::Insert, dailyTask(QStringLiteral("任务%1").arg(i), today));
    Tautoer_frm window(*ledger->context);
    window.resize(1280, 800);
    window.show();
    for (auto _ : state) {
        // The fill and a repaint of the list are timed together, so the cost includes painting the
        // rows.
        window.fill();
        window.list()->viewport()->repaint();
    }
    state.counters["rows"] = window.list()->topLevelItemCount();
    // Removes the added tasks by their name prefix once the measuring is over.
    execute(QStringLiteral("delete from t_sys_autoer where autoer_name like '任务%'"));
}

void BM_CheckedBackup(benchmark::State &state)
{
    const QString target = ledger->dir.filePath(QStringLiteral("back/copy.mdb"));
    for (auto _ : state) {
        // A backup never replaces a file: each round's copy takes the last one's place.
        state.PauseTiming();
        // Removing the file is left out of the timing.
        QFile::remove(target);
        state.ResumeTiming();
        if (const Result<> copied = LedgerBackup::copyTo(ledger->context->database(), target); !copied) {
            state.SkipWithError(qPrintable(copied.failure().text));
            break;
        }
    }
    // The size of the last copy written.
    state.counters["bytes"] = double(QFileInfo(target).size());
}

BENCHMARK(BM_CatchUpTenYearsOfADailyTask)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillTaskListOf200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckedBackup)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const auto describe = [] {
        ledger->describe();
        benchmark::AddCustomContext("payout entries",
                                    std::to_string(scalar("select count(*) from t_payout")));
    };
    return BenchmarkMain::run(argc, argv, {buildLedger, describe, [] { delete ledger; }});
}
