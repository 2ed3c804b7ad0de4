/*
 * Feeds plain values to AxisScale, MonthMarks and PieShares through QTest data tables. Besides
 * each row's exact output, it checks rules meant for any input: the axis spans zero and the data
 * and ends on ticks, neighbouring month labels keep at least a label's width apart, and slices
 * have positive shares adding up to one. Only balanceYears needs a TestHome, since BalanceYears
 * reads its years from the entries in that database.
 */
#include "analysis/axisscale.h"
#include "analysis/balanceyears.h"
#include "analysis/monthmarks.h"
#include "analysis/pieshares.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "data/appcontext.h"
#include "data/entrykind.h"

#include <QTest>

#include <numeric>

// What the charts work out before drawing: the amount axis, which months get a label, which
// rows get a slice, which years the balance offers.
class ChartLogicTests : public QObject
{
    Q_OBJECT
private slots:
    void amountAxis_data();
    void amountAxis();
    void monthLabelsNeverTouch_data();
    void monthLabelsNeverTouch();
    void pieSlices_data();
    void pieSlices();
    void balanceYears();
};

namespace {

// Consecutive yyyy-MM strings that roll into the next year: monthsFrom(2026, 3, 12) runs from
// 2026-03 to 2027-02.
QStringList monthsFrom(int year, int month, int count)
{
    QStringList months;
    const QDate first(year, month, 1);
    for (int i = 0; i < count; ++i)
        months << first.addMonths(i).toString("yyyy-MM");
    return months;
}

} // namespace

void ChartLogicTests::amountAxis_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QStringList>("labels");
    // With nothing booked the axis still spans 0 to 100 in steps of 20 instead of collapsing onto
    // zero.
    QTest::newRow("nothing booked") << 0.0 << 0.0
                                    << QStringList{"0", "20", "40", "60", "80", "100"};
    // 147.3 is the fixture's March expense total; the axis rounds it up to 150 with ticks of 50.
    QTest::newRow("small sums") << 0.0 << 147.3 << QStringList{"0", "50", "100", "150"};
    QTest::newRow("fen") << 0.0 << 0.3 << QStringList{"0", "0.1", "0.2", "0.3"};
    QTest::newRow("thousands, grouped") << 0.0 << 9000.0
                                        << QStringList{"0", "2,000", "4,000", "6,000", "8,000",
                                                       "10,000"};
    // At 15,000 the labels switch to ten-thousands (0.5万 steps), while 9,000 above is still
    // written out in full with grouping.
    QTest::newRow("half units of 万") << 0.0 << 15000.0
                                       << QStringList{"0", "0.5万", "1万", "1.5万"};
    QTest::newRow("a year of incomes") << 0.0 << 27726.34
                                       << QStringList{"0", "1万", "2万", "3万"};
    // A small negative low still adds a whole tick below zero: −215.45 puts the axis's bottom at
    // −1万, keeping the step of 1万.
    QTest::newRow("a negative balance") << -215.45 << 27726.34
                                        << QStringList{"-1万", "0", "1万", "2万", "3万"};
    QTest::newRow("only below zero") << -5000.0 << 0.0
                                     << QStringList{"-5,000", "-4,000", "-3,000", "-2,000",
                                                    "-1,000", "0"};
    QTest::newRow("亿") << 0.0 << 1e9
                        << QStringList{"0", "2亿", "4亿", "6亿", "8亿", "10亿"};
}

void ChartLogicTests::amountAxis()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QStringList, labels);
    const AxisScale scale = AxisScale::of(low, high);
    QStringList shown;
    for (const double tick : scale.ticks())
        shown << scale.label(tick);
    QCOMPARE(shown, labels);
    // The range holds every value, zero among them, and ends on ticks.
    QVERIFY(scale.min() <= std::min(low, 0.0) && scale.max() >= std::max(high, 0.0));
    QCOMPARE(scale.ticks().first(), scale.min());
    QCOMPARE(scale.ticks().last(), scale.max());
}

