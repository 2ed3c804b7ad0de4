/*
 * Qt Test cases for TFestivalList and two CalendarText helpers. They pin the sizes, order and
 * colours of the built-in solar, lunar and weekday festival lists, and the text and colour
 * FestivalText gives for chosen days. They also check how AddFestival, setFestivals and setMarks
 * change what a day shows. Each data-driven slot pairs a _data method that fills rows with a test
 * method that fetches them, and every slot builds its own list, so no state passes between cases.
 * The last cases check the lines that describe one day and the cutting of text to a byte budget.
 */
#include "calendar/calendartext.h"
#include "calendar/festivallist.h"
#include "calendar/lunarmath.h"
#include "common/testmain.h"

#include <QTest>

class FestivalTests : public QObject
{
    Q_OBJECT
private slots:
    void builtInLists();
    void festivalText_data();
    void festivalText();
    void lunarFestivalsOverTheWholeRange();
    void addFestival();
    void replacedListsAndMarks();
    void dayDescription();
    void elide_data();
    void elide();
};

void FestivalTests::builtInLists()
{
    const TFestivalList list;
    // The built-in lists hold 99 solar, 13 lunar and 12 weekday rows; addFestival relies on the
    // solar count of 99 staying put when a key is replaced.
    QCOMPARE(list.SolarFestivals().size(), 99);
    QCOMPARE(list.LunarFestivals().size(), 13);
    QCOMPARE(list.WeekFestivals().size(), 12);
    QCOMPARE(list.SolarFestivals().texts().first(), QStringLiteral("0101=新年元旦"));
    QCOMPARE(list.SolarFestivals().texts().last(), QStringLiteral("1229=国际生物多样性日"));
    // A repeated key replaces the earlier row where it stood.
    const QStringList solar = list.SolarFestivals().texts();
    // These neighbour checks confirm that rows keep their text order (key=text) rather than being
    // sorted or moved when a key repeats.
    QCOMPARE(solar.at(solar.indexOf(QStringLiteral("0321=世界儿歌日")) + 1),
             QStringLiteral("0322=世界水日"));
    QCOMPARE(solar.at(solar.indexOf(QStringLiteral("1008=世界视觉日")) - 1),
             QStringLiteral("1004=世界动物日"));
    QCOMPARE(list.LunarFestivals().texts().at(4), QStringLiteral("0323=妈祖生辰 (天上圣母诞辰)"));
    QCOMPARE(list.WeekFestivals().texts().last(), QStringLiteral("1144=感恩节"));
    // Each kind has its own default colour: red for solar, purple for lunar and navy for weekday
    // rows. festivalText_data expects the same values per kind.
    QCOMPARE(list.SolarFestivals().lines().first().colour, 0xFF0000);
    QCOMPARE(list.LunarFestivals().lines().first().colour, 0x800080);
    QCOMPARE(list.WeekFestivals().lines().first().colour, 0x000080);
    // No solar marks exist until setMarks supplies them.
    QCOMPARE(list.SolarMarks().size(), 0);
}

