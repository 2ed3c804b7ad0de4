/*
 * Runs the bill import command line the way a script would: the password is fed through an
 * in-memory input stream, output and errors are caught in strings, and the exit status and
 * t_payout are checked. The bill is first saved to a temporary directory. Cases cover a dry run
 * before a real one, rules from BillMemory, a repeat import, a bank bill whose columns are only
 * guessed, and refusals that must write nothing.
 */
#include "app/billimportcli.h"
#include "billimport/bankbill.h"
#include "billimport/billfile.h"
#include "billimport/billmemory.h"
#include "common/testhome.h"
#include "common/testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

// The command line a script runs:
// `project --home DIR --import-bill FILE [--dry-run] [--accept-guessed-columns]`.
class ScriptTests : public QObject
{
    Q_OBJECT
private slots:
    void scriptWritesOnlyWhatRulesAndMemoryCategorise();
    void bankBillNeverMappedIsListedThroughTheGuess();
    void refusals_data();
    void refusals();
};

namespace {

// Two Alipay rows, a lunch and a taxi ride; the first amount is quoted because of its thousands
// comma.
const char alipayBill[] =
    "交易时间,交易分类,交易对方,对方账号,商品说明,收/支,金额,收/付款方式,交易状态,交易订单号,商家订单号,备注,\n"
    "2026-06-10 12:01:09,餐饮美食,美团,mt***@x.com,面馆午餐,支出,\"¥1,234.50\",余额宝,交易成功,A001,T001,,\n"
    "2026-06-15 19:30:00,交通出行,滴滴出行,d***@x.com,快车,支出,23.00,花呗,交易成功,A006,,,\n";

struct Run
{
    // Stays -1 until run() returns; in these tests 0 means success and 1 a refusal.
    int status = -1;
    QString out;
    QString err;
};

Run runScript(TestHome &home, const QString &bill, bool dryRun, QString password = "907535",
              const QString &account = {}, bool acceptGuess = false)
{
    // The password ends in a newline so that a line read takes it whole.
    QString input = password + '\n';
    QTextStream in(&input);
    Run run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    // The options are the bill path, the account (empty unless given), dry run, and acceptance of
    // guessed columns.
    run.status = BillImportCli::run(home.context(), {bill, account, dryRun, acceptGuess}, in, out, err);
    return run;
}

QString saved(const QTemporaryDir &dir, const QByteArray &bytes)
{
    QFile file(dir.filePath("bill.csv"));
    // A short write aborts, since a half-written fixture would make every check meaningless.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture bill");
    return file.fileName();
}

int payouts(TestHome &home)
{
    return home.scalar("SELECT count(*) FROM t_payout").toInt();
}

} // namespace

void ScriptTests::scriptWritesOnlyWhatRulesAndMemoryCategorise()
{
    TestHome home;
    QTemporaryDir dir;
    const QString bill = saved(dir, alipayBill);
    const QString taxi = home.scalar("SELECT item_cd FROM t_sys_item WHERE item_name = '打车'").toString();
    // Only the taxi row gets a category; the lunch row has no rule, so one row is imported and one
    // skipped.
    QVERIFY(BillMemory(home.context()).addRule({0, "滴滴", taxi, {}}));

    const Run dry = runScript(home, bill, true);
    QCOMPARE(dry.status, 0);
    QVERIFY2(dry.out.contains("第3行\t2026-06-15 19:30\t支出\t23.00\t交通/打车"), qPrintable(dry.out));
    QVERIFY2(dry.out.contains("将导入 1 笔，跳过 1 笔"), qPrintable(dry.out));
    QCOMPARE(payouts(home), 0);

    const Run real = runScript(home, bill, false);
    QCOMPARE(real.status, 0);
    QVERIFY2(real.out.contains("导入了 1 笔，跳过 1 笔"), qPrintable(real.out));
    QCOMPARE(home.scalar("SELECT payout_item_cd FROM t_payout").toString(), taxi);

    const Run again = runScript(home, bill, false);
    QCOMPARE(again.status, 0);
    // A repeat run imports nothing and reports the row as already imported.
    QVERIFY2(again.out.contains("导入了 0 笔") && again.out.contains("已导入过 1 笔"), qPrintable(again.out));
    QCOMPARE(payouts(home), 1);
}

