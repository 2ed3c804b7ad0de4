/*
 * Checks MonthGrid, the layout of a 42-cell month view. The cases cover which days its cells show,
 * how it moves the selected day, which cell or arrow a point hits, and how a cell is split into
 * day, lunar and festival strips. Every case starts from gridOf, which fixes the size and arrow
 * glyph so pixel positions are known. select changes the shown month, while moved, a const method,
 * only returns a date. Cells are numbered row by row from the top left, seven to a row.
 */
#include "calendar/monthgrid.h"
#include "common/testmain.h"

#include <QTest>

Q_DECLARE_METATYPE(MonthGrid::Move)

namespace {

// 350 by 240: rows of 30 pixels, columns of 50; the day cells start at y 60.
MonthGrid gridOf(const QDate &selected)
{
    // Seven columns of 50 pixels fill the width of 350, and the 60-pixel header plus six rows of
    // 30 fill the height of 240.
    MonthGrid grid(selected);
    grid.setSize(QSize(350, 240));
    grid.setArrowGlyph(QSize(10, 12));
    return grid;
}

} // namespace

class MonthGridTests : public QObject
{
    Q_OBJECT
private slots:
    void daysShown_data();
    void daysShown();
    void moves_data();
    void moves();
    void selectRefusesDaysOutOfRange();
    void pointsFindCellsAndArrows_data();
    void pointsFindCellsAndArrows();
    void stripsOfACell_data();
    void stripsOfACell();
};

void MonthGridTests::daysShown_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("monday");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    // When the 1st falls on the week's first day, a whole week of the previous month is shown
    // first. 2023-01-01 is a Sunday, so the grid starts on 2022-12-25 and its 42 cells end on
    // 2023-02-04.
    QTest::newRow("month starts on a Sunday: a week of the month before")
        << QDate(2023, 1, 15) << false << QDate(2022, 12, 25) << QDate(2023, 2, 4);
    QTest::newRow("month starts on a Wednesday") << QDate(2026, 7, 9) << false
                                                 << QDate(2026, 6, 28) << QDate(2026, 8, 8);
    // With Monday starts, a month that opens on a Monday also gets a full leading week.
    QTest::newRow("ISO, month starts on a Monday") << QDate(2026, 6, 17) << true
                                                   << QDate(2026, 5, 25) << QDate(2026, 7, 5);
    QTest::newRow("ISO, month starts on a Sunday") << QDate(2023, 1, 15) << true
                                                   << QDate(2022, 12, 26) << QDate(2023, 2, 5);
    QTest::newRow("February of a leap year from a Thursday") << QDate(2024, 2, 29) << false
                                                             << QDate(2024, 1, 28) << QDate(2024, 3, 9);
}

void MonthGridTests::daysShown()
{
    QFETCH(QDate, date);
    QFETCH(bool, monday);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    // The grid starts on an unrelated date so that select itself must move it to the tested month.
    MonthGrid grid = gridOf(QDate(2000, 1, 1));
    grid.setWeekStartsMonday(monday);
    QVERIFY(grid.select(date));
    QCOMPARE(grid.firstVisible(), first);
    QCOMPARE(grid.cellDate(0), first);
    QCOMPARE(grid.cellDate(MonthGrid::CellCount - 1), last);
    QCOMPARE(grid.cellDate(grid.cellOf(date)), date);
    // Days just outside the 42 shown have no cell (-1).
    QCOMPARE(grid.cellOf(first.addDays(-1)), -1);
    QCOMPARE(grid.cellOf(last.addDays(1)), -1);
    QCOMPARE(grid.dayOfWeekAt(0), first.dayOfWeek());
    // In every row here, first and last lie in other months, so inMonth must be false for them.
    QVERIFY(!grid.inMonth(first));
    QVERIFY(grid.inMonth(QDate(date.year(), date.month(), 1)));
    QVERIFY(grid.inMonth(QDate(date.year(), date.month(), date.daysInMonth())));
    QVERIFY(!grid.inMonth(last));
}