void FestivalTests::festivalText_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("colour");
    // Each row gives the day, the expected joined text and the colour written back; -1 is expected
    // whenever the day has no festival.
    QTest::newRow("lunar new year's eve") << QDate(2024, 2, 9) << "除夕" << 0x800080;
    QTest::newRow("spring festival") << QDate(2023, 1, 22) << "春节" << 0x800080;
    QTest::newRow("mid-autumn") << QDate(2023, 9, 29) << "中秋节" << 0x800080;
    QTest::newRow("mother's day") << QDate(2026, 5, 10) << "国际母亲节" << 0x000080;
    QTest::newRow("last Sunday of January") << QDate(2026, 1, 25) << "世界麻风日" << 0x000080;
    QTest::newRow("fourth Thursday of November") << QDate(2026, 11, 26) << "感恩节" << 0x000080;
    // 1 October has more than one solar row with the same key, and the text of the later row is
    // the one shown.
    QTest::newRow("later row wins") << QDate(2026, 10, 1) << "国际音乐日" << 0xFF0000;
    QTest::newRow("dragon boat") << QDate(2023, 6, 22) << "端午节" << 0x800080;
    // When several festivals fall on one day, their texts are joined by single spaces with the
    // lunar one first. The colour comes from that first text's kind, so it is purple here although
    // 国际气象节 is a solar row.
    QTest::newRow("lunar first") << QDate(2024, 2, 10) << "春节 国际气象节" << 0x800080;
    QTest::newRow("lunar and weekday") << QDate(2025, 10, 6) << "中秋节 国际住房日" << 0x800080;
    QTest::newRow("元宵 on Valentine's day") << QDate(2014, 2, 14) << "元宵节 中国情人节 西方情人节"
                                           << 0x800080;
    QTest::newRow("nothing") << QDate(2026, 6, 16) << "" << -1;
    // Days before the lunar range still get their solar and weekday festivals.
    QTest::newRow("outside the lunar range") << QDate(1900, 1, 1) << "新年元旦" << 0xFF0000;
    // 1900-01-30 lies before the first lunar date, yet it is shown as the eve because the next day
    // opens lunar year 1900.
    QTest::newRow("eve of the first lunar year") << QDate(1900, 1, 30) << "除夕" << 0x800080;
    // The last day of the range has no festival, so it yields empty text and -1 like any other
    // empty day.
    QTest::newRow("last day of the range") << QDate(2100, 12, 31) << "" << -1;
}

void FestivalTests::festivalText()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QFETCH(int, colour);
    const TFestivalList list;
    // Starting from an unrelated value proves that FestivalText writes the colour on every call,
    // including -1 for an empty day.
    int actualColour = 12345;
    QCOMPARE(list.FestivalText(date, &actualColour), text);
    QCOMPARE(actualColour, colour);
}

// Every lunar new year, its eve and the Mid-Autumn day of the range carry their festivals.
void FestivalTests::lunarFestivalsOverTheWholeRange()
{
    const TFestivalList list;
    int years = 0;
    // Only years 1901 to 2099 are checked because LunarToSolar refuses lunar years 1900 and 2100
    // (see lunarToSolar_data); the eve is the solar day before each new year.
    for (int year = 1901; year < 2100; ++year, ++years) {
        const QDate newYear = Lunar::LunarToSolar({year, 1, 1, false});
        QVERIFY2(list.FestivalText(newYear).startsWith(QStringLiteral("春节")),
                 qPrintable(newYear.toString(Qt::ISODate)));
        QVERIFY2(list.FestivalText(newYear.addDays(-1)).startsWith(QStringLiteral("除夕")),
                 qPrintable(newYear.toString(Qt::ISODate)));
        QVERIFY(list.FestivalText(Lunar::LunarToSolar({year, 8, 15, false}))
                    .startsWith(QStringLiteral("中秋节")));
    }
    // The counter confirms that the loop ran once for each of the 199 years.
    QCOMPARE(years, 199);
}

void FestivalTests::addFestival()
{
    TFestivalList list;
    // Kinds 3 and -1, an empty key and a text of only spaces are all refused, and refused calls
    // leave the solar list at 99 rows.
    QVERIFY(!list.AddFestival(3, QStringLiteral("0101"), 0, QStringLiteral("x")));
    QVERIFY(!list.AddFestival(-1, QStringLiteral("0101"), 0, QStringLiteral("x")));
    QVERIFY(!list.AddFestival(0, QString(), 0, QStringLiteral("x")));
    QVERIFY(!list.AddFestival(0, QStringLiteral("0102"), 0, QStringLiteral("  ")));
    QCOMPARE(list.SolarFestivals().size(), 99);

    // Adding a key that already exists drops the old row and appends the new one: the count stays
    // 99, the row moves to the end and its text is trimmed.
    QVERIFY(list.AddFestival(0, QStringLiteral("0101"), 0x00FF00, QStringLiteral("  元旦 ")));
    QCOMPARE(list.SolarFestivals().size(), 99);
    QCOMPARE(list.SolarFestivals().texts().last(), QStringLiteral("0101=元旦"));
    int colour = 0;
    // The new row's own colour replaces the solar default for that day.
    QCOMPARE(list.FestivalText(QDate(2030, 1, 1), &colour), QStringLiteral("元旦"));
    QCOMPARE(colour, 0x00FF00);
}

