// A bill of 50,000 transactions on a household's thirty years of entries (the sample ledger,
// made once per run), with 20 rules and 200 remembered counterparties: the preview (file read,
// parsed, proposed, shown in its window), for an Alipay CSV and for a WeChat Pay workbook, the
// workbook's cells read alone, and the write of every ticked row. Run with
// QT_QPA_PLATFORM=offscreen (set when missing).

#include "billimport/billfile.h"
#include "billimport/billimporter.h"
#include "billimport/billmemory.h"
#include "billimport/ui/bill_import_frm.h"
#include "billimport/ui/importpreviewmodel.h"
#include "billimport/xlsxsheet.h"
#include "common/benchmarkledger.h"
#include "common/benchmarkmain.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/database.h"
#include "data/picklist.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <memory>

namespace {

// Both files are written once by buildLedger into the ledger's temporary folder; BM_Preview
// chooses between them through a pointer to one of these members.
struct Ledger : BenchmarkLedger
{
    QString csvPath;
    QString workbookPath;
};

Ledger *ledger = nullptr;
// Both bill writers produce this many transactions, and BM_Preview checks that its window shows
// exactly this many rows.
constexpr int billRows = 50'000;
// Counterparty names repeat with i % 400, so each of the 400 names occurs 125 times in a
// 50,000-row bill; the rules target names 300 to 433 in steps of 7, so only the first 15 rules
// (300 to 398) match names that occur.
constexpr int counterparties = 400;
// The same date BenchmarkLedger fixes the clock on, so every transaction falls within the 180 days
// that end on the ledger's today.
const QDate today = BenchmarkLedger::today();

// Picked with i % 8; incomes take the income label instead.
const char *const billCategories[] = {"餐饮美食", "交通出行", "日用百货", "充值缴费", "服饰装扮",
                                      "医疗健康", "文化休闲", "亲友代付"};

// Returns an empty string when no item has that name or the query fails.
QString itemCode(const QString &name)
{
    QSqlQuery query(ledger->context->database().connection());
    query.prepare(QStringLiteral("SELECT item_cd FROM t_sys_item WHERE item_name = ?"));
    query.addBindValue(name);
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

// Returns -1 when the statement fails or returns no row.
qint64 scalar(const QString &statement)
{
    QSqlQuery query(ledger->context->database().connection());
    return query.exec(statement) && query.next() ? query.value(0).toLongLong() : -1;
}

// One transaction of the bills below; every tenth is a closed order, every 25th an income.
struct Transaction
{
    QDateTime time;
    bool income;
    bool closed;
    QString counterparty;
    QString item;
    QString amount;
    QString category;
};

// Each value depends only on i, so every bill lists the same transactions; for example, i = 3
// gives an expense from three days earlier at 10:03, closed, with amount 1 + 111/100 = "2.11". A
// multiple of 25 ends in 0 or 5, never in 3, so no income is ever closed: 2,000 incomes and 5,000
// closed orders per bill.
Transaction transaction(int i)
{
    const bool income = i % 25 == 0;
    return {QDateTime(today.addDays(-(i % 180)), QTime(7 + i % 14, i % 60)),
            income,
            i % 10 == 3,
            QStringLiteral("商户%1").arg(i % counterparties),
            QStringLiteral("商品%1").arg(i),
            QString::number(1 + (i * 37 % 200000) / 100.0, 'f', 2),
            income ? QStringLiteral("收入") : QString::fromUtf8(billCategories[i % 8])};
}

// Alipay's CSV; batch makes the order numbers, so each batch is a bill never imported before.
QByteArray alipayCsv(int batch)
{
    // Two preamble lines come before the column header row.
    QByteArray text = "支付宝交易记录明细查询\n账号:[someone@example.org]\n"
                      "交易时间,交易分类,交易对方,对方账号,商品说明,收/支,金额,收/付款方式,交易状态,"
                      "交易订单号,商家订单号,备注,\n";
    for (int i = 0; i < billRows; ++i) {
        const Transaction t = transaction(i);
        // The chained arg() calls fill the lowest placeholders still open: three strings for %1 to
        // %3, the account number for %4, four strings for %5 to %8, then the batch and i for %9
        // and %10; with batch 0, row 3 gets order number "B0-3". The amount is quoted.
        text += QStringLiteral("%1,%2,%3,m%4@x.com,%5,%6,\"%7\",花呗,%8,B%9-%10,,,\n")
                    .arg(t.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), t.category,
                         t.counterparty)
                    .arg(i % counterparties)
                    .arg(t.item, t.income ? QStringLiteral("收入") : QStringLiteral("支出"), t.amount,
                         t.closed ? QStringLiteral("交易关闭") : QStringLiteral("交易成功"))
                    .arg(batch)
                    .arg(i)
                    .toUtf8();
    }
    return text;
}

// WeChat Pay's workbook as it comes: a preamble, then the table; times as dates, amounts as
// text with a yuan sign, order numbers followed by a tab.
bool writeWeChatWorkbook(const QString &path)
{
    // workbook_new returns null when the workbook cannot be created; that case reports failure.
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *dateTime = workbook_add_format(workbook);
    // Makes column 0 hold real date-time cells rather than text.
    format_set_num_format(dateTime, "yyyy-mm-dd hh:mm:ss");
    // Converts every cell to UTF-8 for libxlsxwriter.
    const auto text = [sheet](lxw_row_t row, lxw_col_t column, const QString &value) {
        worksheet_write_string(sheet, row, column, value.toUtf8().constData(), nullptr);
    };
    text(0, 0, QStringLiteral("微信支付账单明细"));
    text(1, 0, QStringLiteral("微信昵称：[某某]"));
    const QStringList header{"交易时间", "交易类型", "交易对方", "商品", "收/支", "金额(元)",
                             "支付方式", "当前状态", "交易单号", "商户单号", "备注"};
    // Rows are zero-based: the preamble fills rows 0 and 1, rows 2 to 15 stay empty, and the
    // header sits on row 16.
    constexpr lxw_row_t headerRow = 16;
    for (int column = 0; column < header.size(); ++column)
        text(headerRow, lxw_col_t(column), header.at(column));
    for (int i = 0; i < billRows; ++i) {
        const Transaction t = transaction(i);
        // Transaction i goes on row 17 + i, so the last one is on row 50,016.
        const lxw_row_t row = headerRow + 1 + lxw_row_t(i);
        const QDate date = t.time.date();
        const QTime clock = t.time.time();
        // Seconds are 0, matching the transactions, whose times carry only hours and minutes.
        lxw_datetime when = {date.year(), date.month(), date.day(), clock.hour(), clock.minute(), 0};
        worksheet_write_datetime(sheet, row, 0, &when, dateTime);
        text(row, 1, t.income ? QStringLiteral("转账") : QStringLiteral("商户消费"));
        text(row, 2, t.counterparty);
        text(row, 3, t.item);
        text(row, 4, t.income ? QStringLiteral("收入") : QStringLiteral("支出"));
        text(row, 5, QStringLiteral("¥") + t.amount);
        text(row, 6, QStringLiteral("零钱"));
        text(row, 7, t.closed ? QStringLiteral("已关闭") : QStringLiteral("支付成功"));
        // Ten-digit zero-padded i after "42000" plus a trailing tab; i = 3 gives "420000000000003"
        // followed by a tab.
        text(row, 8, QStringLiteral("42000%1\t").arg(i, 10, 10, QLatin1Char('0')));
        text(row, 9, QStringLiteral("M%1\t").arg(i));
        text(row, 10, QStringLiteral("/"));
    }
    // The file is written only on close, so this result is the one that tells whether the workbook
    // exists.
    return workbook_close(workbook) == LXW_NO_ERROR;
}

// Prints the reason and returns false, so a caller can write return fail(...).
bool fail(const char *what)
{
    std::fprintf(stderr, "bench_billimport: %s\n", what);
    return false;
}

bool buildLedger()
{
    ledger = new Ledger;
    if (!ledger->openSample())
        return false;
    // Twenty rules on counterparties 300, 307, and so on up to 433; odd i gives the lunch item and
    // even i the taxi item.
    const BillMemory memory(*ledger->context);
    const QString lunch = itemCode(QStringLiteral("午餐"));
    const QString taxi = itemCode(QStringLiteral("打车"));
    for (int i = 0; i < 20; ++i) {
        if (!memory.addRule({0, QStringLiteral("商户%1").arg(i * 7 + 300), i % 2 ? lunch : taxi, {}}))
            return fail("a rule could not be added");
    }
    // Choices are written straight into the table with fixed second and fourth columns, not
    // through BillMemory.
    QSqlQuery remember(ledger->context->database().connection());
    remember.prepare(QStringLiteral("INSERT INTO t_bill_choice VALUES (?, 'ZC', ?, '')"));
    for (int i = 0; i < 200; ++i) {
        remember.addBindValue(QStringLiteral("商户%1").arg(i));
        // Two in three counterparties remember the lunch item; those with i % 3 == 0 remember the
        // other item.
        remember.addBindValue(i % 3 ? lunch : itemCode(QStringLiteral("日用品")));
        if (!remember.exec())
            return fail("a remembered choice could not be stored");
    }
    ledger->csvPath = ledger->dir.filePath(QStringLiteral("alipay.csv"));
    QFile csv(ledger->csvPath);
    // The file bill uses batch 0, while BM_Write starts at batch 1, so its bills never repeat the
    // file's order numbers.
    if (!csv.open(QIODevice::WriteOnly) || csv.write(alipayCsv(0)) <= 0)
        return fail("the Alipay bill could not be written");
    ledger->workbookPath = ledger->dir.filePath(QStringLiteral("wechat.xlsx"));
    if (!writeWeChatWorkbook(ledger->workbookPath))
        return fail("the WeChat Pay workbook could not be written");
    return true;
}

// An empty preview stands in for a failed one, which BM_Preview's row check then reports.
ImportPreview previewOf(const Bill &bill, const CategoryProposer &proposer)
{
    const Result<ImportPreview> preview = BillImporter::preview(*ledger->context, bill, proposer);
    return preview ? *preview : ImportPreview();
}

// What the user waits for between choosing the file and seeing its rows.
void BM_Preview(benchmark::State &state, QString Ledger::*file)
{
    AppContext &context = *ledger->context;
    int shown = 0;
    for (auto _ : state) {
        // ledger->*file picks the path that BM_CAPTURE passed in.
        const Result<BillTable> rows = BillFile::read(ledger->*file);
        // The read failure is carried into the Bill result, so one check below covers reading,
        // recognising and loading the proposer.
        const Result<Bill> bill = rows ? BillFile::readKnown(context, *rows) : Result<Bill>(rows.failure());
        // Loaded inside the timed loop because it is part of the user's wait.
        const Result<CategoryProposer> proposer = CategoryProposer::load(context);
        if (!bill || !proposer) {
            state.SkipWithError(qPrintable(!bill ? bill.failure().text : proposer.failure().text));
            return;
        }
        // A failed member list becomes an empty list rather than a skipped benchmark.
        const auto members = PickList::members(context, PickList::payoutEntryDialog(),
                                               context.session().accountName);
        // Constructed on each iteration and destroyed at its end, so construction, showing and
        // destruction are all timed.
        Tbill_import_frm window(context, previewOf(*bill, *proposer), *proposer,
                                members.valueOr({}));
        window.show();
        // Lets the events the shown window queued run before its rows are counted.
        QCoreApplication::processEvents();
        shown = window.model()->rowCount();
        benchmark::DoNotOptimize(window.model()->tickedCount());
    }
    // Checked once after the loop, on the last iteration: a preview that dropped rows is reported
    // as an error rather than as a figure.
    if (shown != billRows)
        state.SkipWithError(qPrintable(QStringLiteral("the preview shows %1 rows, not %2").arg(shown).arg(billRows)));
    state.counters["rows"] = shown;
}
// Runs for at least two seconds of measurement.
BENCHMARK_CAPTURE(BM_Preview, alipay_csv, &Ledger::csvPath)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Preview, wechat_workbook, &Ledger::workbookPath)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The workbook's part of the preview: its cells as rows, from the file's bytes.
void BM_ReadWorkbookCells(benchmark::State &state)
{
    QFile file(ledger->workbookPath);
    // Read once outside the loop; if the file cannot be opened, an empty array is passed on.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    qsizetype rows = 0;
    for (auto _ : state) {
        const Result<QList<QStringList>> read = XlsxSheet::read(bytes);
        if (!read) {
            state.SkipWithError(qPrintable(read.failure().text));
            return;
        }
        rows = read->size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ReadWorkbookCells)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Order numbers no earlier round, nor an earlier repetition, has imported.
int lastBatch = 0;

// Takes back what a write added, so that every round writes on the thirty-year sample alone;
// the imported order numbers stay, as their batches are never used again.
bool removeEntriesAfter(qint64 lastPayout, qint64 lastIncome)
{
    // Removes every row whose rowid is above the mark taken before the write.
    QSqlQuery remove(ledger->context->database().connection());
    remove.prepare(QStringLiteral("DELETE FROM t_payout WHERE rowid > ?"));
    remove.addBindValue(lastPayout);
    if (!remove.exec())
        return false;
    remove.prepare(QStringLiteral("DELETE FROM t_income WHERE rowid > ?"));
    remove.addBindValue(lastIncome);
    return remove.exec();
}

void BM_Write(benchmark::State &state)
{
    AppContext &context = *ledger->context;
    // Loaded once outside the loop; a failure is noticed inside the loop, on the first iteration.
    const Result<CategoryProposer> proposer = CategoryProposer::load(context);
    int written = 0;
    for (auto _ : state) {
        // Making, parsing and previewing the bill, filling in categories and marking the tables
        // are all excluded from the timing.
        state.PauseTiming();
        // The first iteration uses batch 1, so its order numbers start with "B1-"; the counter
        // persists across repetitions, so no order number is ever reused.
        const Result<BillTable> rows = BillParser::readCsv(alipayCsv(++lastBatch));
        const Result<Bill> parsed = rows ? BillParser::parseTable(*rows) : Result<Bill>(rows.failure());
        if (!parsed || !proposer) {
            state.SkipWithError("the bill could not be read");
            return;
        }
        ImportPreview preview = previewOf(*parsed, *proposer);
        // The user has picked a category for every row the proposals left open.
        int ticked = 0;
        // Ticked rows with no proposed category get an income item or an expense item, chosen by
        // their direction, so every ticked row can be written.
        for (ImportRow &row : preview.rows) {
            if (row.ticked && row.proposal.categoryCode.isEmpty())
                row.proposal.categoryCode = itemCode(row.transaction.direction == BillTransaction::Direction::In
                                                         ? QStringLiteral("奖金")
                                                         : QStringLiteral("日用品"));
            ticked += row.ticked ? 1 : 0;
        }
        // The highest rowids before the write mark where the written entries begin.
        const qint64 lastPayout = scalar(QStringLiteral("SELECT max(rowid) FROM t_payout"));
        const qint64 lastIncome = scalar(QStringLiteral("SELECT max(rowid) FROM t_income"));
        state.ResumeTiming();

        // The only timed step.
        const Result<ImportSummary> summary = BillImporter::write(context, preview, *proposer);

        state.PauseTiming();
        if (!summary) {
            state.SkipWithError(qPrintable(summary.failure().text));
            return;
        }
        written = summary->written;
        // Zero ticked rows would time an empty write, so that case is rejected along with any
        // shortfall.
        if (ticked == 0 || written != ticked) {
            state.SkipWithError(qPrintable(QStringLiteral("wrote %1 entries of %2 ticked rows")
                                               .arg(written)
                                               .arg(ticked)));
            return;
        }
        // Excluded from timing; without it, each round would write on top of the previous round's
        // entries.
        if (!removeEntriesAfter(lastPayout, lastIncome)) {
            state.SkipWithError("the written entries could not be taken back");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["entries"] = written;
}
// Exactly three writes, each taking a new batch.
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // buildLedger is the set-up; if it fails, nothing is measured and the program returns 1.
    return BenchmarkMain::run(argc, argv,
                              {buildLedger,
                               [] {
                                   ledger->describe();
                                   benchmark::AddCustomContext("bill", "50,000 rows, 20 rules, 200 remembered counterparties");
                               },
                               [] { delete ledger; }});
}
