/*
 * Exercises TLunarCalendar as a standalone widget. Each slot builds a fresh control, drives it
 * through setters, QTest key and mouse events or the local hover helper, and then checks the
 * selected Date, the visible grid, the hover hint and painted pixels. init gives every slot its
 * own TestHome and cleanup destroys it, so nothing from one slot reaches the next. Data-driven
 * slots pair a _data table with a body that fetches the columns and compares through QTEST. Cell
 * indices count from firstVisibleDay, so cell n shows firstVisibleDay plus n days, and the worked
 * dates below rely on that.
 */
#include "calendar/calendartext.h"
#include "calendar/ui/calendarhint.h"
#include "calendar/ui/lunarcalendar.h"
#include "common/testhome.h"
#include "common/testmain.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Moves the mouse over the control with no button held (QTest::mouseMove cannot leave the
// buttons out under every platform plugin).
void hover(TLunarCalendar &calendar, const QPoint &pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    // The last argument is the held-buttons state, so passing Qt::LeftButton makes the move behave
    // as a drag, while the triggering button stays NoButton because a move has none.
    QMouseEvent move(QEvent::MouseMove, pos, calendar.mapToGlobal(pos), Qt::NoButton, buttons,
                     Qt::NoModifier);
    // sendEvent delivers the move synchronously, so the control has handled it before the caller's
    // next check runs.
    QCoreApplication::sendEvent(&calendar, &move);
}

} // namespace

class CalendarControlTests : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstVisibleDay_data();
    void firstVisibleDay();
    void setDateRefusals();
    void keys_data();
    void keys();
    void enterClicks();
    void mouseSelects();
    void arrows_data();
    void arrows();
    void hintFollowsCells();
    void cellTexts();
    void scales();
    void paintsEveryLook();

private:
    std::unique_ptr<TestHome> m_home;
};

void CalendarControlTests::init()
{
    // A new home per slot, so every control starts from the same default date, which the shown
    // tests expect to be 17 June 2026.
    m_home = std::make_unique<TestHome>(TestHome::defaultNow(), false);
}

void CalendarControlTests::cleanup()
{
    // Released here so the next init starts from a new home.
    m_home.reset();
}

// The grid opens on the last week start strictly before the 1st, so a month that begins on the
// week's first day gets a whole leading week. For example, 1 January 2023 is a Sunday, so the
// Sunday-first grid opens on 25 December 2022 and the ISO Monday-first grid on 26 December; July
// 2026 begins on a Wednesday, so its grid opens on Sunday 28 June.
void CalendarControlTests::firstVisibleDay_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("iso");
    QTest::addColumn<QDate>("first");
    QTest::newRow("month starts on a Sunday") << QDate(2023, 1, 15) << false << QDate(2022, 12, 25);
    QTest::newRow("month starts on a Wednesday") << QDate(2026, 7, 9) << false << QDate(2026, 6, 28);
    QTest::newRow("ISO, starts on a Monday") << QDate(2026, 6, 17) << true << QDate(2026, 5, 25);
    QTest::newRow("ISO, starts on a Sunday") << QDate(2023, 1, 15) << true << QDate(2022, 12, 26);
}

void CalendarControlTests::firstVisibleDay()
{
    QFETCH(QDate, date);
    QFETCH(bool, iso);
    TLunarCalendar calendar;
    calendar.setUseISO8601(iso);
    calendar.setDate(date);
    QTEST(calendar.firstVisibleDay(), "first");
    // Cell 0 must show the same day, which ties cellDate to firstVisibleDay.
    QCOMPARE(calendar.cellDate(0), calendar.firstVisibleDay());
}

// setDate returns false and emits nothing for the date already selected, for dates outside
// 1900-01-01 to 2100-12-31 and for an invalid QDate, while both bounds themselves are accepted and
// each emits once.
void CalendarControlTests::setDateRefusals()
{
    TLunarCalendar calendar;
    QCOMPARE(calendar.Date(), QDate(2026, 6, 17)); // today
    QSignalSpy changes(&calendar, &TLunarCalendar::OnChange);
    QVERIFY(!calendar.setDate(QDate(2026, 6, 17)));
    QVERIFY(!calendar.setDate(QDate(1899, 12, 31)));
    QVERIFY(!calendar.setDate(QDate(2101, 1, 1)));
    QVERIFY(!calendar.setDate(QDate()));
    QCOMPARE(changes.count(), 0);
    QVERIFY(calendar.setDate(QDate(1900, 1, 1)));
    QVERIFY(calendar.setDate(QDate(2100, 12, 31)));
    QCOMPARE(changes.count(), 2);
    // OnChange carries the new date as its first argument.
    QCOMPARE(changes.last().first().toDate(), QDate(2100, 12, 31));
}