void MonthGridTests::moves_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<MonthGrid::Move>("move");
    QTest::addColumn<QDate>("to");
    using Move = MonthGrid::Move;
    // Month and year moves keep the day number but clamp it to the target month's length, so 31
    // January goes to 28 February, or to 29 February in a leap year.
    QTest::newRow("month on from 31 January") << QDate(2026, 1, 31) << Move::MonthOn << QDate(2026, 2, 28);
    QTest::newRow("month on in a leap year") << QDate(2024, 1, 31) << Move::MonthOn << QDate(2024, 2, 29);
    QTest::newRow("month back to a shorter month") << QDate(2026, 3, 31) << Move::MonthBack << QDate(2026, 2, 28);
    QTest::newRow("year back from 29 February") << QDate(2024, 2, 29) << Move::YearBack << QDate(2023, 2, 28);
    QTest::newRow("year on") << QDate(2024, 3, 31) << Move::YearOn << QDate(2025, 3, 31);
    QTest::newRow("day back over a year") << QDate(2026, 1, 1) << Move::DayBack << QDate(2025, 12, 31);
    QTest::newRow("day on") << QDate(2026, 6, 17) << Move::DayOn << QDate(2026, 6, 18);
    QTest::newRow("week back") << QDate(2026, 6, 3) << Move::WeekBack << QDate(2026, 5, 27);
    QTest::newRow("week on") << QDate(2026, 6, 17) << Move::WeekOn << QDate(2026, 6, 24);
    QTest::newRow("start of the month") << QDate(2026, 6, 17) << Move::MonthStart << QDate(2026, 6, 1);
    // 2100 is not a leap year, so February ends on the 28th.
    QTest::newRow("end of February") << QDate(2100, 2, 3) << Move::MonthEnd << QDate(2100, 2, 28);
}

void MonthGridTests::moves()
{
    QFETCH(QDate, from);
    QFETCH(MonthGrid::Move, move);
    const MonthGrid grid = gridOf(from);
    QTEST(grid.moved(move), "to");
}

void MonthGridTests::selectRefusesDaysOutOfRange()
{
    MonthGrid grid = gridOf(QDate(2100, 12, 31));
    const QDate first = grid.firstVisible();
    // From the last day of the range, a day forward is 2101-01-01, which select refuses.
    QVERIFY(!grid.select(grid.moved(MonthGrid::Move::DayOn)));
    // Selecting the day already selected also returns false, as do a null date and a day before
    // 1900.
    QVERIFY(!grid.select(QDate(2100, 12, 31)));
    QVERIFY(!grid.select(QDate()));
    QVERIFY(!grid.select(QDate(1899, 12, 31)));
    // Refused selections leave both the date and the first visible day unchanged.
    QCOMPARE(grid.date(), QDate(2100, 12, 31));
    QCOMPARE(grid.firstVisible(), first);
    QVERIFY(grid.select(QDate(1900, 1, 1)));
    // The first day of the range can be selected, and its grid then begins on the Sunday before,
    // 1899-12-31, a day outside the range.
    QCOMPARE(grid.firstVisible(), QDate(1899, 12, 31));
}

