/*
 * Exercises the ledger's storage layer against a fresh TestHome database per test: single writes
 * through EntryStore, amount parsing and formatting, list models and their text reports, copying
 * yesterday's entries, entry hints, bulk writing inside a WriteTransaction, and the demo ledger.
 * Each test seeds rows through the LedgerFixture helpers (addEntry, addMember, setCounter,
 * failInserts), calls the code under test, then reads the tables back with SQL to check exact
 * columns, sequence counters and status rows. ScriptedPrompt records any dialog text, so tests can
 * require that failures come back as Result values without prompting. ReminderStops and QSignalSpy
 * count the side notifications a write is expected to cause.
 */
#include "ledgerfixture.h"

#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "data/amounts.h"
#include "data/appclock.h"
#include "data/database.h"
#include "ledger/bulkentrywriter.h"
#include "ledger/copyyesterday.h"
#include "ledger/demoledger.h"
#include "ledger/entryhint.h"
#include "ledger/entrylistmodel.h"
#include "ledger/entryreport.h"
#include "ledger/entrystore.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

using namespace LedgerFixture;

namespace {
// Failure text expected whenever the store refuses or cannot complete a write; several tests
// compare Result failures against it.
const QString writeFailed = QStringLiteral("数据录入异常，请重启后重新录入或者联系软件开发者！");
// Separator that closes every day block of an EntryReport and is the whole report of an empty
// list.
const QString dashes78 = QString(78, QLatin1Char('-'));
// Comes from the fixed TestHome clock, so expected dates can be written as literals.
const QDate today = TestHome::defaultNow().date(); // 2026-06-17
// Used as the typing time of seeded entries; writes made through the code under test are expected
// to carry create_date 2026-06-17 10:30:00 from this clock.
const QDateTime now = TestHome::defaultNow();
} // namespace

// Qt Test slots grouped by component; each slot builds its own TestHome, so no database state
// carries from one test to the next, and each _data slot feeds rows to the slot of the same name.
class StoreTests : public QObject
{
    Q_OBJECT
private slots:
    void insertWritesEveryColumn_data();
    void insertWritesEveryColumn();
    void updateKeepsCategoryAndFlag();
    void updateOfVanishedEntryIsNotSaved();
    void deleteTellsWhetherItRemoved();
    void unknownOperationWritesNothing_data();
    void unknownOperationWritesNothing();
    void spacesInTexts_data();
    void spacesInTexts();
    void failedInsertIsReportedAndUsesItsNumber();
    void amountThatIsNoNumberIsRefused();

    void amountParsing_data();
    void amountParsing();
    void amountText_data();
    void amountText();

    void reportGroupsByDay();
    void reportOfEmptyList();
    void typedTodayIsMarked();
    void listThatFailsHalfWayIsEmptyAndFailed();

    void copyCopiesYesterdaysHandMadeEntries();
    void copyWithNothingYesterdayMayBeRetried();
    void copyKindsAreIndependent();
    void copyIsAllOrNothing();
    void copyCarriesEachEntrysPurse();

    void hintCountsByTimeOfEntry();

    void bulkWriterNumbersOnWithTheStoresRules();
    void bulkWriterRolledBackLeavesNothing();
    void bulkWriterGivesBackTheCacheItTook();

    void demoLedgerFillsAnEmptyLedger();
    void demoLedgerRefusesALedgerWithEntries();
    void demoLedgerKeepsExistingMembers();
    void demoLedgerOnAFullDiskSaysSoAndWritesNothing();
};

// Only the exact flag "1" marks a scheduler entry and is expected to stop no reminder; "0" and any
// other text such as "x" count as hand entries and stop exactly one.
void StoreTests::insertWritesEveryColumn_data()
{
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<int>("reminderStops");
    QTest::newRow("expense by hand") << EntryKind::Payout << "0" << 1;
    QTest::newRow("expense by the scheduler") << EntryKind::Payout << "1" << 0;
    QTest::newRow("income by hand") << EntryKind::Income << "0" << 1;
    QTest::newRow("income by the scheduler") << EntryKind::Income << "1" << 0;
    QTest::newRow("any other flag counts as by hand") << EntryKind::Payout << "x" << 1;
}

