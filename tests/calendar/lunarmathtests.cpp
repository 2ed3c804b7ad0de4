/*
 * Checks the lunar calendar functions against a reference file and against chosen dates.
 * reference() parses the file named by LUNAR_REFERENCE_FILE once into month, solar-term and
 * sexagenary tables. The first three slots walk every day, every lunar date and every term in
 * those tables, comparing them with LunarCli::dayLine, Lunar::LunarToSolar and
 * Lunar::SolarTermDate. The remaining data-driven cases pin conversions at leap months and range
 * edges, sexagenary names around 立春, day, month and year names, and week numbering with Sunday or
 * ISO week starts.
 */
#include "calendar/lunarcli.h"
#include "calendar/lunarmath.h"
#include "common/testmain.h"

#include <QFile>
#include <QTest>
#include <QTextStream>

// Registers TLunarDate with Qt's meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(TLunarDate)

namespace {

// The reference calendar: lunar months, solar-term days, sexagenary years and months from
// the day they start, and the sexagenary day of the first day.
struct Reference
{
    // One lunar month: the solar day it starts on, its lunar year, month and leap flag with the
    // day set to 1, and its length in days.
    struct Month
    {
        QDate start;
        TLunarDate first; // day 1
        int length = 0;
    };
    QVector<Month> months;
    QMap<int, QVector<int>> termDays;    // year -> day of month of the 24 terms
    QMap<QDate, QStringList> sexagenary; // first day -> year text, month text
    QDate dayCycleStart;
    QString dayCycleText;

    // Reads one record per line, split on single spaces, with the first field naming its kind. M
    // is a month (start, year, month, leap flag, length), T is a solar year followed by its 24
    // term days, G is a sexagenary change day with its year and month texts, and D is the first
    // day with its day-cycle text. Other kinds are ignored, and the method returns false if the
    // file cannot be opened.
    bool load()
    {
        QFile file(QStringLiteral(LUNAR_REFERENCE_FILE));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QStringList f = in.readLine().split(QLatin1Char(' '));
            // Field 1 is parsed as a date for every kind; for T rows it is a year, and the parsed
            // day goes unused.
            const QDate day = QDate::fromString(f.value(1), Qt::ISODate);
            if (f[0] == QLatin1String("M"))
                months.append({day, {f[2].toInt(), f[3].toInt(), 1, f[4] == QLatin1String("1")},
                               f[5].toInt()});
            else if (f[0] == QLatin1String("T")) {
                QVector<int> days;
                for (int i = 2; i < f.size(); ++i)
                    days << f[i].toInt();
                termDays.insert(f[1].toInt(), days);
            } else if (f[0] == QLatin1String("G"))
                sexagenary.insert(day, {f[2], f[3]});
            else if (f[0] == QLatin1String("D")) {
                dayCycleStart = day;
                dayCycleText = f[2];
            }
        }
        // Loading counts as successful only with more than 2,400 month rows, 201 term years (1900
        // to 2100) and at least one sexagenary row.
        return months.size() > 2400 && termDays.size() == 201 && !sexagenary.isEmpty();
    }
};

const Reference &reference()
{
    // Function-local statics load the file on the first call only, and later calls reuse the
    // tables. A failed load stops the run with qFatal, so no test compares against empty tables.
    static Reference loaded;
    static const bool ok = loaded.load();
    if (!ok)
        qFatal("the reference calendar %s could not be read", LUNAR_REFERENCE_FILE);
    return loaded;
}

QString cycleText(int index)
{
    return Lunar::GanZhiText(index);
}

// The animal of a sexagenary year text, by its earthly branch (the second character).
QString zodiacOfYear(const QString &yearText)
{
    // The branch at each index pairs with the animal at the same index; a character not found
    // yields an empty string.
    static const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
    static const QString animals = QStringLiteral("鼠牛虎兔龙蛇马羊猴鸡狗猪");
    const qsizetype at = branches.indexOf(yearText.mid(1, 1));
    return at < 0 ? QString() : QString(animals.at(at));
}

} // namespace

class LunarMathTests : public QObject
{
    Q_OBJECT
private slots:
    void everyDayAgreesWithReference();
    void lunarDatesConvertBack();
    void solarTermDaysAgreeWithReference();
    void solarToLunar_data();
    void solarToLunar();
    void lunarToSolar_data();
    void lunarToSolar();
    void sexagenary_data();
    void sexagenary();
    void names();
    void weekOfYear_data();
    void weekOfYear();
};

