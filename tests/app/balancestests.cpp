/*
 * Checks the balances command line. Each row builds purses, entries and a transfer in a fresh
 * TestHome and feeds the password through a text stream, as if typed at the prompt. It then runs
 * BalancesCli::run and compares the exit status, standard output and error text with the row's
 * columns. The data function gives four rows, and the test function runs once for each row.
 */
#include "app/balancescli.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "data/appcontext.h"
#include "ledger/entrystore.h"
#include "purse/pursestore.h"
#include "purse/transferstore.h"

#include <QTest>
#include <QTextStream>

// What each purse holds, for scripts, run as the command line runs it.
class BalancesTests : public QObject
{
    Q_OBJECT
private slots:
    void balances_data();
    void balances();
};

namespace {

// Adds a purse opened on 1 January 2026 and returns its code. On failure, qFail records the
// failure but the caller carries on with an empty code.
QString addPurse(TestHome &home, const QString &name, PurseKind kind, double opening)
{
    Purse purse;
    purse.name = name;
    purse.kind = kind;
    purse.openingAmount = opening;
    purse.openingDate = QDate(2026, 1, 1);
    const Result<QString> added = PurseStore(home.context()).add(purse);
    if (!added)
        QTest::qFail(qPrintable(added.failure().text), __FILE__, __LINE__);
    return added ? *added : QString();
}

void book(TestHome &home, EntryKind kind, const QString &category, const QDate &date, double amount,
          const QString &purse)
{
    const Result<bool> written = EntryStore(home.context())
                                     .write(kind, "0", QString(), date, category, amount, QString(),
                                            QString(), "0", purse);
    // A write that succeeds but reports false also counts as not written.
    if (!written || !*written)
        QTest::qFail("entry not written", __FILE__, __LINE__);
}

} // namespace

void BalancesTests::balances_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // The stopped card still holds 1000.00 and counts in the total, unlisted; tomorrow's
    // income counts in none.
    const QString lines = "现金\t现金\t-12.50\n工资卡\t储蓄卡\t20345.60\n招行信用卡\t信用卡\t-1234.40\n"
                          "合计\t20098.70\n";
    // Worked numbers: the card is 10000 + 12345.60 - 2000 = 20345.60, and the credit card is -500
    // - 2734.40 + 2000 = -1234.40. The total is -12.50 + 20345.60 - 1234.40 + 1000 = 20098.70.
    QTest::newRow("the only account") << "" << "907535" << 0 << lines << "";
    QTest::newRow("the account named") << "我的家庭" << "907535" << 0 << lines << "";
    // An empty account means the only account, so the refusal still names it, the same as in the
    // named row below.
    QTest::newRow("wrong password") << "" << "123" << 1 << "" << "用户名或密码错误：我的家庭\n";
    QTest::newRow("unknown account") << "无此人" << "907535" << 1 << "" << "用户名或密码错误：无此人\n";
}

void BalancesTests::balances()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    TestHome home; // Wednesday 2026-06-17
    // The cash purse is not added here; its payout is booked straight against this code.
    const QString cash = QStringLiteral("ZJ1");
    const QString card = addPurse(home, "工资卡", PurseKind::DebitCard, 10000);
    const QString credit = addPurse(home, "招行信用卡", PurseKind::CreditCard, -500);
    const QString old = addPurse(home, "旧卡", PurseKind::DebitCard, 1000);
    QVERIFY(PurseStore(home.context()).setEnabled(old, false));
    book(home, EntryKind::Income, "SR_0101", QDate(2026, 6, 1), 12345.6, card);
    book(home, EntryKind::Income, "SR_0101", QDate(2026, 6, 18), 99, card);
    book(home, EntryKind::Payout, "ZC_0101", QDate(2026, 6, 2), 12.5, cash);
    book(home, EntryKind::Payout, "ZC_0101", QDate(2026, 6, 3), 2734.4, credit);
    Transfer repayment;
    repayment.fromPurseCode = card;
    repayment.toPurseCode = credit;
    repayment.amount = 2000;
    repayment.date = QDate(2026, 6, 10);
    // The repayment moves 2000 from the card to the credit card, which lowers the one and raises
    // the other.
    QVERIFY(TransferStore(home.context()).add(repayment));

    QString input = password + '\n';
    QTextStream in(&input);
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const int status = BalancesCli::run(home.context(), account, in, out, err);
    // Both streams buffer into their strings, so they are flushed before the comparisons read
    // them.
    out.flush();
    err.flush();
    QTEST(status, "status");
    QTEST(outText, "out");
    QTEST(errText, "err");
}

FINANCE_TEST_OBJECT(BalancesTests)
#include "balancestests.moc"
