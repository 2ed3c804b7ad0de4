/*
 * Tests Amounts::money, which shows an amount with two decimals and thousands separators, and
 * Amounts::yuan, which puts the yuan sign before that text. The rows cover rounding half away from
 * zero, carries across separator groups, and floating-point noise. They also cover negatives that
 * round to zero, values past a long long of fen, and NaN or infinity, which give an empty string.
 */
#include "common/testmain.h"
#include "data/amounts.h"

#include <QTest>

#include <limits>

class MoneyTests : public QObject
{
    Q_OBJECT
private slots:
    void shownAmounts_data();
    void shownAmounts();
    void yuanSignStandsBeforeTheMinus();
};

void MoneyTests::shownAmounts_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("negative zero") << -0.0 << "0.00";
    QTest::newRow("half") << 0.5 << "0.50";
    QTest::newRow("one fen") << 0.01 << "0.01";
    QTest::newRow("below a thousand") << 764.51 << "764.51";
    QTest::newRow("a thousand") << 1000.0 << "1,000.00";
    QTest::newRow("1234.5") << 1234.5 << "1,234.50";
    QTest::newRow("issue figure") << 22935.2 << "22,935.20";
    QTest::newRow("whole") << 5548.0 << "5,548.00";
    QTest::newRow("1e9") << 1e9 << "1,000,000,000.00";
    QTest::newRow("largest entry") << Amounts::maxEntryAmount << "9,999,999,999.99";
    // 1e20 yuan is 1e22 fen, past the about 9.2e18 a long long can hold, yet every digit must
    // still be shown.
    QTest::newRow("beyond a long long of fen") << 1e20 << "100,000,000,000,000,000,000.00";
    QTest::newRow("negative balance") << -12345.678 << "-12,345.68";
    QTest::newRow("negative below a thousand") << -999.994 << "-999.99";
    // A value that rounds to zero shows no minus sign, just as -0.0 shows none.
    QTest::newRow("-0.001 is nothing") << -0.001 << "0.00";
    QTest::newRow("-0.005 rounds away from zero") << -0.005 << "-0.01";
    // As a double, 1.005 lies just below 1.005, yet it must still show as 1.01.
    QTest::newRow("half a fen up") << 1.005 << "1.01";
    QTest::newRow("carry into the thousands") << 999.995 << "1,000.00";
    QTest::newRow("carry through every digit") << 999999.999 << "1,000,000.00";
    QTest::newRow("sum noise") << 0.1 + 0.2 << "0.30";
    // The double difference is not exactly 459.97, but it must show as that.
    QTest::newRow("difference noise") << 21248.07 - 20788.1 << "459.97";
    QTest::newRow("tiny") << 1e-9 << "0.00";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "";
}

void MoneyTests::shownAmounts()
{
    QFETCH(double, amount);
    QFETCH(QString, shown);
    QCOMPARE(Amounts::money(amount), shown);
}

void MoneyTests::yuanSignStandsBeforeTheMinus()
{
    QCOMPARE(Amounts::yuan(1234.5), QStringLiteral("￥1,234.50"));
    QCOMPARE(Amounts::yuan(-3.2), QStringLiteral("￥-3.20"));
    // -0.001 rounds to zero, so no minus follows the sign.
    QCOMPARE(Amounts::yuan(-0.001), QStringLiteral("￥0.00"));
    QCOMPARE(Amounts::yuan(std::numeric_limits<double>::infinity()), QString());
}

FINANCE_TEST_OBJECT(MoneyTests)
#include "moneytests.moc"