// The insert uses operation "0" and passes "ignored" as the number, so the stored number must come
// from the sequence: type code plus 1 on a fresh ledger. The account defaults to ZH_001, and
// create_date comes from the clock, not the entry date of 2026-06-15.
void StoreTests::insertWritesEveryColumn()
{
    QFETCH(EntryKind, kind);
    QFETCH(QString, flag);
    QFETCH(int, reminderStops);
    TestHome home;
    ScriptedPrompt prompt;
    ReminderStops stops(home.context());
    const QString p = EntryKinds::prefix(kind);
    const QString type = EntryKinds::typeCode(kind);

    EntryStore store(home.context());
    QCOMPARE(store.write(kind, "0", "ignored", QDate(2026, 6, 15), type + "_01", 12.5, "CY1",
                         "remark", flag),
             true);
    // lastNumber reports the number just assigned, which is how spacesInTexts finds the row it
    // then updates.
    QCOMPARE(store.lastNumber(), type + "1");
    QSqlQuery query(home.context().database().connection());
    // %1 is the kind's table prefix, so the same query reads t_payout or t_income.
    QVERIFY(query.exec(QStringLiteral("select %1_no,%1_date,create_date,%1_account_cd,%1_item_cd,"
                                      "%1_amt,%1_obj_cd,%1_remark,isauto from t_%1")
                           .arg(p)));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), type + "1");
    QCOMPARE(query.value(1).toString(), QString("2026-06-15"));
    QCOMPARE(query.value(2).toString(), QString("2026-06-17 10:30:00"));
    QCOMPARE(query.value(3).toString(), QString("ZH_001"));
    QCOMPARE(query.value(4).toString(), type + "_01");
    QCOMPARE(query.value(5).toDouble(), 12.5);
    QCOMPARE(query.value(6).toString(), QString("CY1"));
    QCOMPARE(query.value(7).toString(), QString("remark"));
    QCOMPARE(query.value(8).toString(), flag);
    // Exactly one row, so the insert wrote no duplicate.
    QVERIFY(!query.next());
    QCOMPARE(stops.count, reminderStops);
    QVERIFY(prompt.messages.isEmpty());

    // The next insert continues the sequence.
    QCOMPARE(store.write(kind, "0", "", today, type + "_01", 1, "", "", "0"), true);
    // The sequence for the type code is shared, so the second insert gets number 2.
    QCOMPARE(store.lastNumber(), type + "2");
}

// Operation "1" updates ZC7: date, amount, member and remark take the new values, but the category
// stays ZC_0101 and isauto stays "1" although ZC_0201 and "0" are passed.
void StoreTests::updateKeepsCategoryAndFlag()
{
    TestHome home;
    ScriptedPrompt prompt;
    ReminderStops stops(home.context());
    addEntry(home, {EntryKind::Payout, "ZC7", QDate(2026, 6, 1), QDateTime(QDate(2026, 6, 1), QTime(8, 0)),
                    "ZC_0101", 10, "CY1", "old", "1"});
    QCOMPARE(EntryStore(home.context())
                 .setPayout("1", "ZC7", QDate(2026, 6, 2), "ZC_0201", 99.9, "CY2", "new", "0"),
             true);
    QCOMPARE(home.scalar("select payout_item_cd from t_payout").toString(), QString("ZC_0101"));
    QCOMPARE(home.scalar("select isauto from t_payout").toString(), QString("1"));
    QCOMPARE(home.scalar("select payout_date from t_payout").toString(), QString("2026-06-02"));
    QCOMPARE(home.scalar("select payout_amt from t_payout").toDouble(), 99.9);
    QCOMPARE(home.scalar("select payout_obj_cd||'|'||payout_remark from t_payout").toString(),
             QString("CY2|new"));
    // The edited entry moves to the top of its day in the lists.
    QCOMPARE(home.scalar("select create_date from t_payout").toString(),
             QString("2026-06-17 10:30:00"));
    // Updates stop no reminder, even though the flag passed is "0".
    QCOMPARE(stops.count, 0);
}

// SR404 was never stored, so the update matches no row; this must be reported as the write
// failure, without a dialog, rather than as success.
void StoreTests::updateOfVanishedEntryIsNotSaved()
{
    TestHome home;
    ScriptedPrompt prompt;
    const Result<bool> written =
        EntryStore(home.context()).setIncomme("1", "SR404", today, "", 5, "", "", "0");
    QVERIFY(!written);
    QCOMPARE(written.failure().text, writeFailed);
    QVERIFY(prompt.messages.isEmpty());
}

// Operation "2" deletes by number: a number with no row returns false and leaves SR3 in place, and
// the stored number returns true and removes it.
void StoreTests::deleteTellsWhetherItRemoved()
{
    TestHome home;
    ScriptedPrompt prompt;
    addEntry(home, {EntryKind::Income, "SR3", today, now, "SR_0101"});
    EntryStore store(home.context());
    QCOMPARE(store.setIncomme("2", "SR4", today, "", 0, "", "", ""), false);
    QCOMPARE(count(home, "t_income"), 1);
    QCOMPARE(store.setIncomme("2", "SR3", today, "", 0, "", "", ""), true);
    QCOMPARE(count(home, "t_income"), 0);
    QVERIFY(prompt.messages.isEmpty());
}

// Only exact operation codes are accepted; "3", an empty string and "0" with a leading blank must
// all be refused.
void StoreTests::unknownOperationWritesNothing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("3") << "3";
    QTest::newRow("empty") << "";
    QTest::newRow("padded") << " 0";
}

// The seeded ZC1 has amount 10, as the final check shows; a refused operation must neither change
// it nor prompt.
void StoreTests::unknownOperationWritesNothing()
{
    QFETCH(QString, operation);
    TestHome home;
    ScriptedPrompt prompt;
    addEntry(home, {EntryKind::Payout, "ZC1", today, now});
    QCOMPARE(EntryStore(home.context()).setPayout(operation, "ZC1", today, "ZC_01", 5, "", "", "0"),
             false);
    QCOMPARE(count(home, "t_payout"), 1);
    QCOMPARE(home.scalar("select payout_amt from t_payout").toDouble(), 10.0);
    QVERIFY(prompt.messages.isEmpty());
}