// Lunar date, leap flag, solar term and the sexagenary texts of every day of the range, as
// the command line prints them.
void LunarMathTests::everyDayAgreesWithReference()
{
    const Reference &ref = reference();
    QMap<QDate, QString> terms;
    // Term n falls in month n / 2 + 1, two terms per month, so n = 0 and 1 land in January and n =
    // 22 and 23 in December.
    for (auto it = ref.termDays.cbegin(); it != ref.termDays.cend(); ++it)
        for (int n = 0; n < 24; ++n)
            terms.insert(QDate(it.key(), n / 2 + 1, it.value()[n]), Lunar::SolarTermText(n));

    int days = 0;
    QStringList wrong;
    QStringList sexagenary;
    // Walks the sorted sexagenary change days alongside the days, so sexagenary keeps the year and
    // month texts in force since the last change.
    auto nextChange = ref.sexagenary.cbegin();
    int dayIndex = -1;
    // Finds the first day's position in the 60-day cycle; each later day's name is taken at that
    // position plus the number of days counted so far.
    for (int i = 0; i < 60; ++i)
        if (cycleText(i) == ref.dayCycleText)
            dayIndex = i;
    // The day cycle is anchored on the range's first day, so days counted from the first month
    // line up with it.
    QCOMPARE(ref.dayCycleStart, Lunar::firstDay());

    for (const Reference::Month &month : ref.months) {
        for (int d = 0; d < month.length; ++d, ++days) {
            const QDate day = month.start.addDays(d);
            if (nextChange != ref.sexagenary.cend() && nextChange.key() == day)
                sexagenary = (nextChange++).value();
            const QStringList expected = {
                day.toString(Qt::ISODate),
                QString::number(month.first.Year),
                QString::number(month.first.Month),
                QString::number(d + 1),
                month.first.IsLeap ? QStringLiteral("1") : QStringLiteral("0"),
                terms.value(day),
                sexagenary.value(0),
                sexagenary.value(1),
                cycleText(dayIndex + days),
                zodiacOfYear(sexagenary.value(0)),
            };
            // Only the first ten fields are compared, which leaves out the festival column.
            const QStringList actual = LunarCli::dayLine(day).split(QLatin1Char('\t')).mid(0, 10);
            // At most ten mismatches are kept so that a failure stays readable, and the QCOMPARE
            // below prints them.
            if (actual != expected && wrong.size() < 10)
                wrong << expected.join(QLatin1Char(' ')) + QStringLiteral(" <> ")
                             + actual.join(QLatin1Char(' '));
        }
    }
    QCOMPARE(wrong, QStringList());
    // The months must cover every day from firstDay to lastDay inclusive, with no gap or overlap.
    QCOMPARE(days, static_cast<int>(Lunar::firstDay().daysTo(Lunar::lastDay())) + 1);
    // The zodiac column follows the year's sexagenary text.
    QCOMPARE(LunarCli::dayLine(QDate(2024, 2, 4)).section(QLatin1Char('\t'), 9, 9),
             QStringLiteral("龙"));
}

void LunarMathTests::lunarDatesConvertBack()
{
    int checked = 0;
    for (const Reference::Month &month : reference().months) {
        // LunarToSolar refuses lunar years 1900 and 2100 (see lunarToSolar_data), so only the
        // whole years in between are checked.
        if (month.first.Year <= 1900 || month.first.Year >= 2100)
            continue;
        TLunarDate lunar = month.first;
        for (lunar.Day = 1; lunar.Day <= month.length; ++lunar.Day, ++checked)
            QCOMPARE(Lunar::LunarToSolar(lunar), month.start.addDays(lunar.Day - 1));
        // After the loop Day is one past the month's length, so a 29-day month must reject day 30.
        if (month.length == 29)
            QCOMPARE(Lunar::LunarToSolar(lunar), Lunar::invalidSolar());
    }
    // 1901 to 2099 is 199 years, about 199 × 365.24 ≈ 72,700 days, so more than 70,000 checks
    // shows the loop covered nearly all of them.
    QVERIFY(checked > 70000);
}

void LunarMathTests::solarTermDaysAgreeWithReference()
{
    const Reference &ref = reference();
    for (auto it = ref.termDays.cbegin(); it != ref.termDays.cend(); ++it)
        for (int n = 0; n < 24; ++n)
            QCOMPARE(Lunar::SolarTermDate(it.key(), n), QDate(it.key(), n / 2 + 1, it.value()[n]));
    // Years outside the table and term numbers outside 0..23 give a null QDate.
    QCOMPARE(Lunar::SolarTermDate(1899, 0), QDate());
    QCOMPARE(Lunar::SolarTermDate(2000, 24), QDate());
}

