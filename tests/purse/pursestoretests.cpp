/*
 * Tests the rules PurseStore enforces on a fresh TestHome ledger, which always starts with the
 * cash purse. Purses are added through PurseStore or the fixture, then read back through list,
 * find, raw SQL scalars and row counts, so both what the store reports and what it wrote get
 * checked. A refusal is checked by its exact failure text and an unchanged table, and often by
 * adding one more purse to show the code sequence did not advance. EntryStore and TransferStore
 * book against purses to cover deleting used purses, stopped purses and which purse an entry
 * keeps.
 */
#include "pursefixture.h"

#include "common/testhome.h"
#include "common/testmain.h"
#include "data/changenotifier.h"
#include "ledger/entrystore.h"
#include "purse/pursestore.h"
#include "purse/transferstore.h"

#include <QSignalSpy>
#include <QTest>

using namespace PurseFixture;

class PurseStoreTests : public QObject
{
    Q_OBJECT
private slots:
    void newLedgerStartsWithCash();
    void addedPursesListInOrder();
    void badPurseIsRefused_data();
    void badPurseIsRefused();
    void namesAreUniquePerAccount();
    void editKeepsItsOwnName();
    void usedPurseCannotBeDeleted_data();
    void usedPurseCannotBeDeleted();
    void stoppedPurseTakesNoNewBookings();
    void entriesKeepTheirPurseUnlessGivenAnother();
};

void PurseStoreTests::newLedgerStartsWithCash()
{
    TestHome home;
    const Result<QList<Purse>> purses = PurseStore(home.context()).list();
    QVERIFY(purses);
    // Before anything is added, the only purse is the one created with the ledger.
    QCOMPARE(purses->size(), 1);
    const Purse cash = purses->first();
    QCOMPARE(cash.code, cashCode());
    QCOMPARE(cash.name, QString("现金"));
    QCOMPARE(cash.kind, PurseKind::Cash);
    QCOMPARE(cash.openingAmount, 0.0);
    QVERIFY(cash.enabled);
    // The next purse continues the numbering after it.
    QCOMPARE(addPurse(home, "招行卡", PurseKind::DebitCard), QString("ZJ2"));
}

void PurseStoreTests::addedPursesListInOrder()
{
    TestHome home;
    // Both adds share the context's ChangeNotifier, so the spy sees every pursesChanged the store
    // emits; one emission per successful add gives 2 below.
    QSignalSpy announced(&home.context().changes(), &ChangeNotifier::pursesChanged);
    PurseStore store(home.context());
    Purse card;
    // The listing below shows the name without these spaces, so add trims before storing.
    card.name = "  招行卡 ";
    card.kind = PurseKind::DebitCard;
    card.cardTail = "1234";
    // The listing shows 1000.01, so the stored opening amount is rounded to two decimals.
    card.openingAmount = 1000.005;
    card.openingDate = QDate(2026, 1, 1);
    card.sortOrder = 0; // after the others
    const Result<QString> cardCode = store.add(card);
    QVERIFY(cardCode);
    Purse credit;
    credit.name = "信用卡";
    credit.kind = PurseKind::CreditCard;
    credit.openingAmount = -200;
    credit.openingDate = QDate(2026, 1, 1);
    QVERIFY(store.add(credit));
    // Two successful adds, two announcements.
    QCOMPARE(announced.count(), 2);

    // Moved to the front by its order; the rest keep the order of adding.
    credit.code = "ZJ3";
    credit.sortOrder = -1;
    // A negative order is the user's choice too; only 0 on add means "at the end".
    QVERIFY(store.edit(credit));
    // Expected order: credit first by its -1, then cash, then the card, which was added with 0 and
    // so went after the existing purse.
    const Result<QList<Purse>> purses = store.list();
    QVERIFY(purses);
    QStringList shown;
    for (const Purse &purse : *purses)
        shown << purse.code + ':' + purse.name + ':' + PurseKinds::text(purse.kind) + ':'
                     + purse.cardTail + ':' + QString::number(purse.openingAmount);
    // The credit card has no tail, which leaves the empty field between the kind text and the
    // amount.
    QCOMPARE(shown, QStringList({"ZJ3:信用卡:信用卡::-200", "ZJ1:现金:现金::0",
                                 "ZJ2:招行卡:储蓄卡:1234:1000.01"}));
    // The kind is stored as its code; no tail is NULL, not empty text.
    QCOMPARE(home.scalar("select purse_kind || '/' || ifnull(card_tail, 'null') from t_purse"
                         " where purse_cd = 'ZJ3'").toString(),
             QString("XYK/null"));
}