// Page keys keep the day of month but clamp it to the target month's length, so 31 January goes to
// 28 February, or to 29 February in 2024. Up and Down step a week, and Shift or Ctrl with these
// keys leaves the date alone.
void CalendarControlTests::keys_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QDate>("selected");
    const QDate mid(2026, 6, 17);
    QTest::newRow("Page Down on 31 January") << QDate(2026, 1, 31) << int(Qt::Key_PageDown) << 0
                                             << QDate(2026, 2, 28);
    QTest::newRow("Page Down in a leap year") << QDate(2024, 1, 31) << int(Qt::Key_PageDown) << 0
                                              << QDate(2024, 2, 29);
    QTest::newRow("Page Up") << QDate(2026, 3, 31) << int(Qt::Key_PageUp) << 0 << QDate(2026, 2, 28);
    QTest::newRow("Home") << mid << int(Qt::Key_Home) << 0 << QDate(2026, 6, 1);
    QTest::newRow("End") << mid << int(Qt::Key_End) << 0 << QDate(2026, 6, 30);
    QTest::newRow("Left") << mid << int(Qt::Key_Left) << 0 << QDate(2026, 6, 16);
    QTest::newRow("Right") << mid << int(Qt::Key_Right) << 0 << QDate(2026, 6, 18);
    QTest::newRow("Up") << mid << int(Qt::Key_Up) << 0 << QDate(2026, 6, 10);
    QTest::newRow("Down") << mid << int(Qt::Key_Down) << 0 << QDate(2026, 6, 24);
    QTest::newRow("Shift+Right does nothing") << mid << int(Qt::Key_Right)
                                              << int(Qt::ShiftModifier) << mid;
    QTest::newRow("Ctrl+Page Down does nothing") << mid << int(Qt::Key_PageDown)
                                                 << int(Qt::ControlModifier) << mid;
    // A step that would leave the 1900 to 2100 range leaves the date unchanged, at either end.
    QTest::newRow("not past 2100") << QDate(2100, 12, 31) << int(Qt::Key_Right) << 0
                                   << QDate(2100, 12, 31);
    QTest::newRow("not before 1900") << QDate(1900, 1, 1) << int(Qt::Key_PageUp) << 0
                                     << QDate(1900, 1, 1);
}