void LunarMathTests::solarToLunar_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<TLunarDate>("lunar");
    QTest::newRow("new year 2008") << QDate(2008, 2, 7) << TLunarDate{2008, 1, 1, false};
    QTest::newRow("leap 4 2020") << QDate(2020, 5, 23) << TLunarDate{2020, 4, 1, true};
    QTest::newRow("leap 2 2023") << QDate(2023, 3, 22) << TLunarDate{2023, 2, 1, true};
    QTest::newRow("leap 6 2017") << QDate(2017, 7, 23) << TLunarDate{2017, 6, 1, true};
    QTest::newRow("first day") << QDate(1900, 1, 31) << TLunarDate{1900, 1, 1, false};
    // SolarToLunar covers the whole of 2100, even though LunarToSolar refuses lunar year 2100.
    QTest::newRow("last day") << QDate(2100, 12, 31) << TLunarDate{2100, 12, 1, false};
    // Days outside the range, and a null date, give a default TLunarDate.
    QTest::newRow("before range") << QDate(1900, 1, 30) << TLunarDate{};
    QTest::newRow("after range") << QDate(2101, 1, 1) << TLunarDate{};
    QTest::newRow("invalid date") << QDate() << TLunarDate{};
    // Months whose lengths the year words had swapped.
    QTest::newRow("1906 month 4") << QDate(1906, 4, 24) << TLunarDate{1906, 4, 1, false};
    QTest::newRow("1914 month 10") << QDate(1914, 11, 17) << TLunarDate{1914, 10, 1, false};
    QTest::newRow("2089 month 8") << QDate(2089, 9, 4) << TLunarDate{2089, 8, 1, false};
    QTest::newRow("2097 month 7") << QDate(2097, 8, 7) << TLunarDate{2097, 7, 1, false};
}

void LunarMathTests::solarToLunar()
{
    QFETCH(QDate, date);
    QFETCH(TLunarDate, lunar);
    const TLunarDate actual = Lunar::SolarToLunar(date);
    // The fields are compared one by one, so a failure names the field that differs.
    QCOMPARE(actual.Year, lunar.Year);
    QCOMPARE(actual.Month, lunar.Month);
    QCOMPARE(actual.Day, lunar.Day);
    QCOMPARE(actual.IsLeap, lunar.IsLeap);
}

void LunarMathTests::lunarToSolar_data()
{
    QTest::addColumn<TLunarDate>("lunar");
    QTest::addColumn<QDate>("date");
    QTest::newRow("leap 4 2020") << TLunarDate{2020, 4, 1, true} << QDate(2020, 5, 23);
    // The leap flag chooses between two months with the same number a month apart: the plain
    // fourth month starts on 23 April 2020 and the leap fourth month on 23 May.
    QTest::newRow("month 4 2020") << TLunarDate{2020, 4, 1, false} << QDate(2020, 4, 23);
    QTest::newRow("anchor 2000") << TLunarDate{2000, 1, 1, false} << QDate(2000, 2, 5);
    QTest::newRow("year 2100") << TLunarDate{2100, 1, 1, false} << Lunar::invalidSolar();
    QTest::newRow("year 1900") << TLunarDate{1900, 2, 1, false} << Lunar::invalidSolar();
    // The first month of lunar 2023 has 29 days, so day 30 is refused. 2023's leap month is the
    // second, so a leap third month is refused too.
    QTest::newRow("day 30 of 29") << TLunarDate{2023, 1, 30, false} << Lunar::invalidSolar();
    QTest::newRow("no such leap") << TLunarDate{2023, 3, 1, true} << Lunar::invalidSolar();
    QTest::newRow("leap day 30 of 29") << TLunarDate{2023, 2, 30, true} << Lunar::invalidSolar();
    QTest::newRow("month 13") << TLunarDate{2023, 13, 1, false} << Lunar::invalidSolar();
    QTest::newRow("day 0") << TLunarDate{2023, 5, 0, false} << Lunar::invalidSolar();
}

void LunarMathTests::lunarToSolar()
{
    QFETCH(TLunarDate, lunar);
    QFETCH(QDate, date);
    QCOMPARE(Lunar::LunarToSolar(lunar), date);
}

void LunarMathTests::sexagenary_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::newRow("1900-01-01") << QDate(1900, 1, 1) << "己亥" << "丙子" << "甲戌";
    // By 10 February 1900 both the sexagenary year and month have moved on from the 1 January row,
    // while the day cycle goes on day by day.
    QTest::newRow("1900-02-10") << QDate(1900, 2, 10) << "庚子" << "戊寅" << "甲寅";
    // The year and the month turn together on the day of 立春.
    QTest::newRow("day before 立春") << QDate(2024, 2, 3) << "癸卯" << "乙丑" << "丁酉";
    QTest::newRow("立春") << QDate(2024, 2, 4) << "甲辰" << "丙寅" << "戊戌";
}