// The input remark mixes single and double ASCII blanks, a newline and a full-width space U+3000.
void StoreTests::spacesInTexts_data()
{
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<QString>("storedRemark");
    QTest::newRow("expense keeps them") << EntryKind::Payout << "a b  c\n第二\u3000行";
    // Income drops both ASCII blanks and U+3000 but keeps the newline.
    QTest::newRow("income drops them, not its lines") << EntryKind::Income << "abc\n第二行";
}

// Writes the same remark for both kinds, then updates the new row through operation "1" with text
// holding a single quote. Payout text must be stored as typed; income text loses its spaces; the
// quote is stored unchanged for both kinds.
void StoreTests::spacesInTexts()
{
    QFETCH(EntryKind, kind);
    QFETCH(QString, storedRemark);
    TestHome home;
    ScriptedPrompt prompt;
    EntryStore store(home.context());
    QCOMPARE(store.write(kind, "0", "", today, EntryKinds::typeCode(kind) + "_01", 1, "",
                         "a b  c\n第二\u3000行", "0"),
             true);
    const QString p = EntryKinds::prefix(kind);
    QCOMPARE(home.scalar(QString("select %1_remark from t_%1").arg(p)).toString(), storedRemark);
    // Update follows the same rule; a quote is an ordinary character.
    QCOMPARE(store.write(kind, "1", store.lastNumber(), today, "", 1, "", "Tom's b", "0"), true);
    QCOMPARE(home.scalar(QString("select %1_remark from t_%1").arg(p)).toString(),
             kind == EntryKind::Income ? QString("Tom'sb") : QString("Tom's b"));
}

// failInserts makes every insert into t_payout fail. The write returns the failure text, prompts
// nothing and stops no reminder. The ZC counter still reads 1, so the number drawn before the
// failed insert stays used and is not given back.
void StoreTests::failedInsertIsReportedAndUsesItsNumber()
{
    TestHome home;
    ScriptedPrompt prompt;
    ReminderStops stops(home.context());
    failInserts(home, "t_payout");
    EntryStore store(home.context());
    const Result<bool> written = store.setPayout("0", "0", today, "ZC_01", 5, "", "", "0");
    QVERIFY(!written);
    QCOMPARE(written.failure().text, writeFailed);
    QVERIFY(prompt.messages.isEmpty());
    QCOMPARE(stops.count, 0);
    QCOMPARE(home.scalar("select curr_value from t_sys_seq where seq_type = 'ZC'").toInt(), 1);
}

// An infinite amount is refused before any row is stored, with the same failure text as other
// refused writes.
void StoreTests::amountThatIsNoNumberIsRefused()
{
    TestHome home;
    ScriptedPrompt prompt;
    const Result<bool> written =
        EntryStore(home.context()).setPayout("0", "0", today, "ZC_01", qInf(), "", "", "0");
    QCOMPARE(count(home, "t_payout"), 0);
    QVERIFY(!written);
    QCOMPARE(written.failure().text, writeFailed);
}

// Accepted are plain decimals with optional blanks around them and exponent forms. Rejected are
// commas, blanks inside, the words inf and nan, and values beyond double range such as 1e400.
void StoreTests::amountParsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "12" << true << 12.0;
    QTest::newRow("decimal") << "12.5" << true << 12.5;
    QTest::newRow("blanks around") << " 12 " << true << 12.0;
    QTest::newRow("negative zero") << "-0" << true << 0.0;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("too large") << "1e400" << false << 0.0;
    QTest::newRow("comma") << "12,5" << false << 0.0;
    QTest::newRow("grouped") << "1,250" << false << 0.0;
    QTest::newRow("infinity word") << "inf" << false << 0.0;
    QTest::newRow("nan word") << "nan" << false << 0.0;
    QTest::newRow("blank inside") << "1 2" << false << 0.0;
}

// amount starts at -7 and is compared only on valid rows, so a failed parse may leave any value
// there.
void StoreTests::amountParsing()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    double amount = -7;
    QCOMPARE(Amounts::parse(text, &amount), valid);
    if (valid)
        QCOMPARE(amount, value);
}

// Whole values print without a decimal point, and large ones without exponent notation. Other
// values use the shortest text that reads back to the same double, so 0.1 + 0.2 shows its binary
// error.
void StoreTests::amountText_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 100.0 << "100";
    QTest::newRow("decimal") << 12.5 << "12.5";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("large, no exponent") << 1500000.0 << "1500000";
    QTest::newRow("sum with binary noise") << (0.1 + 0.2) << "0.30000000000000004";
}

void StoreTests::amountText()
{
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(Amounts::text(amount), text);
}

