/*
 * Drives the Tcalendar_frm window over a TestHome context. Its three option check boxes read and
 * write the "calendar" section of the settings file and set the embedded TLunarCalendar's lunar,
 * festival and day-name styles. Its style, year, month and day combos, together with Button1, jump
 * the calendar to a chosen day. Refusals go through a ScriptedPrompt whose recorded messages are
 * compared, and the session's dialogOpen flag follows whether the window is showing. init builds
 * the home, the session start date, the prompt and the window in that order, and cleanup tears
 * them down in reverse.
 */
#include "calendar/ui/calendar_frm.h"
#include "calendar/ui/calendarfonts.h"
#include "calendar/ui/lunarcalendar.h"
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QPushButton>
#include <QTest>

class CalendarWindowTests : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstShowingChecksEveryOption();
    void storedOptions();
    void optionBoxes();
    void pickers();
    void quickJump_data();
    void quickJump();
    void escapeCloses();
    void daysByKeysAtOnce();
    void ownLook();

private:
    // Children are looked up by object name, so these helpers return null if no child of that type
    // has the name.
    QComboBox *combo(const char *name) const { return m_frm->findChild<QComboBox *>(name); }
    QCheckBox *box(const char *name) const { return m_frm->findChild<QCheckBox *>(name); }
    QString stored(const QString &key) const
    {
        // Returns the raw text stored under the key in the calendar section, without interpreting
        // it.
        return m_home->context().settings().GetIniValue(QStringLiteral("calendar"), key);
    }
    // Only fills in the pickers; the jump happens when Button1 is clicked. Year, month and day are
    // set as edit text, so values outside the lists, non-numbers and empty text can be tried.
    void pick(const QString &style, const QString &year, const QString &month, const QString &day);

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedPrompt> m_prompt;
    std::unique_ptr<Tcalendar_frm> m_frm;
};

void CalendarWindowTests::init()
{
    // The window needs the settings file and the session, not the ledger.
    m_home = std::make_unique<TestHome>(TestHome::defaultNow(), false);
    // The start date feeds the pickers, which show 7 June 2026, while the calendar itself opens on
    // 17 June 2026, as pickers checks.
    m_home->context().session().takeStartDateParts(QDate(2026, 6, 7));
    m_prompt = std::make_unique<ScriptedPrompt>();
    // Built last because it takes the home's context.
    m_frm = std::make_unique<Tcalendar_frm>(m_home->context());
}

void CalendarWindowTests::cleanup()
{
    // Torn down in reverse order of init, so the window goes before the context it was built on.
    m_frm.reset();
    m_prompt.reset();
    m_home.reset();
}

void CalendarWindowTests::pick(const QString &style, const QString &year, const QString &month,
                               const QString &day)
{
    combo("style_cmb")->setCurrentText(style);
    combo("year_cmb")->setEditText(year);
    combo("month_cmb")->setEditText(month);
    combo("day_cmb")->setEditText(day);
}

// With no stored entries, the first show checks all three boxes and writes "1" for each. For ftv
// and lunar a checked box means hidden, so both styles end as csNone, while a checked gz turns
// ChineseEar on.
void CalendarWindowTests::firstShowingChecksEveryOption()
{
    // A settings file without the calendar's entries.
    QCOMPARE(stored(QStringLiteral("ftv")), QStringLiteral("99999"));
    m_frm->show();
    QVERIFY(box("ftv_chk")->isChecked());
    QVERIFY(box("lunar_chk")->isChecked());
    QVERIFY(box("gz_chk")->isChecked());
    QCOMPARE(stored(QStringLiteral("ftv")), QStringLiteral("1"));
    QCOMPARE(stored(QStringLiteral("lunar")), QStringLiteral("1"));
    QCOMPARE(stored(QStringLiteral("gz")), QStringLiteral("1"));
    TLunarCalendar *calendar = m_frm->calendar();
    QCOMPARE(calendar->FtvCalStyle(), csNone);
    QCOMPARE(calendar->LunarCalStyle(), csNone);
    QVERIFY(calendar->ChineseEar());
    // Showing the window marks a dialog as open in the session.
    QVERIFY(m_home->context().session().dialogOpen());
}