void CalendarControlTests::keys()
{
    QFETCH(QDate, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TLunarCalendar calendar;
    calendar.setDate(start);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    QTest::keyClick(&calendar, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTEST(calendar.Date(), "selected");
}

void CalendarControlTests::enterClicks()
{
    TLunarCalendar calendar;
    QSignalSpy clicks(&calendar, &TLunarCalendar::clicked);
    // Both Return and keypad Enter emit clicked, once each, on a control that was never shown.
    QTest::keyClick(&calendar, Qt::Key_Return);
    QTest::keyClick(&calendar, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicks.count(), 2);
}

void CalendarControlTests::mouseSelects()
{
    TLunarCalendar calendar;
    // A fixed size gives cellRect stable geometry for the clicks that follow.
    calendar.resize(350, 240);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    // June 2026: the first cell is 31 May; cell 20 is Saturday 20 June.
    QTest::mouseClick(&calendar, Qt::LeftButton, Qt::NoModifier, calendar.cellRect(20).center());
    QCOMPARE(calendar.Date(), QDate(2026, 6, 20));
    QVERIFY(calendar.hasFocus());
    // Dragging with the left button held selects the day under the mouse.
    hover(calendar, calendar.cellRect(22).center(), Qt::LeftButton);
    QCOMPARE(calendar.Date(), QDate(2026, 6, 22));
    // A day of the previous month moves the calendar there.
    QTest::mouseClick(&calendar, Qt::LeftButton, Qt::NoModifier, calendar.cellRect(0).center());
    QCOMPARE(calendar.Date(), QDate(2026, 5, 31));
    QCOMPARE(calendar.firstVisibleDay(), QDate(2026, 4, 26));
    // The right button selects nothing.
    QTest::mouseClick(&calendar, Qt::RightButton, Qt::NoModifier, calendar.cellRect(10).center());
    QCOMPARE(calendar.Date(), QDate(2026, 5, 31));
}

void CalendarControlTests::arrows_data()
{
    // Each arrow keeps the day, clamped to the target month. From 31 March 2024, one month back
    // gives 29 February and one month on gives 30 April, while the year arrows give 31 March of
    // 2023 and of 2025. Each row also holds the hint text expected while hovering that arrow.
    QTest::addColumn<int>("arrow");
    QTest::addColumn<QDate>("selected");
    QTest::addColumn<QString>("hint");
    QTest::newRow("《") << int(TLunarCalendar::YearBack) << QDate(2023, 3, 31) << "上一年";
    QTest::newRow("〈") << int(TLunarCalendar::MonthBack) << QDate(2024, 2, 29) << "上一月";
    QTest::newRow("〉") << int(TLunarCalendar::MonthOn) << QDate(2024, 4, 30) << "下一月";
    QTest::newRow("》") << int(TLunarCalendar::YearOn) << QDate(2025, 3, 31) << "下一年";
}

void CalendarControlTests::arrows()
{
    QFETCH(int, arrow);
    TLunarCalendar calendar;
    calendar.resize(350, 240);
    calendar.setDate(QDate(2024, 3, 31));
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    const QRect where = calendar.arrowRect(TLunarCalendar::Arrow(arrow));
    // Every arrow rectangle must lie inside the title band.
    QVERIFY(calendar.titleRect().contains(where));
    hover(calendar, where.center());
    // Hovering with no button held is enough to show the hint.
    QVERIFY(calendar.hint()->isVisible());
    QTEST(calendar.hint()->lines().join(QString()), "hint");
    QTest::mouseClick(&calendar, Qt::LeftButton, Qt::NoModifier, where.center());
    QTEST(calendar.Date(), "selected");

    // With arrows hidden, a click on the same spot changes nothing.
    calendar.setShowArrow(false);
    const QDate before = calendar.Date();
    QTest::mouseClick(&calendar, Qt::LeftButton, Qt::NoModifier, where.center());
    QCOMPARE(calendar.Date(), before);
}

void CalendarControlTests::hintFollowsCells()
{
    TLunarCalendar calendar;
    calendar.resize(350, 240);
    calendar.setDate(QDate(2020, 5, 1));
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    TCalendarHint *hint = calendar.hint();
    QVERIFY(!hint->isVisible());
    // The hint is transparent for mouse events, so it cannot take the hover away from the cells
    // beneath it.
    QVERIFY(hint->testAttribute(Qt::WA_TransparentForMouseEvents));

    // May 2020 starts on a Friday: cell 27 is Saturday 23 May, 闰四月初一.
    const QRect cell = calendar.cellRect(27);
    hover(calendar, cell.center());
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->lines(),
             CalendarText::describeDay(QDate(2020, 5, 23), false, calendar.FtvList()));
    QCOMPARE(hint->lines().at(1), QStringLiteral("农历= 二零二零年闰四月初一"));
    // The hint sits 16 pixels right of and below the cursor, in global coordinates.
    QCOMPARE(hint->pos(), calendar.mapToGlobal(cell.center()) + QPoint(16, 16));

    // Moving within the cell keeps the hint as it is; another cell rebuilds it.
    hint->setLines({QStringLiteral("marker")});
    hover(calendar, cell.center() + QPoint(2, 1));
    QCOMPARE(hint->lines(), QStringList{QStringLiteral("marker")});
    // Cell 28 is Sunday 24 May 2020, so its first line is that day's Gregorian description with
    // its week number.
    hover(calendar, calendar.cellRect(28).center());
    QCOMPARE(hint->lines().first(), QStringLiteral("公元= 2020年5月24日 星期日  第22周"));

    // The week band has no hint, and leaving the control hides it.
    hover(calendar, calendar.weekRect().center());
    QVERIFY(!hint->isVisible());
    hover(calendar, calendar.cellRect(3).center());
    QVERIFY(hint->isVisible());
    // A Leave event on its own hides the hint.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&calendar, &leave);
    QVERIFY(!hint->isVisible());
}

void CalendarControlTests::cellTexts()
{
    TLunarCalendar calendar;
    const QDate newMonth(2020, 5, 23);
    // In the plain style a lunar month's first day shows the month name, other days show the day
    // name, and a solar term wins over both. 30 January 1900 has no text, yet the earlier 6
    // January 1900 still shows its solar term.
    QCOMPARE(calendar.cellLunarText(newMonth), QStringLiteral("闰四月"));
    QCOMPARE(calendar.cellLunarText(QDate(2020, 5, 24)), QStringLiteral("初二"));
    QCOMPARE(calendar.cellLunarText(QDate(2020, 5, 20)), QStringLiteral("小满"));
    QCOMPARE(calendar.cellLunarText(QDate(1900, 1, 30)), QString());
    // Before the first lunar day the solar terms are known.
    QCOMPARE(calendar.cellLunarText(QDate(1900, 1, 6)), QStringLiteral("小寒"));
    // With ChineseEar the day text changes form and 30 January 1900 gains a text, while solar
    // terms still take precedence.
    calendar.setChineseEar(true);
    QCOMPARE(calendar.cellLunarText(QDate(2020, 5, 24)), QStringLiteral("丁卯"));
    QCOMPARE(calendar.cellLunarText(QDate(1900, 1, 30)), QStringLiteral("癸卯"));
    QCOMPARE(calendar.cellLunarText(QDate(2020, 5, 20)), QStringLiteral("小满"));
    // csNone empties the lunar text, and csNone for festivals empties the festival text in the
    // same way.
    calendar.setLunarCalStyle(csNone);
    QCOMPARE(calendar.cellLunarText(QDate(2020, 5, 24)), QString());

    QCOMPARE(calendar.cellFestivalText(QDate(2020, 5, 23)), QStringLiteral("国际牛奶日"));
    calendar.setFtvCalStyle(csNone);
    QCOMPARE(calendar.cellFestivalText(QDate(2020, 5, 23)), QString());
}

void CalendarControlTests::scales()
{
    TLunarCalendar calendar;
    // A value that is too small or negative is refused and leaves the defaults of 4 vertical and
    // 2.5 horizontal, while 5 is accepted.
    QVERIFY(!calendar.setVerticalScale(0.0005));
    QVERIFY(!calendar.setHorizonScale(-0.0001));
    QCOMPARE(calendar.VerticalScale(), 4.0);
    QCOMPARE(calendar.HorizonScale(), 2.5);
    QVERIFY(calendar.setVerticalScale(5));
    QCOMPARE(calendar.VerticalScale(), 5.0);
}

// Every look paints; the selected cell is filled with the highlight colour.
void CalendarControlTests::paintsEveryLook()
{
    TLunarCalendar calendar;
    calendar.resize(420, 320);
    calendar.setDate(QDate(2024, 2, 10));
    const QColor highlight = calendar.CalColors().HightlightBackColor;
    // The four looks set below cover every lunar and festival style, both week starts, grid and
    // border on and off, and the vertical layout.
    for (int look = 0; look < 4; ++look) {
        TLunarCalLook options = calendar.Look();
        options.LunarCalStyle = look == 1 ? csBottom : look == 2 ? csNone : csRight;
        options.FtvCalStyle = look == 1 ? csBottom : look == 3 ? csRight : csBottom;
        options.ShowVertical = look == 3;
        options.ChineseEar = look == 2;
        options.EnWeekName = look == 2;
        options.UseISO8601 = look == 1;
        options.ShowGrid = look % 2 == 1;
        options.ShowBorder = look == 3;
        QVERIFY(calendar.setLook(options));
        const QImage image = calendar.grab().toImage();
        // The index is the number of days from the first visible day. 10 February 2024 lies in a
        // month starting on a Thursday, so the Sunday grid opens on 28 January and gives 13, while
        // look 1's ISO grid opens on 29 January and gives 12.
        const QRect box = calendar.cellRect(
            int(calendar.firstVisibleDay().daysTo(calendar.Date())));
        // The pixel three in from the selected cell's lower-left corner must carry the highlight
        // colour in every look.
        QCOMPARE(image.pixelColor(box.left() + 3, box.bottom() - 3), highlight);
    }
}

FINANCE_TEST_OBJECT(CalendarControlTests)

#include "calendarcontroltests.moc"