// Three incomes on two days. The report puts the newest day first and, within a day, the entry
// typed last first: SR3 at 09:05 before SR2 at 09:00. Amounts get two decimals and grouping, so
// 8000 becomes 8,000.00. Categories show parent-->child, and an empty member or remark leaves its
// label with nothing after it.
void StoreTests::reportGroupsByDay()
{
    TestHome home;
    ScriptedPrompt prompt;
    addMember(home, "CY1", "妈妈");
    addEntry(home, {EntryKind::Income, "SR1", QDate(2026, 6, 16), QDateTime(QDate(2026, 6, 16), QTime(9, 0)),
                    "SR_0101", 8000, "CY1", "工资"});
    addEntry(home, {EntryKind::Income, "SR2", QDate(2026, 6, 17), QDateTime(QDate(2026, 6, 17), QTime(9, 0)),
                    "SR_04", 12.5, "", ""});
    addEntry(home, {EntryKind::Income, "SR3", QDate(2026, 6, 17), QDateTime(QDate(2026, 6, 17), QTime(9, 5)),
                    "SR_0102", 300, "CY1", "季度"});
    EntryListModel model(home.context(), EntryKind::Income);
    // The list query is fetched from the catalogue by name, and refresh must succeed before the
    // report reads the model.
    model.setStatement(home.context().catalogue().getSqlStr("incomeDisplay"));
    QVERIFY(model.refresh());

    const QString head = QString(36, '-');
    const QString tail = QString(60, '-');
    // Each day opens with 36 dashes, the date, the title and 60 dashes; each entry ends with a
    // line holding one blank; each day closes with dashes78.
    const QStringList expected = {
        head + "2026-06-17收入明细" + tail,
        "收入编号：SR3", "录入时间：2026-06-17 09:05:00", "发起时间：2026-06-17",
        "收入科目：工资-->奖金", "收入金额：300.00", "收入对象：妈妈", "登录用户：我的家庭",
        "收入备注：季度", " ",
        "收入编号：SR2", "录入时间：2026-06-17 09:00:00", "发起时间：2026-06-17",
        "收入科目：其他收入", "收入金额：12.50", "收入对象：", "登录用户：我的家庭",
        "收入备注：", " ",
        dashes78,
        head + "2026-06-16收入明细" + tail,
        "收入编号：SR1", "录入时间：2026-06-16 09:00:00", "发起时间：2026-06-16",
        "收入科目：工资-->基本工资", "收入金额：8,000.00", "收入对象：妈妈", "登录用户：我的家庭",
        "收入备注：工资", " ",
        dashes78};
    QCOMPARE(EntryReport::build(model, "收入").split('\n'), expected);
}

// With no rows, the report is only the closing separator, with no day header.
void StoreTests::reportOfEmptyList()
{
    TestHome home;
    EntryListModel model(home.context(), EntryKind::Payout);
    model.setStatement(home.context().catalogue().getSqlStr("payoutDisplay"));
    QVERIFY(model.refresh());
    QCOMPARE(EntryReport::build(model, "支出"), dashes78);
}

// CreatedTodayRole follows the typing time, not the entry date. ZC1 is dated 2026-06-03 but typed
// at 00:00:01 today and is marked. ZC2 is dated today but typed one second before midnight
// yesterday and is not.
void StoreTests::typedTodayIsMarked()
{
    TestHome home;
    addEntry(home, {EntryKind::Payout, "ZC1", QDate(2026, 6, 3), QDateTime(today, QTime(0, 0, 1))});
    addEntry(home, {EntryKind::Payout, "ZC2", today, QDateTime(today.addDays(-1), QTime(23, 59, 59))});
    EntryListModel model(home.context(), EntryKind::Payout);
    model.setStatement(home.context().catalogue().getSqlStr("payoutDisplay"));
    QVERIFY(model.refresh());
    QCOMPARE(model.rowCount(), 2);
    // Rows are matched by number, so the check does not depend on list order.
    for (int row = 0; row < 2; ++row) {
        const bool typedToday = model.entry(row).number == QLatin1String("ZC1");
        QCOMPARE(model.index(row, 0).data(EntryListModel::CreatedTodayRole).toBool(), typedToday);
    }
}

void StoreTests::listThatFailsHalfWayIsEmptyAndFailed()
{
    TestHome home;
    addEntry(home, {EntryKind::Payout, "ZC1", today, now});
    EntryListModel model(home.context(), EntryKind::Payout);
    model.setStatement(home.context().catalogue().getSqlStr("payoutDisplay"));
    QVERIFY(model.refresh());
    QCOMPARE(model.rowCount(), 1);
    // The second row overflows while it is read, after the first one was handed on.
    model.setStatement(SqlStatement("select 'ZC7','','','',abs(x),'','','' from"
                                    " (select 1 as x union all select -9223372036854775807 - 1)"));
    // A refresh that fails must drop even the first row already read, leaving the model empty
    // rather than partial.
    const Result<> ran = model.refresh();
    QVERIFY(!ran);
    // Read failures use the database error text, not the write failure text.
    QCOMPARE(ran.failure().text, QString("数据库异常！请联系软件开发者"));
    QCOMPARE(model.rowCount(), 0);
}