// Each row breaks exactly one field and keeps the rest valid, so the message shows which check
// fired.
void PurseStoreTests::badPurseIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<double>("opening");
    QTest::addColumn<QDate>("openingDate");
    QTest::addColumn<QString>("message");
    const QDate day(2026, 1, 1);
    QTest::newRow("no name") << "  " << "" << 0.0 << day << "账户名称不能为空，请输入账户名称！";
    // 21 copies of a single character, one over the limit in the message, so the limit counts
    // characters.
    QTest::newRow("long name") << QString(21, QChar(0x5361)) << "" << 0.0 << day
                               << "账户名称不能超过20个字，请重新输入！";
    // The leading space is trimmed before the uniqueness check, so this collides with the cash
    // purse.
    QTest::newRow("taken name") << " 现金" << "" << 0.0 << day << "账户名称“现金”已经存在，请指定另外的名称！";
    QTest::newRow("short tail") << "卡" << "123" << 0.0 << day << "卡号尾号应为4位数字，请重新输入！";
    QTest::newRow("letters in tail") << "卡" << "12a4" << 0.0 << day << "卡号尾号应为4位数字，请重新输入！";
    QTest::newRow("opening no number") << "卡" << "" << qQNaN() << day << "期初余额不是有效的金额，请重新输入！";
    // A negative opening is allowed (the credit card above uses -200), so this row shows the size
    // limit also holds below zero.
    QTest::newRow("opening too large") << "卡" << "" << -1e11 << day << "期初余额不是有效的金额，请重新输入！";
    QTest::newRow("no date") << "卡" << "" << 0.0 << QDate() << "期初日期不是有效的日期，请重新输入！";
}

void PurseStoreTests::badPurseIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, tail);
    QFETCH(double, opening);
    QFETCH(QDate, openingDate);
    QFETCH(QString, message);
    TestHome home;
    Purse purse;
    purse.name = name;
    purse.kind = PurseKind::DebitCard;
    purse.cardTail = tail;
    purse.openingAmount = opening;
    purse.openingDate = openingDate;
    // DebitCard makes the tail checked; the rows with an empty tail pass that check, so an empty
    // tail is accepted.
    const Result<QString> added = PurseStore(home.context()).add(purse);
    QVERIFY(!added);
    QCOMPARE(added.failure().text, message);
    // Only the cash purse row remains after the refusal.
    QCOMPARE(rows(home, "t_purse"), 1);
    // A refusal draws no number.
    QCOMPARE(addPurse(home, "招行卡", PurseKind::DebitCard), QString("ZJ2"));
}