void LunarMathTests::sexagenary()
{
    QFETCH(QDate, date);
    const TGanZhiIndex gz = Lunar::GanZhiIndexes(date);
    QVERIFY(gz.valid);
    QTEST(Lunar::GanZhiText(gz.YearIndex), "year");
    QTEST(Lunar::GanZhiText(gz.MonthIndex), "month");
    QTEST(Lunar::GanZhiText(gz.DayIndex), "day");
    // A day before the range gives indexes marked invalid.
    QVERIFY(!Lunar::GanZhiIndexes(QDate(1899, 12, 31)).valid);
}

void LunarMathTests::names()
{
    // Days 1 to 10 take 初, 11 to 19 and 20 have their own forms, 21 to 29 take 廿, and 30 is 三十; 0
    // and 31 give empty text.
    const QStringList days = {"初一", "初十", "十一", "十九", "二十", "廿一", "廿九", "三十"};
    const QList<int> numbers = {1, 10, 11, 19, 20, 21, 29, 30};
    for (int i = 0; i < days.size(); ++i)
        QCOMPARE(Lunar::LunarDayName(numbers[i]), days[i]);
    QCOMPARE(Lunar::LunarDayName(31), QString());
    QCOMPARE(Lunar::LunarDayName(0), QString());
    QCOMPARE(Lunar::LunarMonthName(1, false), QStringLiteral("正月"));
    QCOMPARE(Lunar::LunarMonthName(4, true), QStringLiteral("闰四月"));
    QCOMPARE(Lunar::LunarMonthName(11, false), QStringLiteral("十一月"));
    QCOMPARE(Lunar::LunarMonthName(12, false), QStringLiteral("腊月"));
    QCOMPARE(Lunar::ChineseYearText(2008), QStringLiteral("二零零八年"));
    QCOMPARE(Lunar::ChineseYearText(1990), QStringLiteral("一九九零年"));
    QCOMPARE(Lunar::WeekDayName(0), QStringLiteral("星期日"));
    QCOMPARE(Lunar::WeekDayName(6), QStringLiteral("星期六"));
    QCOMPARE(Lunar::ZodiacName(36), QStringLiteral("鼠"));
    // SolarTermName returns a term only on its own day, so 4 February 1943 is empty although 5
    // February is 立春.
    QCOMPARE(Lunar::SolarTermName(QDate(1910, 4, 6)), QStringLiteral("清明"));
    QCOMPARE(Lunar::SolarTermName(QDate(1943, 2, 5)), QStringLiteral("立春"));
    QCOMPARE(Lunar::SolarTermName(QDate(1943, 2, 4)), QString());
}

void LunarMathTests::weekOfYear_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("sundayWeeks");
    QTest::addColumn<int>("isoWeeks");
    // Sunday weeks count from the week that holds 1 January, so Sunday 1 January 2023 is week 1
    // and 8 January is week 2. ISO numbering puts 1 January 2023 in the last week of 2022 (52).
    QTest::newRow("1 Jan on a Sunday") << QDate(2023, 1, 1) << 1 << 52;
    QTest::newRow("second Sunday") << QDate(2023, 1, 8) << 2 << 1;
    QTest::newRow("Monday after") << QDate(2023, 1, 9) << 2 << 2;
    // 1 January 2022 is a Saturday, so its Sunday week 1 is a single day and 2 January opens week
    // 2. ISO week 1 of 2022 starts on Monday 3 January.
    QTest::newRow("2 Jan, Sunday") << QDate(2022, 1, 2) << 2 << 52;
    QTest::newRow("3 Jan, Monday") << QDate(2022, 1, 3) << 2 << 1;
    // Monday 30 December 2024 is in ISO week 1 of 2025, while the Sunday count gives 53.
    QTest::newRow("ISO week 1 in December") << QDate(2024, 12, 30) << 53 << 1;
    QTest::newRow("middle of the year") << QDate(2026, 6, 17) << 25 << 25;
}

void LunarMathTests::weekOfYear()
{
    QFETCH(QDate, date);
    QTEST(Lunar::WeekOfYear(date, false), "sundayWeeks");
    QTEST(Lunar::WeekOfYear(date, true), "isoWeeks");
}

FINANCE_TEST_OBJECT(LunarMathTests)

#include "lunarmathtests.moc"