// Entries are chosen by entry date, not typing time: ZC2, typed today but dated yesterday, is
// copied. Scheduled entries, other accounts and other dates are skipped. With the counter at 7,
// the copies take ZC8 to ZC10 in order of typing time: ZC1 at 00:00, then ZC3 at 23:59, then ZC2
// typed today. Copies are dated today, stamped with the clock, marked isauto 0 and booked to
// ZH_001.
void StoreTests::copyCopiesYesterdaysHandMadeEntries()
{
    TestHome home;
    ScriptedPrompt prompt;
    ReminderStops stops(home.context());
    addSecondAccount(home);
    const QDate yesterday = today.addDays(-1);
    addEntry(home, {EntryKind::Payout, "ZC1", yesterday, QDateTime(yesterday, QTime(0, 0)), "ZC_0101", 5, "CY1", "包子"});
    addEntry(home, {EntryKind::Payout, "ZC2", yesterday, QDateTime(today, QTime(8, 0)), "ZC_0102", 25.5, "", "Li's"});
    addEntry(home, {EntryKind::Payout, "ZC3", yesterday, QDateTime(yesterday, QTime(23, 59)), "ZC_09", 7, "CY2", ""});
    // Not copied: scheduled, another account, the day before, today.
    addEntry(home, {EntryKind::Payout, "ZC4", yesterday, QDateTime(yesterday, QTime(9, 0)), "ZC_0301", 5000, "", "", "1"});
    addEntry(home, {EntryKind::Payout, "ZC5", yesterday, QDateTime(yesterday, QTime(9, 0)), "ZC_0101", 3, "", "", "0", "ZH_002"});
    addEntry(home, {EntryKind::Payout, "ZC6", yesterday.addDays(-1), QDateTime(yesterday, QTime(9, 0))});
    addEntry(home, {EntryKind::Payout, "ZC7", today, QDateTime(today, QTime(9, 0))});
    setCounter(home, "ZC", 7);

    CopyYesterday copy(home.context());
    QCOMPARE(copy.copiedToday(EntryKind::Payout), false);
    // The argument "1" copies payouts and "0" incomes, as copyKindsAreIndependent also shows.
    QCOMPARE(copy.copyFinace("1"), CopyYesterday::Outcome::Copied);
    QCOMPARE(copy.foundCount(), 3);
    QSqlQuery query(home.context().database().connection());
    QVERIFY(query.exec("select payout_no,payout_date,create_date,payout_item_cd,payout_amt,"
                       "payout_obj_cd,payout_remark,isauto,payout_account_cd from t_payout"
                       " where payout_no not in ('ZC1','ZC2','ZC3','ZC4','ZC5','ZC6','ZC7')"
                       " order by payout_amt"));
    QStringList copied;
    while (query.next()) {
        QStringList row;
        for (int column = 0; column < 9; ++column)
            row << query.value(column).toString();
        copied << row.join('|');
    }
    // Ordered by amount: 5 → ZC8, 7 → ZC9, 25.5 → ZC10.
    QCOMPARE(copied, (QStringList{
                         "ZC8|2026-06-17|2026-06-17 10:30:00|ZC_0101|5|CY1|包子|0|ZH_001",
                         "ZC9|2026-06-17|2026-06-17 10:30:00|ZC_09|7|CY2||0|ZH_001",
                         "ZC10|2026-06-17|2026-06-17 10:30:00|ZC_0102|25.5||Li's|0|ZH_001"}));
    // A status row for today and kind ZC records the copy, with item_cd empty and isCoyp 1;
    // copiedToday and GetCopyStatus read it back.
    QCOMPARE(home.scalar("select coyp_date||'|'||item_type_cd||'|'||item_cd||'|'||isCoyp"
                         " from t_copy_status").toString(),
             QString("2026-06-17|ZC||1"));
    // One reminder stop for the whole copy, not one per copied entry.
    QCOMPARE(stops.count, 1);
    QCOMPARE(copy.copiedToday(EntryKind::Payout), true);
    QCOMPARE(copy.GetCopyStatus("ZC"), QString("1"));
    QVERIFY(prompt.messages.isEmpty());
}

// With nothing to copy, no status row is written, so copiedToday stays false and the copy can be
// tried again later the same day.
void StoreTests::copyWithNothingYesterdayMayBeRetried()
{
    TestHome home;
    ScriptedPrompt prompt;
    CopyYesterday copy(home.context());
    QCOMPARE(copy.copyFinace("0"), CopyYesterday::Outcome::NothingToCopy);
    QCOMPARE(copy.foundCount(), 0);
    QCOMPARE(count(home, "t_copy_status"), 0);
    QCOMPARE(copy.copiedToday(EntryKind::Income), false);
}

// The copy status is kept per kind: copying payouts leaves incomes unmarked. The later income copy
// adds a copy of SR1, making two income rows.
void StoreTests::copyKindsAreIndependent()
{
    TestHome home;
    ScriptedPrompt prompt;
    const QDate yesterday = today.addDays(-1);
    addEntry(home, {EntryKind::Payout, "ZC1", yesterday, now.addDays(-1)});
    addEntry(home, {EntryKind::Income, "SR1", yesterday, now.addDays(-1), "SR_0101", 100});
    setCounter(home, "ZC", 1);
    setCounter(home, "SR", 1);
    CopyYesterday copy(home.context());
    QCOMPARE(copy.copyFinace("1"), CopyYesterday::Outcome::Copied);
    QCOMPARE(copy.copiedToday(EntryKind::Payout), true);
    QCOMPARE(copy.copiedToday(EntryKind::Income), false);
    QCOMPARE(copy.copyFinace("0"), CopyYesterday::Outcome::Copied);
    QCOMPARE(copy.copiedToday(EntryKind::Income), true);
    QCOMPARE(count(home, "t_income"), 2);
}