void PurseStoreTests::namesAreUniquePerAccount()
{
    TestHome home;
    // Written straight into t_purse under another account, bypassing the store's own checks.
    const QString foreign = addForeignPurse(home, "招行卡");
    // Another account's purse neither blocks the name nor shows in this account's list.
    const QString own = addPurse(home, "招行卡", PurseKind::DebitCard);
    QVERIFY(!own.isEmpty());
    const Result<QList<Purse>> purses = PurseStore(home.context()).list();
    QVERIFY(purses);
    // Cash plus the own card; the foreign purse is not listed.
    QCOMPARE(purses->size(), 2);
    // Nor can it be changed or deleted from here.
    PurseStore store(home.context());
    Purse stranger;
    stranger.code = foreign;
    stranger.name = "改名";
    // With a name and a valid date set, the only thing left to refuse is that the purse belongs to
    // another account.
    stranger.openingDate = QDate(2026, 1, 1);
    // The same text as for a purse that does not exist, so another account's purse is treated as
    // absent.
    QCOMPARE(store.edit(stranger).failure().text, QString("该资金账户已不存在，请刷新后重试！"));
    QCOMPARE(store.remove(foreign).failure().text, QString("该资金账户已不存在，请刷新后重试！"));
    // Neither the refused edit nor the refused remove touched the foreign row.
    QCOMPARE(home.scalar("select purse_name from t_purse where purse_cd = ?", {foreign}).toString(),
             QString("招行卡"));
}

void PurseStoreTests::editKeepsItsOwnName()
{
    TestHome home;
    const QString card = addPurse(home, "招行卡", PurseKind::DebitCard);
    PurseStore store(home.context());
    // An unchanged name must not count as taken by the purse itself, so this edit of the tail
    // succeeds.
    Purse purse = **store.find(card);
    purse.cardTail = "8888";
    QVERIFY(store.edit(purse));
    purse.name = "现金";
    const Result<> renamed = store.edit(purse);
    QVERIFY(!renamed);
    QCOMPARE(renamed.failure().text, QString("账户名称“现金”已经存在，请指定另外的名称！"));
    // The refused rename changed nothing; the tail from the earlier successful edit stays.
    QCOMPARE((*store.find(card))->name, QString("招行卡"));
    QCOMPARE((*store.find(card))->cardTail, QString("8888"));
}

void PurseStoreTests::usedPurseCannotBeDeleted_data()
{
    // Each way a purse can be used: none, expense, income, or either side of a transfer.
    QTest::addColumn<QString>("use");
    QTest::newRow("unused") << "";
    QTest::newRow("expense") << "payout";
    QTest::newRow("income") << "income";
    QTest::newRow("transfer out") << "from";
    QTest::newRow("transfer in") << "to";
}

void PurseStoreTests::usedPurseCannotBeDeleted()
{
    QFETCH(QString, use);
    TestHome home;
    const QString card = addPurse(home, "招行卡", PurseKind::DebitCard);
    EntryStore entries(home.context());
    const QDate day(2026, 6, 1);
    if (use == "payout" || use == "income") {
        const EntryKind kind = use == "payout" ? EntryKind::Payout : EntryKind::Income;
        // "0" with an empty number adds a new entry; later calls pass "1" and an existing number
        // to change one.
        QVERIFY(entries.write(kind, "0", "", day, kind == EntryKind::Payout ? "ZC_0101" : "SR_01", 5,
                              "", "", "0", card)
                == true);
    } else if (!use.isEmpty()) {
        Transfer transfer;
        // The other side is always the cash purse, so the transfer has two distinct purses.
        transfer.fromPurseCode = use == "from" ? card : cashCode();
        transfer.toPurseCode = use == "from" ? cashCode() : card;
        transfer.amount = 5;
        transfer.date = day;
        QVERIFY(TransferStore(home.context()).add(transfer));
    }
    const Result<> removed = PurseStore(home.context()).remove(card);
    // Unused: the delete succeeds and only the cash purse is left.
    if (use.isEmpty()) {
        QVERIFY(removed);
        QCOMPARE(rows(home, "t_purse"), 1);
        return;
    }
    // Any single use is enough to block deletion; both purse rows remain.
    QVERIFY(!removed);
    QCOMPARE(removed.failure().text, QString("资金账户“招行卡”中已有收支或转账记录，不能删除，只能停用！"));
    QCOMPARE(rows(home, "t_purse"), 2);
}

