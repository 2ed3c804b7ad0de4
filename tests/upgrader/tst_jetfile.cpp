/*
 * Tests OldLedger on sample Jet databases from JET_SAMPLES: telling the file kind from content,
 * listing tables, returning typed values, and failing on tables or columns that are not there.
 * sample() opens a file and returns null on failure, so each test can QVERIFY the pointer before
 * using it.
 */
#include "common/testmain.h"
#include "upgrader/oldledger.h"

#include <QDateTime>
#include <QTest>

namespace {

std::shared_ptr<OldLedger> sample(const char *name)
{
    const Result<std::shared_ptr<OldLedger>> opened =
        OldLedger::open(QStringLiteral(JET_SAMPLES "/") + QLatin1String(name));
    // A failed open gives null instead of a failure, which the callers check with QVERIFY.
    return opened.ok() ? *opened : nullptr;
}

} // namespace

class JetFileTests : public QObject
{
    Q_OBJECT

private slots:
    void kindComesFromTheContent();
    void rowsComeBackTyped();
    void jet3TextIsReadAsCodePage936();
    void missingTablesAndColumnsAreFailures();
};

void JetFileTests::kindComesFromTheContent()
{
    QCOMPARE(OldLedger::kindOf(QStringLiteral(JET_SAMPLES "/nwind.mdb")), OldLedger::Kind::Jet);
    QCOMPARE(OldLedger::kindOf(QStringLiteral(JET_SAMPLES "/DateTestDatabase.mdb")), OldLedger::Kind::Jet);
    const std::shared_ptr<OldLedger> dates = sample("DateTestDatabase.mdb");
    QVERIFY(dates);
    // The sample holds exactly one table.
    QCOMPARE(dates->tableNames(), QStringList{QStringLiteral("DateTest")});
    QVERIFY(!dates->hasTable(QStringLiteral("T_INCOME")));
}

void JetFileTests::rowsComeBackTyped()
{
    const std::shared_ptr<OldLedger> nwind = sample("nwind.mdb");
    QVERIFY(nwind);
    // The table is stored under another case, so hasTable matches names regardless of case.
    QVERIFY(nwind->hasTable(QStringLiteral("ORDERS")));
    // Table and column names are given in other cases too, and still resolve.
    const Result<OldLedger::Rows> orders = nwind->rows(
        QStringLiteral("orders"), {QStringLiteral("OrderID"), QStringLiteral("customerid"),
                                   QStringLiteral("OrderDate"), QStringLiteral("Freight"),
                                   QStringLiteral("ShippedDate")});
    QVERIFY2(orders.ok(), qPrintable(orders.failure().text));
    // All 830 orders come back; the first and last are checked below.
    QCOMPARE(orders->size(), 830);
    const QVariantList first = orders->first();
    // Integer columns come back as qlonglong, text as QString, dates as date-times and money as
    // double.
    QCOMPARE(first.at(0), QVariant(qlonglong(10330)));
    QCOMPARE(first.at(1), QVariant(QStringLiteral("LILAS")));
    QCOMPARE(first.at(2).toDateTime(), QDateTime(QDate(1994, 11, 16), QTime(0, 0)));
    QCOMPARE(first.at(3).toDouble(), 12.75);
    // An order not shipped yet has no date at all.
    QVERIFY(orders->last().at(4).isNull());

    const Result<OldLedger::Rows> products = nwind->rows(
        QStringLiteral("Products"), {QStringLiteral("ProductName"), QStringLiteral("UnitPrice"),
                                     QStringLiteral("Discontinued")});
    QVERIFY(products.ok());
    // The yes/no column Discontinued comes back as the integer 1, not as a bool.
    QCOMPARE(products->at(4),
             (QVariantList{QStringLiteral("Chef Anton's Gumbo Mix"), 21.35, qlonglong(1)}));
}

void JetFileTests::jet3TextIsReadAsCodePage936()
{
    // This Jet 3 sample holds Western text; read with the older release's code page its
    // bytes E4 74 become the one Chinese character 鋞, which shows the code page in use.
    const std::shared_ptr<OldLedger> nwind = sample("nwind.mdb");
    QVERIFY(nwind);
    QVERIFY(nwind->tableNames().contains(QStringLiteral("Ums鋞ze")));
}

void JetFileTests::missingTablesAndColumnsAreFailures()
{
    const std::shared_ptr<OldLedger> nwind = sample("nwind.mdb");
    QVERIFY(nwind);
    // A missing table is a failure, not an empty result.
    QVERIFY(!nwind->rows(QStringLiteral("t_income"), {QStringLiteral("income_no")}).ok());
    // An existing table with a missing column is also a failure.
    QVERIFY(!nwind->rows(QStringLiteral("Orders"), {QStringLiteral("income_no")}).ok());
}

FINANCE_TEST_OBJECT(JetFileTests)

#include "tst_jetfile.moc"