// Inserts into t_payout are made to fail (the fixture also gets 20), and the copy must then fail
// as a whole. No copied rows remain, no status row is written, and no reminder is stopped. Unlike
// the single failed insert, the ZC counter returns to its earlier value.
void StoreTests::copyIsAllOrNothing()
{
    TestHome home;
    ScriptedPrompt prompt;
    ReminderStops stops(home.context());
    const QDate yesterday = today.addDays(-1);
    addEntry(home, {EntryKind::Payout, "ZC1", yesterday, QDateTime(yesterday, QTime(8, 0)), "ZC_0101", 10});
    addEntry(home, {EntryKind::Payout, "ZC2", yesterday, QDateTime(yesterday, QTime(9, 0)), "ZC_0101", 20});
    addEntry(home, {EntryKind::Payout, "ZC3", yesterday, QDateTime(yesterday, QTime(10, 0)), "ZC_0101", 30});
    setCounter(home, "ZC", 3);
    failInserts(home, "t_payout", 20);
    // Read before the copy so the rolled-back counter can be compared exactly.
    const QVariant counterBefore = home.scalar("select curr_value from t_sys_seq where seq_type = 'ZC'");

    CopyYesterday copy(home.context());
    const Result<CopyYesterday::Outcome> copied = copy.copyFinace("1");
    QVERIFY(!copied);
    QCOMPARE(copied.failure().text, writeFailed);
    QVERIFY(prompt.messages.isEmpty());
    QCOMPARE(count(home, "t_payout"), 3);
    QCOMPARE(count(home, "t_copy_status"), 0);
    QCOMPARE(home.scalar("select curr_value from t_sys_seq where seq_type = 'ZC'"), counterBefore);
    QCOMPARE(stops.count, 0);
    QCOMPARE(copy.copiedToday(EntryKind::Payout), false);
}

void StoreTests::copyCarriesEachEntrysPurse()
{
    TestHome home;
    ScriptedPrompt prompt;
    const QDate yesterday = today.addDays(-1);
    // ZJ1 is the cash every ledger starts with; ZJ2 a card stopped since yesterday.
    home.exec("insert into t_purse (purse_cd, account_cd, purse_name, purse_kind, opening_amt,"
              " opening_date, enabled, sort_order) values ('ZJ2', 'ZH_001', '旧卡', 'CXK', 0,"
              " '2026-01-01', 0, 2)");
    addEntry(home, {EntryKind::Income, "SR1", yesterday, QDateTime(yesterday, QTime(8, 0)), "SR_0101", 1});
    addEntry(home, {EntryKind::Income, "SR2", yesterday, QDateTime(yesterday, QTime(9, 0)), "SR_0101", 2});
    addEntry(home, {EntryKind::Income, "SR3", yesterday, QDateTime(yesterday, QTime(10, 0)), "SR_0101", 3});
    // SR1 is booked to the cash purse ZJ1 and SR3 to ZJ2, which was inserted with enabled 0; SR2
    // keeps no purse.
    home.exec("update t_income set purse_cd = 'ZJ1' where income_no = 'SR1'");
    home.exec("update t_income set purse_cd = 'ZJ2' where income_no = 'SR3'");
    setCounter(home, "SR", 3);

    CopyYesterday copy(home.context());
    QCOMPARE(copy.copyFinace("0"), CopyYesterday::Outcome::Copied);
    QVERIFY(prompt.messages.isEmpty());
    QSqlQuery query(home.context().database().connection());
    // coalesce shows a missing purse as '-', and the cast drops decimals, so rows read like 1|ZJ1.
    QVERIFY(query.exec("select cast(income_amt as int) || '|' || coalesce(purse_cd, '-') from t_income"
                       " where income_date = '2026-06-17' order by income_amt"));
    QStringList copied;
    while (query.next())
        copied << query.value(0).toString();
    // The stopped card's entry is copied too, without a purse, since the card takes no new
    // bookings.
    QCOMPARE(copied, (QStringList{"1|ZJ1", "2|-", "3|-"}));
}

// Hints for kind "1" over 7 days. The today block holds categories of entries typed today,
// whatever their date: only ZC1. The period block counts entries typed in the window and lists the
// most frequent first: ZC_0102 twice (ZC2, ZC3) before ZC_0101 once (ZC1). ZC4, typed 8 days ago,
// falls outside.
void StoreTests::hintCountsByTimeOfEntry()
{
    TestHome home;
    // Gives ZC_0101 a remark, so its hint line ends in that text while ZC_0102, which has none,
    // ends in a single blank.
    QVERIFY(home.exec("update t_sys_item set item_remark = '早上吃的' where item_cd = 'ZC_0101'"));
    // Typed today though dated last week: today's block.
    addEntry(home, {EntryKind::Payout, "ZC1", today.addDays(-7), now, "ZC_0101"});
    // Dated today but typed yesterday: only in the period block.
    addEntry(home, {EntryKind::Payout, "ZC2", today, now.addDays(-1), "ZC_0102"});
    addEntry(home, {EntryKind::Payout, "ZC3", today, now.addDays(-2), "ZC_0102"});
    addEntry(home, {EntryKind::Payout, "ZC4", today, now.addDays(-8), "ZC_0103"});
    addEntry(home, {EntryKind::Income, "SR1", today, now, "SR_04"});

    EntryHint hint(home.context());
    const Result<EntryHint::Lines> found = hint.getHintText("1", 7);
    QVERIFY(found);
    const EntryHint::Lines &expense = *found;
    QCOMPARE(expense.today, QStringList{"餐饮-->早餐:早上吃的"});
    QCOMPARE(expense.period, (QStringList{"餐饮-->午餐: ", "餐饮-->早餐:早上吃的"}));
    // A window of 0 days leaves the period block empty.
    QCOMPARE(hint.getHintText("1", 0)->period, QStringList());
    // Kind "0" gives income hints: SR1, typed now, fills today's block.
    QCOMPARE(hint.getHintText("0", 1)->today, QStringList{"其他收入: "});
}

