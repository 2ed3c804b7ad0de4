/*
 * Checks that PurseMatcher turns the payment-method text of a bill row into the code of one purse,
 * or into an empty string when no purse fits. Each data row names one of two fixed purse lists,
 * the text and the expected code; the test builds a matcher over that list and compares match()
 * with the code. The list is carried as a bool, and the test function maps it back to household or
 * sameTails.
 */
#include "billimport/pursematcher.h"
#include "common/testmain.h"

#include <QTest>

class PurseMatcherTests : public QObject
{
    Q_OBJECT
private slots:
    void paymentTextsFindTheirPurse_data();
    void paymentTextsFindTheirPurse();
};

namespace {

// Codes and card tails are plain ASCII and read as Latin-1, while names hold Chinese and are read
// as UTF-8; a purse with no card gets an empty tail.
Purse purse(const char *code, const char *name, PurseKind kind, const char *tail = "")
{
    Purse made;
    made.code = QString::fromLatin1(code);
    made.name = QString::fromUtf8(name);
    made.kind = kind;
    made.cardTail = QString::fromLatin1(tail);
    return made;
}

// A household with two debit cards, two credit cards and both apps.
const QList<Purse> household{
    purse("ZJ1", "现金", PurseKind::Cash),
    purse("ZJ2", "招商银行储蓄卡", PurseKind::DebitCard, "1234"),
    purse("ZJ3", "工商银行工资卡", PurseKind::DebitCard, "5678"),
    purse("ZJ4", "支付宝", PurseKind::Alipay),
    purse("ZJ5", "微信零钱", PurseKind::WeChat),
    purse("ZJ6", "零钱通", PurseKind::WeChat),
    purse("ZJ7", "花呗", PurseKind::CreditCard),
    purse("ZJ8", "招商信用卡", PurseKind::CreditCard, "9012"),
};

// Two cards of different banks that end alike, and no app purses at all.
const QList<Purse> sameTails{
    purse("ZJ1", "现金", PurseKind::Cash),
    purse("ZJ2", "建设银行卡", PurseKind::DebitCard, "4321"),
    purse("ZJ3", "农业银行卡", PurseKind::DebitCard, "4321"),
};

} // namespace

void PurseMatcherTests::paymentTextsFindTheirPurse_data()
{
    QTest::addColumn<bool>("household");
    QTest::addColumn<QString>("payment");
    QTest::addColumn<QString>("purse");
    const auto row = [](const char *name, const QList<Purse> &purses, const char *payment, const char *code) {
        // Compares addresses, so true means this very household list; every other row uses
        // sameTails.
        QTest::newRow(name) << (&purses == &household) << QString::fromUtf8(payment) << QString::fromLatin1(code);
    };
    row("bank card by its tail", household, "招商银行(1234)", "ZJ2");
    row("second card by its tail", household, "工商银行储蓄卡(5678)", "ZJ3");
    // The text names the bank of ZJ2 but the tail of ZJ3, and ZJ3 is expected.
    row("tail beats the bank's name", household, "招商银行(5678)", "ZJ3");
    row("full-width brackets", household, "中国工商银行（5678）", "ZJ3");
    row("credit card by its tail", household, "招商银行信用卡(9012)", "ZJ8");
    row("credit card by bank, tail unknown", household, "招商银行信用卡(0000)", "ZJ8");
    row("WeChat change", household, "零钱", "ZJ5");
    row("WeChat savings by name", household, "零钱通", "ZJ6");
    row("Alipay fund", household, "余额宝", "ZJ4");
    row("Alipay balance", household, "账户余额", "ZJ4");
    row("Huabei by name", household, "花呗", "ZJ7");
    row("bare credit card: the first", household, "信用卡", "ZJ7");
    row("debit card by bank name", household, "招商银行", "ZJ2");
    row("debit card by the bank's long name", household, "中国工商银行", "ZJ3");
    row("bank with no card of it", household, "建设银行(7777)", "");
    row("cash", household, "现金", "ZJ1");
    row("unknown text", household, "亲情卡", "");
    row("empty text", household, "", "");
    row("same tail, bank decides", sameTails, "农业银行(4321)", "ZJ3");
    // Both cards end in 4321, so a tail alone is not enough and no purse is expected.
    row("same tail, no bank: none", sameTails, "储蓄卡(4321)", "");
    row("no WeChat purse", sameTails, "零钱", "");
    row("no Alipay purse", sameTails, "余额宝", "");
    row("purse named by the text", sameTails, "建设银行卡", "ZJ2");
}

void PurseMatcherTests::paymentTextsFindTheirPurse()
{
    QFETCH(bool, household);
    QFETCH(QString, payment);
    QFETCH(QString, purse);
    // The leading :: is needed because the fetched bool named household hides the list of that
    // name.
    QCOMPARE(PurseMatcher(household ? ::household : sameTails).match(payment), purse);
}

FINANCE_TEST_OBJECT(PurseMatcherTests)
#include "pursematchertests.moc"