void PurseStoreTests::stoppedPurseTakesNoNewBookings()
{
    TestHome home;
    const QString card = addPurse(home, "招行卡", PurseKind::DebitCard);
    EntryStore entries(home.context());
    const QDate day(2026, 6, 1);
    QVERIFY(entries.write(EntryKind::Payout, "0", "", day, "ZC_0101", 5, "", "", "0", card) == true);
    const QString booked = entries.lastNumber();
    // The card is stopped only after it already holds one payout.
    QVERIFY(PurseStore(home.context()).setEnabled(card, false));
    QVERIFY(!(*PurseStore(home.context()).find(card))->enabled);

    const Result<bool> added = entries.write(EntryKind::Payout, "0", "", day, "ZC_0101", 5, "", "", "0", card);
    QVERIFY(!added);
    QCOMPARE(added.failure().text, QString("所选的资金账户不存在或已停用，请重新选择！"));
    Transfer transfer;
    transfer.fromPurseCode = cashCode();
    transfer.toPurseCode = card;
    transfer.amount = 5;
    transfer.date = day;
    const Result<QString> moved = TransferStore(home.context()).add(transfer);
    QVERIFY(!moved);
    // The refusal names the receiving side, since the stopped card is the destination.
    QCOMPARE(moved.failure().text, QString("转入账户不存在或已停用，请重新选择！"));
    // What it holds already can still be corrected.
    QVERIFY(entries.write(EntryKind::Payout, "1", booked, day, "", 7, "", "", "", card) == true);
    // The refused payout and transfer added nothing; only the corrected entry exists.
    QCOMPARE(rows(home, "t_payout"), 1);
    QCOMPARE(rows(home, "t_transfer"), 0);
}

void PurseStoreTests::entriesKeepTheirPurseUnlessGivenAnother()
{
    TestHome home;
    const QString card = addPurse(home, "招行卡", PurseKind::DebitCard);
    const QString foreign = addForeignPurse(home, "别人的卡");
    EntryStore entries(home.context());
    const QDate day(2026, 6, 1);
    // A caller that knows nothing of purses books without one and keeps the purse on edit.
    QVERIFY(entries.setIncomme("0", "", day, "SR_01", 5, "", "", "0") == true);
    const QString income = entries.lastNumber();
    QVERIFY(home.scalar("select purse_cd from t_income where income_no = ?", {income}).isNull());
    // No purse reads back as an empty string.
    QCOMPARE(*entries.purseOf(EntryKind::Income, income), QString());
    QVERIFY(entries.write(EntryKind::Income, "1", income, day, "", 6, "", "", "", card) == true);
    // An edit through setIncomme leaves the purse set by write in place.
    QVERIFY(entries.setIncomme("1", income, day, "", 7, "", "", "") == true);
    QCOMPARE(*entries.purseOf(EntryKind::Income, income), card);
    // Empty text takes the purse away.
    QVERIFY(entries.write(EntryKind::Income, "1", income, day, "", 7, "", "", "", QString()) == true);
    QVERIFY(home.scalar("select purse_cd from t_income where income_no = ?", {income}).isNull());

    // Unknown purses and other accounts' purses are refused, and nothing changes.
    for (const QString &bad : {QString("ZJ77"), foreign}) {
        const Result<bool> added = entries.write(EntryKind::Payout, "0", "", day, "ZC_0101", 5, "", "", "0", bad);
        QVERIFY(!added);
        QCOMPARE(added.failure().text, QString("所选的资金账户不存在或已停用，请重新选择！"));
        // Changing an existing entry to a bad purse is refused as well.
        QVERIFY(!entries.write(EntryKind::Income, "1", income, day, "", 9, "", "", "", bad));
    }
    QCOMPARE(rows(home, "t_payout"), 0);
    // The amount is still 7 from the last accepted edit, so the refused edit to 9 wrote nothing.
    QCOMPARE(home.scalar("select income_amt from t_income").toDouble(), 7.0);
}

FINANCE_TEST_OBJECT(PurseStoreTests)
#include "pursestoretests.moc"