// Inside one WriteTransaction, BulkEntryWriter draws numbers from the same counters as the store:
// ZC continues at 8 after a counter of 7, SR starts at 1. It keeps the given entry date and typing
// time and strips spaces from income text. A NaN amount is refused without using a number, so the
// next ZC draw afterwards is ZC10.
void StoreTests::bulkWriterNumbersOnWithTheStoresRules()
{
    TestHome home;
    setCounter(home, "ZC", 7);
    QSignalSpy announced(&home.context().changes(), &ChangeNotifier::entriesChanged);
    const QDateTime typed(today.addDays(-3), QTime(9, 15, 2));
    {
        WriteTransaction transaction(home.context().database());
        BulkEntryWriter writer(home.context());
        QCOMPARE(writer.add({EntryKind::Payout, today.addDays(-3), typed, "ZH_001", "ZC_0101", 12.5,
                             "CY1", "a b"}),
                 QString("ZC8"));
        QCOMPARE(writer.add({EntryKind::Income, today, typed, "ZH_001", "SR_01", 300, "",
                             "工 资", "1"}),
                 QString("SR1"));
        QCOMPARE(writer.add({EntryKind::Payout, today, typed, "ZH_001", "ZC_0101", 1, "", ""}),
                 QString("ZC9"));
        QVERIFY(!writer.add({EntryKind::Payout, today, typed, "ZH_001", "ZC_0101", qQNaN(), "", ""}));
        // Records a category hit whose hit_date is the given typing time.
        QVERIFY(writer.addHit("4", "ZC_0101", "我的家庭", typed));
        // finish runs before commit; entriesChanged must not fire until the commit, and then fires
        // twice.
        QVERIFY(writer.finish());
        QCOMPARE(announced.size(), 0); // not before the commit
        QVERIFY(transaction.commit());
    }
    QCOMPARE(announced.size(), 2);
    QCOMPARE(home.scalar("select payout_date || '|' || create_date || '|' || payout_remark"
                         "       || '|' || isauto from t_payout where payout_no = 'ZC8'")
                 .toString(),
             today.addDays(-3).toString(Qt::ISODate) + "|" + typed.toString("yyyy-MM-dd HH:mm:ss")
                 + "|a b|0");
    // Income texts lose their spaces, as when typed in the entry dialog.
    QCOMPARE(home.scalar("select income_remark || '|' || isauto from t_income").toString(),
             QString("工资|1"));
    QCOMPARE(home.scalar("select hit_date from t_item_hit").toString(),
             typed.toString("yyyy-MM-dd HH:mm:ss"));
    // CreateSequSEQ draws the next number, showing that the writer's counters were saved with the
    // commit.
    QCOMPARE(home.context().sequence().CreateSequSEQ("ZC"), QString("ZC10"));
    QCOMPARE(home.context().sequence().CreateSequSEQ("SR"), QString("SR2"));
}

// The transaction leaves scope without a commit, so the entries, the announcements and the counter
// increments are all discarded; ZC starts again at 1.
void StoreTests::bulkWriterRolledBackLeavesNothing()
{
    TestHome home;
    QSignalSpy announced(&home.context().changes(), &ChangeNotifier::entriesChanged);
    {
        WriteTransaction transaction(home.context().database());
        BulkEntryWriter writer(home.context());
        QVERIFY(writer.add({EntryKind::Payout, today, now, "ZH_001", "ZC_0101", 1, "", ""}));
        QVERIFY(writer.finish());
    }
    QCOMPARE(count(home, "t_payout"), 0);
    QCOMPARE(announced.size(), 0);
    QCOMPARE(home.context().sequence().CreateSequSEQ("ZC"), QString("ZC1"));
}

// A bulk write holds its pages in memory while it lasts; the connection keeps its own cache
// size afterwards, whether the write was committed or not.
void StoreTests::bulkWriterGivesBackTheCacheItTook()
{
    TestHome home;
    const QVariant usual = home.scalar("PRAGMA cache_size");
    // One pass commits and one rolls back. In both, the usual cache size must already be back once
    // the writer is destroyed, before the transaction ends.
    for (const bool commit : {true, false}) {
        WriteTransaction transaction(home.context().database());
        {
            BulkEntryWriter writer(home.context());
            QVERIFY(writer.add({EntryKind::Payout, today, now, "ZH_001", "ZC_0101", 1, "", ""}));
            QVERIFY(writer.finish());
        }
        QCOMPARE(home.scalar("PRAGMA cache_size"), usual);
        if (commit)
            QVERIFY(transaction.commit());
    }
    // Only the committed pass leaves its row.
    QCOMPARE(count(home, "t_payout"), 1);
}