void ScriptTests::bankBillNeverMappedIsListedThroughTheGuess()
{
    TestHome home;
    QTemporaryDir dir;
    const QString bill = saved(dir, "交易日期,交易金额,对方户名,摘要\n"
                                    "2026-06-03,-12.00,面馆,午饭\n"
                                    "2026-06-04,-30.00,加油站,加油\n");
    const QString taxi = home.scalar("SELECT item_cd FROM t_sys_item WHERE item_name = '打车'").toString();
    QVERIFY(BillMemory(home.context()).addRule({0, "加油站", taxi, {}}));
    const auto mappings = [&home] { return home.scalar("SELECT count(*) FROM t_bill_mapping").toInt(); };
    // The guess the command prints for these headers; amounts below zero are taken as spending.
    const QString guess = "以下是按列名猜测的：日期：交易日期，金额：交易金额，负数为支出，交易对方：对方户名，摘要：摘要。";

    const Run dry = runScript(home, bill, true);
    QCOMPARE(dry.status, 0);
    for (const QString &text : {guess, QString("“导入账单”"), QString("--accept-guessed-columns"),
                                QString("第3行\t2026-06-04 00:00\t支出\t30.00\t交通/打车"),
                                QString("将导入 1 笔，跳过 1 笔")})
        QVERIFY2(dry.out.contains(text), qPrintable(dry.out));
    QCOMPARE(payouts(home), 0);
    QCOMPARE(mappings(), 0);

    // A guess nobody accepted writes nothing.
    const Run refused = runScript(home, bill, false);
    // Without --accept-guessed-columns a real run stops with status 1 and says the guess is not
    // written.
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains(guess) && refused.err.contains("猜测的列不会直接写入"), qPrintable(refused.err));
    QCOMPARE(payouts(home), 0);

    // Accepting the guess writes the categorised 加油站 row at 30.00; the other row has no category.
    const Run accepted = runScript(home, bill, false, "907535", {}, true);
    QCOMPARE(accepted.status, 0);
    QVERIFY2(accepted.out.contains("导入了 1 笔"), qPrintable(accepted.out));
    QCOMPARE(home.scalar("SELECT printf('%.2f ', payout_amt) || payout_item_cd FROM t_payout").toString(),
             "30.00 " + taxi);
    // Accepted for this run only: keeping a mapping is the window's.
    QCOMPARE(mappings(), 0);

    // Once the columns are given, nothing is said to be a guess.
    const Result<BillTable> rows = BillFile::read(bill);
    QVERIFY(rows);
    // Saves the guess as the mapping for this header.
    QVERIFY(BillMemory(home.context()).saveMapping(BankBill::headerKey(rows->first()), BankBill::guess(*rows, 0)));
    const Run mapped = runScript(home, bill, true);
    QCOMPARE(mapped.status, 0);
    QVERIFY2(!mapped.out.contains("猜测"), qPrintable(mapped.out));
    // The row accepted earlier is now already imported.
    QVERIFY2(mapped.out.contains("已导入过 1 笔"), qPrintable(mapped.out));
}

void ScriptTests::refusals_data()
{
    QTest::addColumn<QByteArray>("bill");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("message");
    // A wrong password and an unknown account give the same message.
    QTest::newRow("wrong password") << QByteArray(alipayBill) << "123" << "" << "用户名或密码错误";
    QTest::newRow("unknown account") << QByteArray(alipayBill) << "907535" << "别人" << "用户名或密码错误";
    QTest::newRow("no header") << QByteArray("a,b\n1,2\n") << "907535" << "" << "找不到账单的表头";
    QTest::newRow("bank bill never mapped") << QByteArray("交易日期,交易金额,摘要\n2026-06-03,-12,午饭\n")
                                            << "907535" << "" << "导入账单";
    QTest::newRow("bank bill whose columns cannot be guessed")
        << QByteArray("名称,数量,说明\n苹果,3,水果\n") << "907535" << "" << "它的各列还没有指定";
}

void ScriptTests::refusals()
{
    QFETCH(QByteArray, bill);
    QFETCH(QString, password);
    QFETCH(QString, account);
    QFETCH(QString, message);
    TestHome home;
    QTemporaryDir dir;
    const Run run = runScript(home, saved(dir, bill), false, password, account);
    // Every refusal exits with 1 and writes nothing.
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(payouts(home), 0);
}

FINANCE_TEST_OBJECT(ScriptTests)
#include "scripttests.moc"