void ChartLogicTests::monthLabelsNeverTouch_data()
{
    QTest::addColumn<QStringList>("months");
    QTest::addColumn<double>("room");
    QTest::addColumn<QStringList>("expected"); // empty: only the spacing is checked
    // Widths of "yyyy-MM" and "yyyy" with their gaps, as a chart's font gives them.
    const QStringList year = monthsFrom(2026, 1, 12);
    // 1,150 pixels over 11 gaps gives about 104.5 per month, more than the 62 a month label needs,
    // so all twelve are labelled.
    QTest::newRow("a year, wide") << year << 1150.0 << year;
    // 300 / 11 ≈ 27.3 per month. Every second month (54.5) is too close for 62; every third (81.8)
    // fits.
    QTest::newRow("a year, narrow") << year << 300.0
                                    << QStringList{"2026-01", "2026-04", "2026-07", "2026-10"};
    // Labels stay on January, April, July and October instead of counting from the first month, so
    // 2026-03 gets none.
    QTest::newRow("span starting in March, every 3rd")
        << monthsFrom(2026, 3, 12) << 300.0 << QStringList{"2026-04", "2026-07", "2026-10", "2027-01"};
    QTest::newRow("thirty years") << monthsFrom(1997, 1, 360) << 1150.0 << QStringList{};
    // 2,412 months leave about 0.48 pixels per month, so labels turn into bare years 38 wide. Five
    // years (28.6 pixels) is too tight; ten years (57.2) fits.
    QTest::newRow("two centuries")
        << monthsFrom(1900, 1, 2412) << 1150.0
        << QStringList{"1900", "1910", "1920", "1930", "1940", "1950", "1960", "1970", "1980",
                       "1990", "2000", "2010", "2020", "2030", "2040", "2050", "2060", "2070",
                       "2080", "2090", "2100"};
    QTest::newRow("one month") << monthsFrom(2026, 6, 1) << 1150.0 << QStringList{"2026-06"};
}

void ChartLogicTests::monthLabelsNeverTouch()
{
    QFETCH(QStringList, months);
    QFETCH(double, room);
    QFETCH(QStringList, expected);
    const double monthWidth = 62;
    const double yearWidth = 38;
    const QList<MonthMarks::Mark> marks = MonthMarks::of(months, room, monthWidth, yearWidth);
    QVERIFY(!marks.isEmpty());
    QStringList texts;
    for (const MonthMarks::Mark &mark : marks) {
        texts << mark.text;
        // Each label stands on its own month.
        QVERIFY(months.at(mark.index).startsWith(mark.text));
    }
    if (!expected.isEmpty())
        QCOMPARE(texts, expected);
    // Neighbouring labels are at least a label's width apart.
    const double spacing = months.size() > 1 ? room / (months.size() - 1) : room;
    for (int i = 1; i < marks.size(); ++i) {
        const double width = marks[i].text.size() == 4 ? yearWidth : monthWidth;
        QVERIFY2((marks[i].index - marks[i - 1].index) * spacing >= width,
                 qPrintable(marks[i - 1].text + " " + marks[i].text));
    }
}

void ChartLogicTests::pieSlices_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<QStringList>("slices");        // name:amount:rows
    // Twenty-eight rows with amounts falling from 990 to 720, already in descending order.
    QStringList many;
    QList<double> manyAmounts;
    for (int i = 1; i <= 28; ++i) {
        many << QString("科目%1").arg(i);
        manyAmounts << 1000.0 - i * 10;
    }
    QStringList manySlices;
    for (int i = 1; i <= 9; ++i)
        manySlices << QString("科目%1:%2:1").arg(i).arg(1000 - i * 10);
    // Rows 10 to 28, amounts 900 down to 720, join into one 其他 slice: 19 × (900 + 720) / 2 =
    // 15,390.
    manySlices << QString("其他:%1:19").arg(std::accumulate(manyAmounts.begin() + 9,
                                                            manyAmounts.end(), 0.0));
    QTest::newRow("beyond the ninth") << many << manyAmounts << manySlices;
    QTest::newRow("largest first") << QStringList{"午餐", "房租", "买菜"}
                                   << QList<double>{200, 1000, 300}
                                   << QStringList{"房租:1000:1", "买菜:300:1", "午餐:200:1"};
    // 9 + 7 + 0.3 = 16.3 across three rows becomes one 其他 slice, while 41 keeps its own name.
    QTest::newRow("small ones joined") << QStringList{"猫粮", "宠物", "大类百", "其他（大类百）",
                                                      "其他（宠物）", "百之子"}
                                       << QList<double>{310, 100, 41, 9, 7, 0.3}
                                       << QStringList{"猫粮:310:1", "宠物:100:1", "大类百:41:1",
                                                      "其他:16.3:3"};
    // A "其他" of one row would hide a name for nothing.
    QTest::newRow("one small row keeps its name")
        << QStringList{"房租", "买菜", "邮票"} << QList<double>{1000, 500, 10}
        << QStringList{"房租:1000:1", "买菜:500:1", "邮票:10:1"};
    // Members without a name are "其他" already: one slice for them and the small rows.
    QTest::newRow("a row named 其他") << QStringList{"妈妈", "其他", "爸爸", "O'Neil"}
                                      << QList<double>{310, 47, 100.2, 1}
                                      << QStringList{"妈妈:310:1", "爸爸:100.2:1", "其他:48:2"};
    // Negative and zero amounts get no slice. With none left the result is empty, which also skips
    // the share sum below.
    QTest::newRow("nothing above zero") << QStringList{"退款", "无"} << QList<double>{-5, 0}
                                        << QStringList{};
    QTest::newRow("zero rows left out") << QStringList{"房租", "无"} << QList<double>{5, 0}
                                        << QStringList{"房租:5:1"};
}

