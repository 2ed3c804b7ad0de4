// A month-heavy bill of 5,000 Alipay transactions on a household's ten years of entries, with
// 20 rules and 200 remembered counterparties: the preview (file read, parsed, proposed, shown
// in its window) and the write of every ticked row. Run with QT_QPA_PLATFORM=offscreen (set
// when missing).

#include "billimport/billfile.h"
#include "billimport/billimporter.h"
#include "billimport/billmemory.h"
#include "billimport/ui/bill_import_frm.h"
#include "billimport/ui/importpreviewmodel.h"
#include "common/benchmarkledger.h"
#include "common/benchmarkmain.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/database.h"
#include "data/picklist.h"
#include "ledger/demoledger.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Ledger : BenchmarkLedger
{
    QString billPath;
};

Ledger *ledger = nullptr;
constexpr int billRows = 5000;
constexpr int counterparties = 400;
const QDate today = BenchmarkLedger::today();

const char *const billCategories[] = {"餐饮美食", "交通出行", "日用百货", "充值缴费", "服饰装扮",
                                      "医疗健康", "文化休闲", "亲友代付"};

QString itemCode(const QString &name)
{
    QSqlQuery query(ledger->context->database().connection());
    query.prepare(QStringLiteral("SELECT item_cd FROM t_sys_item WHERE item_name = ?"));
    query.addBindValue(name);
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

// Every tenth row is a closed order or a refund; the rest are spending and some income.
QByteArray bill(int batch)
{
    QByteArray text = "支付宝交易记录明细查询\n账号:[someone@example.org]\n"
                      "交易时间,交易分类,交易对方,对方账号,商品说明,收/支,金额,收/付款方式,交易状态,"
                      "交易订单号,商家订单号,备注,\n";
    for (int i = 0; i < billRows; ++i) {
        const QDateTime time(today.addDays(-(i % 180)), QTime(7 + i % 14, i % 60));
        const bool income = i % 25 == 0;
        const QString status = i % 10 == 3 ? QStringLiteral("交易关闭") : QStringLiteral("交易成功");
        text += QStringLiteral("%1,%2,商户%3,m%3@x.com,商品%4,%5,\"%6\",花呗,%7,B%8-%9,,,\n")
                    .arg(time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                         income ? QStringLiteral("收入") : QString::fromUtf8(billCategories[i % 8]))
                    .arg(i % counterparties)
                    .arg(i)
                    .arg(income ? QStringLiteral("收入") : QStringLiteral("支出"),
                         QString::number(1 + (i * 37 % 200000) / 100.0, 'f', 2), status)
                    .arg(batch)
                    .arg(i)
                    .toUtf8();
    }
    return text;
}

bool buildLedger()
{
    ledger = new Ledger;
    if (!ledger->open())
        return false;
    if (!DemoLedger::fill(*ledger->context, 10))
        return false;
    const BillMemory memory(*ledger->context);
    const QString lunch = itemCode(QStringLiteral("午餐"));
    const QString taxi = itemCode(QStringLiteral("打车"));
    for (int i = 0; i < 20; ++i) {
        if (!memory.addRule({0, QStringLiteral("商户%1").arg(i * 7 + 300), i % 2 ? lunch : taxi, {}}))
            return false;
    }
    QSqlQuery remember(ledger->context->database().connection());
    remember.prepare(QStringLiteral("INSERT INTO t_bill_choice VALUES (?, 'ZC', ?, '')"));
    for (int i = 0; i < 200; ++i) {
        remember.addBindValue(QStringLiteral("商户%1").arg(i));
        remember.addBindValue(i % 3 ? lunch : itemCode(QStringLiteral("日用品")));
        if (!remember.exec())
            return false;
    }
    ledger->billPath = ledger->dir.filePath(QStringLiteral("alipay.csv"));
    QFile file(ledger->billPath);
    return file.open(QIODevice::WriteOnly) && file.write(bill(0)) > 0;
}

ImportPreview previewOf(const Bill &bill, const CategoryProposer &proposer)
{
    const Result<ImportPreview> preview = BillImporter::preview(*ledger->context, bill, proposer);
    return preview ? *preview : ImportPreview();
}

void BM_PreviewFiveThousandRows(benchmark::State &state)
{
    AppContext &context = *ledger->context;
    for (auto _ : state) {
        const Result<BillTable> rows = BillFile::read(ledger->billPath);
        const Result<Bill> bill = rows ? BillFile::readKnown(context, *rows) : Result<Bill>(rows.failure());
        const Result<CategoryProposer> proposer = CategoryProposer::load(context);
        if (!bill || !proposer) {
            state.SkipWithError("the bill or the proposals could not be read");
            return;
        }
        const auto members = PickList::members(context, PickList::payoutEntryDialog(),
                                               context.session().accountName);
        Tbill_import_frm window(context, previewOf(*bill, *proposer), *proposer,
                                members.valueOr({}));
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.model()->tickedCount());
    }
}
BENCHMARK(BM_PreviewFiveThousandRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WriteFiveThousandRows(benchmark::State &state)
{
    AppContext &context = *ledger->context;
    const Result<CategoryProposer> proposer = CategoryProposer::load(context);
    int batch = 0;
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each round a bill of new order numbers, so that every counted row is written.
        const Result<BillTable> rows = BillParser::readCsv(bill(++batch));
        const Result<Bill> parsed = rows ? BillParser::parseTable(*rows) : Result<Bill>(rows.failure());
        if (!parsed || !proposer) {
            state.SkipWithError("the bill could not be read");
            return;
        }
        ImportPreview preview = previewOf(*parsed, *proposer);
        // The user has picked a category for every row the proposals left open.
        for (ImportRow &row : preview.rows) {
            if (row.ticked && row.proposal.categoryCode.isEmpty())
                row.proposal.categoryCode = itemCode(row.transaction.direction == BillTransaction::Direction::In
                                                         ? QStringLiteral("奖金")
                                                         : QStringLiteral("日用品"));
        }
        state.ResumeTiming();
        const Result<ImportSummary> summary = BillImporter::write(context, preview, *proposer);
        if (!summary) {
            state.SkipWithError(qPrintable(summary.failure().text));
            return;
        }
        written = summary->written;
    }
    state.counters["entries"] = written;
}
BENCHMARK(BM_WriteFiveThousandRows)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return BenchmarkMain::run(argc, argv,
                              {buildLedger,
                               [] {
                                   benchmark::AddCustomContext("ledger", "ten-year sample household");
                                   benchmark::AddCustomContext("bill", "5,000 Alipay rows, 20 rules, 200 remembered counterparties");
                               },
                               [] { delete ledger; }});
}