// A stored "0" leaves ftv and lunar unchecked, so festivals sit at the bottom and lunar text at
// the right, while "yes" for gz counts as checked and is rewritten as "1".
void CalendarWindowTests::storedOptions()
{
    const IniFile &settings = m_home->context().settings();
    settings.setIniValue(QStringLiteral("calendar"), QStringLiteral("ftv"), QStringLiteral("0"));
    settings.setIniValue(QStringLiteral("calendar"), QStringLiteral("lunar"), QStringLiteral("0"));
    settings.setIniValue(QStringLiteral("calendar"), QStringLiteral("gz"), QStringLiteral("yes"));
    m_frm->show();
    QVERIFY(!box("ftv_chk")->isChecked());
    QVERIFY(!box("lunar_chk")->isChecked());
    QVERIFY(box("gz_chk")->isChecked());
    QCOMPARE(stored(QStringLiteral("gz")), QStringLiteral("1"));
    QCOMPARE(m_frm->calendar()->FtvCalStyle(), csBottom);
    QCOMPARE(m_frm->calendar()->LunarCalStyle(), csRight);
}

void CalendarWindowTests::optionBoxes()
{
    const IniFile &settings = m_home->context().settings();
    for (const char *key : {"ftv", "lunar", "gz"})
        settings.setIniValue(QStringLiteral("calendar"), QString::fromLatin1(key),
                             QStringLiteral("0"));
    m_frm->show();
    TLunarCalendar *calendar = m_frm->calendar();
    const QDate day(2020, 5, 24);
    QCOMPARE(calendar->cellLunarText(day), QStringLiteral("初二"));

    // Each click flips a box, stores the new state at once and restyles the calendar. Checking
    // lunar hides the text for 24 May 2020, and unchecking it brings back csRight.
    QTest::mouseClick(box("lunar_chk"), Qt::LeftButton);
    QCOMPARE(stored(QStringLiteral("lunar")), QStringLiteral("1"));
    QCOMPARE(calendar->cellLunarText(day), QString());
    QTest::mouseClick(box("lunar_chk"), Qt::LeftButton);
    QCOMPARE(stored(QStringLiteral("lunar")), QStringLiteral("0"));
    QCOMPARE(calendar->LunarCalStyle(), csRight);

    QTest::mouseClick(box("ftv_chk"), Qt::LeftButton);
    QCOMPARE(stored(QStringLiteral("ftv")), QStringLiteral("1"));
    QCOMPARE(calendar->cellFestivalText(QDate(2020, 5, 23)), QString());

    // Checking gz switches the same day's lunar text to its ChineseEar form.
    QTest::mouseClick(box("gz_chk"), Qt::LeftButton);
    QCOMPARE(stored(QStringLiteral("gz")), QStringLiteral("1"));
    QCOMPARE(calendar->cellLunarText(day), QStringLiteral("丁卯"));
}

// The pickers follow the session start date rather than the calendar's date. Years run from 1980
// to 2030 in 51 entries, and days appear without leading zeros.
void CalendarWindowTests::pickers()
{
    QComboBox *style = combo("style_cmb");
    QCOMPARE(style->count(), 2);
    QCOMPARE(style->currentText(), QStringLiteral("公历"));
    QComboBox *year = combo("year_cmb");
    QCOMPARE(year->count(), 51);
    QCOMPARE(year->itemText(0), QStringLiteral("1980"));
    QCOMPARE(year->itemText(50), QStringLiteral("2030"));
    QCOMPARE(year->currentText(), QStringLiteral("2026"));
    QCOMPARE(combo("month_cmb")->count(), 12);
    QCOMPARE(combo("month_cmb")->currentText(), QStringLiteral("6"));
    QCOMPARE(combo("day_cmb")->count(), 31);
    QCOMPARE(combo("day_cmb")->currentText(), QStringLiteral("7")); // no leading zero
    QVERIFY(!m_frm->findChild<QPushButton *>("Button2")->isEnabled());
    QCOMPARE(m_frm->calendar()->Date(), QDate(2026, 6, 17));
}