void ChartLogicTests::pieSlices()
{
    QFETCH(QStringList, names);
    QFETCH(QList<double>, amounts);
    QFETCH(QStringList, slices);
    const QList<PieShares::Slice> drawn = PieShares::of(names, amounts, "其他");
    QStringList shown;
    double shares = 0;
    for (const PieShares::Slice &slice : drawn) {
        shown << QString("%1:%2:%3").arg(slice.name).arg(slice.amount).arg(slice.rows);
        shares += slice.share;
        QVERIFY(slice.share > 0);
    }
    QCOMPARE(shown, slices);
    // At most the named limit plus one joined 其他 slice.
    QVERIFY(drawn.size() <= PieShares::mostNamedSlices + 1);
    // Shares are summed only when something is drawn, since an empty pie has no total that could
    // reach 1.
    if (!drawn.isEmpty())
        QCOMPARE(shares, 1.0);
}

void ChartLogicTests::balanceYears()
{
    TestHome home;
    const DataModule &data = home.context().data();
    // The {-1} fallback appears only if the lookup fails, so matching an empty list means an empty
    // database succeeds with no years.
    QCOMPARE(BalanceYears::of(data).valueOr({-1}), QList<int>());
    // The inserts hold two 2026 entries on different accounts, the unparsable date 'abc', 2020 and
    // 1997. The incomes add 2025 and repeat 2020 on the other account.
    home.exec("insert into t_payout(payout_no,payout_date,payout_account_cd,payout_item_cd,"
              "payout_amt,payout_obj_cd,create_date,isauto) values"
              " ('ZC1','2026-03-05','ZH_001','ZC_0101',1,'','2026-03-05 08:00:00','0'),"
              " ('ZC2','2026-12-31','ZH_002','ZC_0101',1,'','2026-03-05 08:00:00','0'),"
              " ('ZC3','2020-01-01','ZH_001','ZC_0101',1,'','2026-03-05 08:00:00','0'),"
              " ('ZC4','abc','ZH_001','ZC_0101',1,'','2026-03-05 08:00:00','0'),"
              " ('ZC5','1997-07-01','ZH_001','ZC_0101',1,'','2026-03-05 08:00:00','0')");
    home.exec("insert into t_income(income_no,income_date,income_account_cd,income_item_cd,"
              "income_amt,income_obj_cd,create_date,isauto) values"
              " ('SR1','2025-12-31','ZH_001','SR_0101',1,'','2025-12-31 08:00:00','0'),"
              " ('SR2','2020-06-01','ZH_002','SR_0101',1,'','2025-12-31 08:00:00','0')");
    // Every account's years, each once, newest first; a date that names no year, none.
    QCOMPARE(BalanceYears::of(data).valueOr({-1}), (QList<int>{2026, 2025, 2020, 1997}));
}

FINANCE_TEST_OBJECT(ChartLogicTests)
#include "chartlogictests.moc"
