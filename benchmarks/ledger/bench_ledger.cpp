// The ledger's speed on a household's thirty years of entries: opening the expense list with a
// six-month display period, building its text report, exporting it, and copying a day of
// 200 entries from yesterday. Run with QT_QPA_PLATFORM=offscreen (set when missing).
// With BENCH_LEDGER_KEEP=FILE set, the sample ledger is also saved to FILE and the expense
// list's statement is printed with its values written in, to time it in the sqlite3 shell.

#include "common/benchmarkledger.h"
#include "common/benchmarkmain.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/entrykind.h"
#include "data/sqlcatalogue.h"
#include "data/ui/prompt.h"
#include "ledger/demoledger.h"
#include "ledger/entrylistmodel.h"
#include "ledger/ui/entrylistcommands.h"
#include "ledger/ui/entrylistview.h"
#include "ledger/ui/payout_frm.h"

#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Answers every question with Yes except the offer to open the saved workbook, and saves
// exports to a fixed file.
class BenchmarkPrompt final : public Prompt
{
public:
    // Set by buildLedger to a file in the ledger's folder and returned for every save dialog, so
    // each export overwrites the same file.
    QString exportFile;
    // Information and warnings are dropped so that they never wait for input.
    void info(const QString &, const QString &) override {}
    void warn(const QString &, const QString &) override {}
    // Errors still reach the log, so a failing command shows up there.
    void error(const QString &, const QString &text) override { qWarning("%s", qPrintable(text)); }
    bool ask(const QString &, const QString &text) override
    {
        // Only the text's prefix is tested; any other question, including unexpected ones, is
        // answered yes.
        return !text.startsWith(QStringLiteral("保存成功"));
    }
    QString openFile(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFile(const QString &, const QString &, const QString &) override
    {
        return exportFile;
    }
    QString pickFolder(const QString &, const QString &) override { return {}; }
    QString pickColor(const QString &, const QString &) override { return {}; }
};

struct Ledger : BenchmarkLedger
{
    // Lives exactly as long as the ledger; buildLedger installs it and main's tear-down uninstalls
    // it before the ledger is deleted.
    BenchmarkPrompt prompt;
};

Ledger *ledger = nullptr;

// The sqlite3 shell's view of the list: the same ledger file and the same statement.
void keepForTheShell(const QString &file)
{
    // VACUUM INTO writes a copy of the whole database to the file; a failure only warns, and the
    // statement is still printed.
    QSqlQuery query(ledger->context->database().connection());
    query.prepare(QStringLiteral("VACUUM INTO ?"));
    query.addBindValue(file);
    if (!query.exec())
        qWarning("benchmark: the ledger could not be saved to %s", qPrintable(file));
    // The payout display statement from the catalogue, with the ordering appended here.
    SqlStatement statement =
        ledger->context->catalogue().getSqlStr(EntryKinds::displayKey(EntryKind::Payout));
    statement.append(QStringLiteral(" order by a.payout_date desc,a.create_date desc"));
    QString text = statement.text;
    // Each placeholder key is replaced by its value quoted as text, whatever the value's type.
    for (auto it = statement.values.cbegin(); it != statement.values.cend(); ++it)
        text.replace(it.key(), QLatin1Char('\'') + it.value().toString() + QLatin1Char('\''));
    std::fprintf(stderr, "ledger saved to %s\nlist statement:\n%s;\n", qPrintable(file),
                 qPrintable(text));
}

bool buildLedger()
{
    ledger = new Ledger;
    if (!ledger->openSample())
        return false;
    // Sets the six-month display period for the payout list before any window reads its settings.
    ledger->context->settings().setIniValue(QStringLiteral("DisplayCyc"), QStringLiteral("payout"),
                                            QStringLiteral("6"));
    ledger->context->settings().setIniValue(QStringLiteral("viewModule"),
                                            QStringLiteral("viewModule"), QStringLiteral("0"));
    ledger->prompt.exportFile = ledger->dir.filePath(QStringLiteral("export.xlsx"));
    // Installed before any window is opened, so every dialog the commands raise goes to this
    // prompt.
    Prompt::install(&ledger->prompt);
    // Only when the variable is set and not empty.
    if (const QString keep = qEnvironmentVariable("BENCH_LEDGER_KEEP"); !keep.isEmpty())
        keepForTheShell(keep);
    return true;
}

int scalar(const QString &statement)
{
    QSqlQuery query(ledger->context->database().connection());
    return query.exec(statement) && query.next() ? query.value(0).toInt() : -1;
}

std::unique_ptr<Tpayout_frm> openExpenseList()
{
    auto window = std::make_unique<Tpayout_frm>(*ledger->context);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(1280, 800);
    window->show();
    // init() runs after show(), on a window that is already sized.
    window->init();
    // Until the grid is painted with its rows.
    window->view()->grid()->viewport()->repaint();
    // Lets the events queued by showing and painting run before the window is returned.
    QCoreApplication::processEvents();
    return window;
}

void BM_OpenExpenseList(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        auto window = openExpenseList();
        rows = window->view()->model().rowCount();
        // Destroying the window and letting its remaining events run are excluded from the timing.
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void BM_BuildTextReport(benchmark::State &state)
{
    auto window = openExpenseList();
    EntryListView *view = window->view();
    view->showTextView();
    qsizetype characters = 0;
    for (auto _ : state) {
        view->refresh(); // re-runs the list and rebuilds the report
        view->memo()->viewport()->repaint();
        // Taken on every iteration; the last value is reported.
        characters = view->memo()->document()->characterCount();
    }
    state.counters["rows"] = view->model().rowCount();
    state.counters["characters"] = double(characters);
}

// The report written whole, as on the first switch to the text view.
void BM_BuildTextReportAfresh(benchmark::State &state)
{
    auto window = openExpenseList();
    EntryListView *view = window->view();
    view->showTextView();
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing outside the timing makes every refresh write the report from nothing.
        view->memo()->clear();
        state.ResumeTiming();
        view->refresh();
        view->memo()->viewport()->repaint();
    }
    state.counters["rows"] = view->model().rowCount();
    state.counters["characters"] = double(view->memo()->document()->characterCount());
}

// A refresh after one entry was made meanwhile, the usual reason for one.
void BM_BuildTextReportNewEntry(benchmark::State &state)
{
    auto window = openExpenseList();
    EntryListView *view = window->view();
    view->showTextView();
    QSqlQuery query(ledger->context->database().connection());
    // Prepared once and rebound on each iteration; payout numbers run N1, N2 and so on.
    query.prepare(QStringLiteral("insert into t_payout (payout_no,payout_date,create_date,"
                                 "payout_account_cd,payout_item_cd,payout_amt,payout_obj_cd,"
                                 "payout_remark,isauto) values (?,?,?,'ZH_001','ZC_0101',12.5,"
                                 "'CY1','午饭','0')"));
    const QString today = AppClock::today().toString(Qt::ISODate);
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        query.addBindValue(QStringLiteral("N%1").arg(++added));
        query.addBindValue(today);
        // Stamped with the fixed clock's 10:30, like an entry made now.
        query.addBindValue(today + QStringLiteral(" 10:30:00"));
        query.exec();
        state.ResumeTiming();
        view->refresh();
        view->memo()->viewport()->repaint();
    }
    state.counters["rows"] = view->model().rowCount();
    // Removes the entries this benchmark added, by their N prefix, so later benchmarks see the
    // sample again.
    query.exec(QStringLiteral("delete from t_payout where payout_no like 'N%'"));
}