// The checks assume one year of sample data ending today: days is 365 here, and payouts must
// average more than 2 and fewer than 20 a day. Each member must appear on payouts, and about 80%
// of leaf categories must be used.
void StoreTests::demoLedgerFillsAnEmptyLedger()
{
    TestHome home;
    ScriptedPrompt prompt;
    QSignalSpy announced(&home.context().changes(), &ChangeNotifier::entriesChanged);
    const Result<> filled = DemoLedger::fill(home.context(), 1);
    QVERIFY2(filled, qPrintable(filled.failure().text));
    // One announcement per kind and origin, not one per entry.
    QCOMPARE(announced.size(), 4);

    const int payouts = count(home, "t_payout");
    const int incomes = count(home, "t_income");
    const int days = int(today.addYears(-1).daysTo(today));
    QVERIFY2(payouts > 2 * days && payouts < 20 * days, qPrintable(QString::number(payouts)));
    QVERIFY(incomes >= 24);
    QVERIFY(count(home, "t_sys_family") >= 3);
    QCOMPARE(home.scalar("select count(distinct payout_obj_cd) from t_payout").toInt(),
             count(home, "t_sys_family"));
    // Most leaf categories of both kinds are used.
    const int leaves = home.scalar("select count(*) from t_sys_item a where item_type_cd in ('ZC','SR')"
                                   " and not exists (select 1 from t_sys_item b"
                                   "                  where b.parent_item_cd = a.item_cd)").toInt();
    const int used = home.scalar("select count(*) from (select payout_item_cd from t_payout"
                                 " union select income_item_cd from t_income)").toInt();
    // used * 10 >= leaves * 8 requires at least 80% of the leaf categories to be used.
    QVERIFY2(used * 10 >= leaves * 8, qPrintable(QString("%1 of %2").arg(used).arg(leaves)));
    // Every entry lies in the period, none typed in the future, all amounts positive.
    QCOMPARE(home.scalar("select count(*) from t_payout where payout_date > '2026-06-17'"
                         " or payout_date <= '2025-06-17' or create_date > '2026-06-17 10:30:00'"
                         " or payout_amt <= 0 or payout_account_cd <> 'ZH_001'").toInt(), 0);
    // Numbers continue after the sample.
    const QString next = home.context().sequence().CreateSequSEQ("ZC").value();
    // Numbers must run without gaps from ZC1, so the next draw is payouts + 1; the distinct count
    // below rules out duplicates.
    QCOMPARE(next, QString("ZC%1").arg(payouts + 1));
    QCOMPARE(home.scalar("select count(distinct payout_no) from t_payout").toInt(), payouts);
    QCOMPARE(home.context().sequence().CreateSequSEQ("SR"), QString("SR%1").arg(incomes + 1));
    QVERIFY(prompt.messages.isEmpty());
}

// A single existing income is enough for refusal. The message names existing ledger data, and
// neither payouts nor members are added.
void StoreTests::demoLedgerRefusesALedgerWithEntries()
{
    TestHome home;
    addEntry(home, {EntryKind::Income, "SR1", today, now, "SR_04"});
    const Result<> refused = DemoLedger::fill(home.context(), 2);
    QVERIFY(!refused);
    QVERIFY(refused.failure().text.contains("已有帐务数据"));
    QCOMPARE(count(home, "t_payout"), 0);
    QCOMPARE(count(home, "t_sys_family"), 0);
    // Called with 0, fill fails as well; on this ledger the existing entry alone already causes
    // refusal.
    QVERIFY(!DemoLedger::fill(home.context(), 0));
}

// Members already present are reused: no new ones are added, and every payout goes to CY1 or CY2.
void StoreTests::demoLedgerKeepsExistingMembers()
{
    TestHome home;
    addMember(home, "CY1", "老王");
    addMember(home, "CY2", "小王");
    const Result<> filled = DemoLedger::fill(home.context(), 1);
    QVERIFY2(filled, qPrintable(filled.failure().text));
    QCOMPARE(count(home, "t_sys_family"), 2);
    QCOMPARE(home.scalar("select count(*) from t_payout where payout_obj_cd not in ('CY1','CY2')")
                 .toInt(),
             0);
}

// Capping max_page_count at the current page count makes every growing write fail as on a full
// disk. The failure must say so and name the folder holding the database file, not the generic
// write failure. Nothing may be written, including members.
void StoreTests::demoLedgerOnAFullDiskSaysSoAndWritesNothing()
{
    TestHome home;
    // The ledger may not grow by a single page: every write runs out of room as on a full disk.
    const int pages = home.scalar("PRAGMA page_count").toInt();
    QVERIFY(home.exec(QString("PRAGMA max_page_count = %1").arg(pages)));
    const Result<> filled = DemoLedger::fill(home.context(), 1);
    QVERIFY(!filled);
    const QString folder = QFileInfo(home.context().paths().databaseFile()).absolutePath();
    QVERIFY2(filled.failure().text.contains("磁盘空间已满") && filled.failure().text.contains(folder),
             qPrintable(filled.failure().text));
    QVERIFY(!filled.failure().text.contains("数据录入异常"));
    QCOMPARE(count(home, "t_payout"), 0);
    QCOMPARE(count(home, "t_sys_family"), 0);
}

FINANCE_TEST_OBJECT(StoreTests)

#include "storetests.moc"