// Each jump either selects its day without a word, or is refused with a message and the
// calendar stays on today.
void CalendarWindowTests::quickJump_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QDate>("selected");
    QTest::addColumn<QString>("message");
    const QDate today(2026, 6, 17);
    QTest::newRow("Gregorian") << "公历" << "2008" << "2" << "7" << QDate(2008, 2, 7) << "";
    // A typed year outside the 1980 to 2030 list is still accepted.
    QTest::newRow("typed year") << "公历" << "1949" << "10" << "1" << QDate(1949, 10, 1) << "";
    // Lunar rows are converted to Gregorian, so lunar 2008-1-1 selects 7 February 2008.
    QTest::newRow("lunar new year 2008") << "农历" << "2008" << "1" << "1" << QDate(2008, 2, 7)
                                         << "";
    QTest::newRow("lunar month 4 2020") << "农历" << "2020" << "4" << "1" << QDate(2020, 4, 23)
                                        << "";
    // The second lunar month of 2023 has 30 days, so day 30 lands on 21 March, while the first has
    // 29, which is why the later row with day 30 is refused.
    QTest::newRow("lunar day 30") << "农历" << "2023" << "2" << "30" << QDate(2023, 3, 21) << "";
    QTest::newRow("30 February") << "公历" << "2023" << "2" << "30" << today
                                 << "公历 2023年2月30日 不存在";
    QTest::newRow("month 13") << "公历" << "2023" << "13" << "1" << today
                              << "公历 2023年13月1日 不存在";
    // Gregorian years are limited to 1900 to 2100, and lunar years to the narrower 1901 to 2099,
    // as the last row shows.
    QTest::newRow("before 1900") << "公历" << "1899" << "12" << "31" << today
                                 << "年份必须在 1900 到 2100 之间";
    QTest::newRow("after 2100") << "公历" << "2101" << "1" << "1" << today
                                << "年份必须在 1900 到 2100 之间";
    // A non-digit year and an empty day both get the same digits message.
    QTest::newRow("not a number") << "公历" << "二〇二三" << "1" << "1" << today
                                  << "年、月、日必须是数字";
    QTest::newRow("empty day") << "农历" << "2023" << "1" << "" << today << "年、月、日必须是数字";
    QTest::newRow("lunar day 30 of 29") << "农历" << "2023" << "1" << "30" << today
                                        << "农历 2023年1月30日 不存在";
    QTest::newRow("lunar month 0") << "农历" << "2023" << "0" << "1" << today
                                   << "农历 2023年0月1日 不存在";
    QTest::newRow("lunar 2100") << "农历" << "2100" << "1" << "1" << today
                                << "农历年份必须在 1901 到 2099 之间";
}

void CalendarWindowTests::quickJump()
{
    QFETCH(QString, style);
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QString, message);
    m_frm->show();
    pick(style, year, month, day);
    QTest::mouseClick(m_frm->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    QTEST(m_frm->calendar()->Date(), "selected");
    // An empty message means no prompt at all; otherwise exactly one is expected, with the fixed
    // title and the row's text.
    const QList<ScriptedPrompt::Message> expected =
        message.isEmpty() ? QList<ScriptedPrompt::Message>()
                          : QList<ScriptedPrompt::Message>{{QStringLiteral("系统提示"), message}};
    QCOMPARE(m_prompt->messages, expected);
}