void MonthGridTests::pointsFindCellsAndArrows_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("arrows");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("arrow");
    const int none = MonthGrid::NoArrow;
    // No point above y 60 is a cell: 0 to 29 hold the title and its arrows, and 30 to 59 the
    // weekday band.
    QTest::newRow("title") << QPoint(175, 10) << true << -1 << none;
    QTest::newRow("week band") << QPoint(10, 59) << true << -1 << none;
    QTest::newRow("first cell") << QPoint(0, 60) << true << 0 << none;
    // Column 349 / 50 = 6 and row (119 − 60) / 30 = 1 give cell 1 × 7 + 6 = 13; likewise (349,
    // 239) gives 5 × 7 + 6 = 41, the last cell.
    QTest::newRow("second row, last column") << QPoint(349, 119) << true << 13 << none;
    QTest::newRow("last cell") << QPoint(349, 239) << true << 41 << none;
    QTest::newRow("left of the control") << QPoint(-1, 100) << true << -1 << none;
    // x 350 and y 240 are one past the right and bottom edges, so they hit nothing.
    QTest::newRow("right of the columns") << QPoint(350, 100) << true << -1 << none;
    QTest::newRow("below the rows") << QPoint(10, 240) << true << -1 << none;
    QTest::newRow("《") << QPoint(5, 9) << true << -1 << int(MonthGrid::YearBack);
    QTest::newRow("〈") << QPoint(25, 20) << true << -1 << int(MonthGrid::MonthBack);
    // The gap between the two left arrows belongs to neither of them.
    QTest::newRow("between 《 and 〈") << QPoint(15, 15) << true << -1 << none;
    QTest::newRow("〉") << QPoint(330, 15) << true << -1 << int(MonthGrid::MonthOn);
    QTest::newRow("》") << QPoint(344, 20) << true << -1 << int(MonthGrid::YearOn);
    // With the arrows hidden, a point on an arrow hits nothing.
    QTest::newRow("》 hidden") << QPoint(344, 20) << false << -1 << none;
}

void MonthGridTests::pointsFindCellsAndArrows()
{
    QFETCH(QPoint, point);
    QFETCH(bool, arrows);
    MonthGrid grid = gridOf(QDate(2026, 6, 17));
    grid.setArrowsShown(arrows);
    QTEST(grid.cellAt(point), "cell");
    QTEST(int(grid.arrowAt(point)), "arrow");
    const int cell = grid.cellAt(point);
    if (cell >= 0)
        QVERIFY(grid.cellRect(cell).contains(point));
}

void MonthGridTests::stripsOfACell_data()
{
    QTest::addColumn<int>("lunar");
    QTest::addColumn<int>("festival");
    QTest::addColumn<QRect>("day");
    QTest::addColumn<QRect>("lunarStrip");
    QTest::addColumn<QRect>("festivalStrip");
    // Cell 8 lies at (50, 90), 50 by 30: a bottom strip is 30 ÷ 4 ≈ 8 high, a right one
    // 50 ÷ 2.5 = 20 wide (of what the bottom strip leaves).
    QTest::newRow("lunar right, festival bottom")
        << int(csRight) << int(csBottom) << QRect(50, 90, 30, 22) << QRect(80, 90, 20, 22)
        << QRect(50, 112, 50, 8);
    // When both texts go to the same side, they get the same strip rectangle.
    QTest::newRow("both at the bottom share the strip")
        << int(csBottom) << int(csBottom) << QRect(50, 90, 50, 22) << QRect(50, 112, 50, 8)
        << QRect(50, 112, 50, 8);
    QTest::newRow("both at the right share the strip")
        << int(csRight) << int(csRight) << QRect(50, 90, 30, 30) << QRect(80, 90, 20, 30)
        << QRect(80, 90, 20, 30);
    // A style of csNone gets a null rectangle and leaves its space to the day area.
    QTest::newRow("no lunar text") << int(csNone) << int(csBottom) << QRect(50, 90, 50, 22)
                                   << QRect() << QRect(50, 112, 50, 8);
    QTest::newRow("neither") << int(csNone) << int(csNone) << QRect(50, 90, 50, 30) << QRect()
                             << QRect();
}

void MonthGridTests::stripsOfACell()
{
    QFETCH(int, lunar);
    QFETCH(int, festival);
    MonthGrid grid = gridOf(QDate(2026, 6, 17));
    // The last two values are the divisors named in the comment above: cell height over 4 for a
    // bottom strip and width over 2.5 for a right strip.
    grid.setStrips({TLunarCalStyle(lunar), TLunarCalStyle(festival), 4.0, 2.5});
    const MonthGrid::CellParts parts = grid.cellParts(8);
    QTEST(parts.day, "day");
    QTEST(parts.lunar, "lunarStrip");
    QTEST(parts.festival, "festivalStrip");
}

FINANCE_TEST_OBJECT(MonthGridTests)

#include "monthgridtests.moc"
