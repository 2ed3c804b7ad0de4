/*
 * Tests PurseChoice, which proposes a purse for a new entry and lists the purses a form may offer.
 * For the proposal, the purse of this account's newest entry of the same kind and category wins if
 * it is still enabled, and the next newest wins if it is not. Without such history the first
 * enabled purse in list order is chosen, and with none enabled the result is an empty code.
 * Offered lists hold the enabled purses plus a kept stopped one in its list place, and never
 * another account's purse.
 */
#include "pursefixture.h"

#include "common/testhome.h"
#include "common/testmain.h"
#include "ledger/entrystore.h"
#include "purse/pursechoice.h"
#include "purse/pursestore.h"

#include <QTest>

using namespace PurseFixture;

class PurseChoiceTests : public QObject
{
    Q_OBJECT
private slots:
    void defaultFollowsTheCategory_data();
    void defaultFollowsTheCategory();
    void stoppedPursesAreOfferedOnlyToTheirEntries();
};

void PurseChoiceTests::defaultFollowsTheCategory_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("stopCard");
    QTest::addColumn<bool>("stopCash");
    QTest::addColumn<QString>("expected"); // purse name; empty: none
    // 早餐 was paid by card on 05-01, then by Alipay on 06-01 (typed earlier than the card's
    // second 06-01 entry, which is the newest). 午餐 has an income of the same code elsewhere only.
    QTest::newRow("newest of the category") << "ZC_0101" << false << false << "招行卡";
    // With the card stopped, the older Alipay entry of the same category decides.
    QTest::newRow("newest purse stopped") << "ZC_0101" << true << false << "支付宝";
    QTest::newRow("category never booked") << "ZC_0102" << false << false << "现金";
    QTest::newRow("first enabled in list order") << "ZC_0102" << false << true << "招行卡";
    // Only another account's payout uses ZC_0103, so it is ignored and cash, first in list order,
    // is chosen.
    QTest::newRow("only another account's entries") << "ZC_0103" << false << false << "现金";
    QTest::newRow("entries without a purse") << "ZC_0104" << false << false << "现金";
    // Both flags also stop Alipay, leaving no enabled purse.
    QTest::newRow("no purse left") << "ZC_0105" << true << true << "";
}

void PurseChoiceTests::defaultFollowsTheCategory()
{
    QFETCH(QString, category);
    QFETCH(bool, stopCard);
    QFETCH(bool, stopCash);
    QFETCH(QString, expected);
    TestHome home;
    const QString card = addPurse(home, "招行卡", PurseKind::DebitCard);
    const QString alipay = addPurse(home, "支付宝", PurseKind::Alipay);
    const QString foreign = addForeignPurse(home, "别人的卡");
    EntryStore entries(home.context());
    const auto entry = [&](const QString &item, const QDate &date, const QString &purse) {
        QVERIFY(entries.write(EntryKind::Payout, "0", "", date, item, 10, "", "", "0", purse) == true);
    };
    entry("ZC_0101", QDate(2026, 5, 1), card);
    entry("ZC_0101", QDate(2026, 6, 1), alipay);
    entry("ZC_0101", QDate(2026, 6, 1), card);
    entry("ZC_0104", QDate(2026, 6, 1), QString());
    home.exec("insert into t_payout (payout_no, payout_date, payout_account_cd, payout_item_cd, payout_amt,"
              " purse_cd, create_date) values ('ZC900', '2026-06-10', 'ZH_002', 'ZC_0103', 5, ?,"
              " '2026-06-10 08:00:00')",
              {foreign});
    // Entries typed in one second keep their order by the time of entry.
    home.exec("update t_payout set create_date = '2026-06-17 09:00:0' || substr(payout_no, 3)"
              " where payout_account_cd = 'ZH_001'");
    PurseStore purses(home.context());
    if (stopCard)
        QVERIFY(purses.setEnabled(card, false));
    if (stopCash) {
        QVERIFY(purses.setEnabled(cashCode(), false));
        // Alipay is stopped as well only in the row where card and cash are both stopped.
        if (stopCard)
            QVERIFY(purses.setEnabled(alipay, false));
    }

    const Result<QString> chosen = PurseChoice(home.context()).defaultFor(EntryKind::Payout, category);
    QVERIFY(chosen);
    // An empty code means no proposal and maps to an empty name.
    const QString name = chosen->isEmpty()
                             ? QString()
                             : home.scalar("select purse_name from t_purse where purse_cd = ?", {*chosen}).toString();
    QCOMPARE(name, expected);
    // Incomes of that code are another kind's history.
    QCOMPARE(PurseChoice(home.context()).defaultFor(EntryKind::Income, "ZC_0101").valueOr("?"),
             stopCash ? (stopCard ? QString() : card) : cashCode());
}

void PurseChoiceTests::stoppedPursesAreOfferedOnlyToTheirEntries()
{
    TestHome home;
    const QString card = addPurse(home, "招行卡", PurseKind::DebitCard);
    addPurse(home, "支付宝", PurseKind::Alipay);
    addForeignPurse(home, "别人的卡");
    QVERIFY(PurseStore(home.context()).setEnabled(card, false));
    const auto names = [&](const QString &kept) {
        QStringList found;
        const Result<QList<Purse>> offered = PurseChoice(home.context()).offered(kept);
        if (offered) {
            for (const Purse &purse : *offered)
                found << purse.name;
        }
        return found.join(",");
    };
    // Without a kept code the stopped card is left out, and the foreign purse never appears.
    QCOMPARE(names(QString()), QString("现金,支付宝"));
    // When kept, the stopped card appears in its list place between cash and Alipay.
    QCOMPARE(names(card), QString("现金,招行卡,支付宝"));
}

FINANCE_TEST_OBJECT(PurseChoiceTests)
#include "pursechoicetests.moc"