void CalendarWindowTests::escapeCloses()
{
    m_frm->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frm.get()));
    QVERIFY(m_home->context().session().dialogOpen());
    // Escape on the calendar hides the window and clears dialogOpen.
    QTest::keyClick(m_frm->calendar(), Qt::Key_Escape);
    QVERIFY(!m_frm->isVisible());
    QVERIFY(!m_home->context().session().dialogOpen());

    // A click on the picture band closes it too; the panel does not.
    m_frm->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frm.get()));
    // A click on Panel1 at (590, 20) leaves the window open, while one on Image1 closes it and
    // clears dialogOpen again.
    QTest::mouseClick(m_frm->findChild<QWidget *>("Panel1"), Qt::LeftButton, Qt::NoModifier,
                      QPoint(590, 20));
    QVERIFY(m_frm->isVisible());
    QTest::mouseClick(m_frm->findChild<QWidget *>("Image1"), Qt::LeftButton);
    QVERIFY(!m_frm->isVisible());
    QVERIFY(!m_home->context().session().dialogOpen());
}

// Opened, the window moves through the days from the keyboard without a click first.
void CalendarWindowTests::daysByKeysAtOnce()
{
    m_frm->show();
    // Waits for activation, not just exposure, so a focus widget exists before any key is sent.
    QVERIFY(QTest::qWaitForWindowActive(m_frm.get()));
    QCOMPARE(QApplication::focusWidget(), m_frm->calendar());
    // Keys go to whatever has focus, which shows the calendar takes them without a click. From 17
    // June: Right gives 18, Down gives 25, Page Down gives 25 July, Up gives 18 July, Left gives
    // 17 July and Page Up returns to 17 June.
    const QList<QPair<Qt::Key, QDate>> steps = {{Qt::Key_Right, QDate(2026, 6, 18)},
                                                {Qt::Key_Down, QDate(2026, 6, 25)},
                                                {Qt::Key_PageDown, QDate(2026, 7, 25)},
                                                {Qt::Key_Up, QDate(2026, 7, 18)},
                                                {Qt::Key_Left, QDate(2026, 7, 17)},
                                                {Qt::Key_PageUp, QDate(2026, 6, 17)}};
    for (const auto &[key, day] : steps) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(m_frm->calendar()->Date(), day);
    }
}

void CalendarWindowTests::ownLook()
{
    // Checked without showing, so these values come from construction alone.
    QCOMPARE(m_frm->size(), QSize(603, 490));
    QCOMPARE(m_frm->windowTitle(), QStringLiteral("万年历"));
    TLunarCalendar *calendar = m_frm->calendar();
    QCOMPARE(calendar->objectName(), QStringLiteral("LunarCalendar1"));
    QVERIFY(calendar->ShowGrid());
    QVERIFY(!calendar->ShowBackMonth());
    QVERIFY(!calendar->AutoFontSize());
    QCOMPARE(calendar->CalColors().DayTextFont.font.pixelSize(), 33);
    QCOMPARE(calendar->CalColors().LunarTextFont.font.pointSize(), 12);
    // The window's festival lines are plain: black text.
    QCOMPARE(calendar->FtvList().SolarFestivals().size(), 99);
    QCOMPARE(calendar->FtvList().SolarFestivals().lines().first().colour, 0);
    // Missing faces fall back to installed ones that have Chinese glyphs.
    const QStringList installed = QFontDatabase::families();
    // installedFamily must map every requested face to a family QFontDatabase lists, whether or
    // not the named face is present.
    for (const QString &family : {QStringLiteral("隶书"), QStringLiteral("方正姚体"),
                                  QStringLiteral("宋体"), QStringLiteral("Arial Black")})
        QVERIFY2(installed.contains(CalendarFonts::installedFamily(family)), qPrintable(family));
    const QFont lunarFont = calendar->CalColors().LunarTextFont.font;
    // The lunar font must have a glyph for U+519C.
    QVERIFY(QFontMetrics(lunarFont).inFont(QChar(0x519C))); // 农
}

FINANCE_TEST_OBJECT(CalendarWindowTests)

#include "calendarwindowtests.moc"