void BM_ExportExpenseList(benchmark::State &state)
{
    auto window = openExpenseList();
    // Each export overwrites the same file; the byte count below is that of the last one.
    for (auto _ : state)
        window->view()->commands().exportRows();
    state.counters["rows"] = window->view()->model().rowCount();
    state.counters["bytes"] = double(QFileInfo(ledger->prompt.exportFile).size());
}

void BM_CopyYesterday200(benchmark::State &state)
{
    auto window = openExpenseList();
    QSqlQuery query(ledger->context->database().connection());
    // With the clock fixed, yesterday is 2026-06-16 and today is 2026-06-17.
    const QString yesterday = AppClock::today().addDays(-1).toString(Qt::ISODate);
    const QString today = AppClock::today().toString(Qt::ISODate);
    // Exactly 200 hand-made expenses yesterday.
    query.exec(QStringLiteral("delete from t_payout where payout_date = '%1'").arg(yesterday));
    query.prepare(QStringLiteral("insert into t_payout (payout_no,payout_date,create_date,"
                                 "payout_account_cd,payout_item_cd,payout_amt,payout_obj_cd,"
                                 "payout_remark,isauto) values (?,?,?,'ZH_001','ZC_0101',?,'CY1',"
                                 "'早餐','0')"));
    for (int i = 0; i < 200; ++i) {
        query.addBindValue(QStringLiteral("Y%1").arg(i));
        query.addBindValue(yesterday);
        query.addBindValue(yesterday + QStringLiteral(" 08:00:00"));
        // Amounts run from 5.5 to 204.5.
        query.addBindValue(5.5 + i);
        query.exec();
    }
    // Each run starts without today's copy.
    const auto undoCopy = [&] {
        query.exec(QStringLiteral("delete from t_copy_status"));
        query.exec(QStringLiteral("delete from t_payout where payout_date = '%1'"
                                  " and create_date = '%1 10:30:00'")
                       .arg(today));
    };
    undoCopy();
    // Counted after the undo, so the difference below is what a single copy adds.
    const int before = scalar(QStringLiteral("select count(*) from t_payout"));
    int copied = 0;
    for (auto _ : state) {
        state.PauseTiming();
        undoCopy();
        state.ResumeTiming();
        window->view()->commands().copyYesterday(); // the command, with the list re-run afterwards
        state.PauseTiming();
        // Counted outside the timing; 200 if every entry was copied.
        copied = scalar(QStringLiteral("select count(*) from t_payout")) - before;
        state.ResumeTiming();
    }
    state.counters["copied"] = copied;
}

BENCHMARK(BM_OpenExpenseList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BuildTextReport)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BuildTextReportAfresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BuildTextReportNewEntry)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ExportExpenseList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CopyYesterday200)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    // Runs after set-up succeeds and before any measurement.
    const auto describe = [] {
        ledger->describe();
        benchmark::AddCustomContext("payout entries",
                                    std::to_string(scalar("select count(*) from t_payout")));
        benchmark::AddCustomContext("income entries",
                                    std::to_string(scalar("select count(*) from t_income")));
    };
    const auto tearDown = [] {
        // Uninstalled before the ledger that owns the prompt is deleted.
        Prompt::install(nullptr);
        delete ledger;
    };
    return BenchmarkMain::run(argc, argv, {buildLedger, describe, tearDown});
}