void FestivalTests::replacedListsAndMarks()
{
    TFestivalList list;
    const TFestivalList builtIn;
    // fromText builds lines from plain key=text strings that carry no colour, so after the solar
    // list is replaced with them those days report black (0).
    list.setFestivals(TFestivalList::Solar,
                      FestivalLines::fromText(builtIn.SolarFestivals().texts()));
    int colour = -1;
    QCOMPARE(list.FestivalText(QDate(2030, 6, 1), &colour), QStringLiteral("国际儿童节"));
    QCOMPARE(colour, 0); // plain lines are black

    // A mark line given only as a key has colour 0, like a plain festival line, while a mark given
    // through put keeps its colour.
    list.setMarks(TFestivalList::Solar, FestivalLines::fromText({QStringLiteral("0601")}));
    FestivalLines lunarMarks;
    lunarMarks.put(QStringLiteral("0815"), QStringLiteral("0815"), 0x00FFFF);
    list.setMarks(TFestivalList::LunarKind, lunarMarks);
    QCOMPARE(list.FestivalMark(QDate(2030, 6, 1)), 0);
    // 2025-10-06 is lunar 8/15, the same day as the lunar-and-weekday row of festivalText_data, so
    // it matches the 0815 lunar mark. A day with no mark gives NoColour, which is distinct from
    // black 0.
    QCOMPARE(list.FestivalMark(QDate(2025, 10, 6)), 0x00FFFF); // 八月十五
    QCOMPARE(list.FestivalMark(QDate(2030, 6, 2)), NoColour);
}

void FestivalTests::dayDescription()
{
    const TFestivalList list;
    // Passing false counts weeks from Sunday, which gives week 21 here. 23 May 2020 opens the leap
    // fourth month, so the lunar line reads 闰四月初一, and its festival adds a fourth line.
    const QStringList lines = CalendarText::describeDay(QDate(2020, 5, 23), false, list);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QStringLiteral("公元= 2020年5月23日 星期六  第21周"));
    QCOMPARE(lines.at(1), QStringLiteral("农历= 二零二零年闰四月初一"));
    QCOMPARE(lines.at(2), QStringLiteral("干支= 庚子(鼠)年辛巳月丙寅日"));
    QCOMPARE(lines.at(3), QStringLiteral("节日= 国际牛奶日"));

    // ISO weeks; a day without festivals has three lines.
    const QStringList plain = CalendarText::describeDay(QDate(2023, 1, 8), true, list);
    QCOMPARE(plain.size(), 3);
    QCOMPARE(plain.at(0), QStringLiteral("公元= 2023年1月8日 星期日  第1周"));
    // Before the lunar range only the Gregorian and sexagenary lines exist.
    QCOMPARE(CalendarText::describeDay(QDate(1900, 1, 30), false, list).at(1),
             QStringLiteral("干支= 己亥(猪)年丁丑月癸卯日"));
}

void FestivalTests::elide_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("fits") << "国际劳动节" << 10 << "国际劳动节";
    // The rows agree with counting each CJK character and the ellipsis as two bytes and each ASCII
    // letter as one: "国际消费…" is 4 × 2 + 2 = 10 bytes.
    QTest::newRow("cut") << "国际消费者权益日" << 10 << "国际消费…";
    // Here "a国际" plus the ellipsis is 1 + 4 + 2 = 7 bytes. Adding 消 would make 9, over the budget
    // of 8, so the cut falls before it and no character is split.
    QTest::newRow("no split") << "a国际消费者" << 8 << "a国际…";
    // Four letters plus the two-byte ellipsis come to exactly 6.
    QTest::newRow("ascii") << "abcdefgh" << 6 << "abcd…";
}

void FestivalTests::elide()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QTEST(CalendarText::elideToBytes(text, bytes), "shown");
}

FINANCE_TEST_OBJECT(FestivalTests)

#include "festivaltests.moc"
