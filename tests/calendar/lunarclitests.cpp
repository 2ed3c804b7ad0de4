/*
 * Runs the lunar command-line entry point in-process and checks what it prints. runCli prepends a
 * program name, points the output and error streams at strings and keeps the returned status. Each
 * case can then compare the exact tab-separated day lines of --lunar, the rows of the --calendar
 * month view, or the error text. Valid runs return 0 with nothing on the error stream, and refused
 * input returns 2 with nothing on standard output. LunarCli::handles decides beforehand whether an
 * argument list is meant for this entry point.
 */
#include "calendar/lunarcli.h"
#include "common/testmain.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextStream>

#include <algorithm>

namespace {

// Holds one run's result. status starts at -1, so a run that never set it cannot pass a check for
// 0 or 2.
struct CliRun
{
    int status = -1;
    QString out;
    QString err;
};

CliRun runCli(const QStringList &options)
{
    CliRun run;
    // Both streams write straight into the CliRun strings, so nothing reaches the console.
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    // LunarCli::run takes the program name as the first argument, which handles_data also shows
    // with its "program name only" row.
    run.status = LunarCli::run(QStringList{QStringLiteral("project")} + options, out, err);
    return run;
}

} // namespace

class LunarCliTests : public QObject
{
    Q_OBJECT
private slots:
    void handles_data();
    void handles();
    void lunarLines();
    void outsideTheRange();
    void refusesBadInput_data();
    void refusesBadInput();
    void monthCalendar();
};

void LunarCliTests::handles_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("handled");
    // handles finds --lunar or --calendar even after other options such as --home /tmp. It never
    // counts the first element, which it takes as the program name.
    QTest::newRow("lunar") << QStringList{"project", "--lunar", "2020-01-01"} << true;
    QTest::newRow("calendar") << QStringList{"project", "--home", "/tmp", "--calendar", "2020-01"}
                              << true;
    QTest::newRow("plain start") << QStringList{"project"} << false;
    QTest::newRow("other option") << QStringList{"project", "--home", "/tmp"} << false;
    QTest::newRow("program name only") << QStringList{"--lunar"} << false;
}

void LunarCliTests::handles()
{
    QFETCH(QStringList, arguments);
    QTEST(LunarCli::handles(arguments), "handled");
}

void LunarCliTests::lunarLines()
{
    const CliRun run = runCli({QStringLiteral("--lunar"), QStringLiteral("2020-05-22"),
                               QStringLiteral("2020-05-23")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    // The fields, in order, are: date, lunar year, month, day, leap flag, solar term, sexagenary
    // year, month and day, zodiac animal and festival. 23 May reads 4, 1, 1, the first day of the
    // leap fourth month.
    QCOMPARE(run.out, QStringLiteral("2020-05-22\t2020\t4\t30\t0\t\t庚子\t辛巳\t乙丑\t鼠\t\n"
                                     "2020-05-23\t2020\t4\t1\t1\t\t庚子\t辛巳\t丙寅\t鼠\t国际牛奶日\n"));

    const CliRun single = runCli({QStringLiteral("--lunar"), QStringLiteral("2024-02-09")});
    QCOMPARE(single.status, 0);
    // The lunar date is still day 30 of 2023's twelfth month, yet the sexagenary year is already
    // 甲辰 and the animal 龙. The sexagenary year turns on 立春 (4 February), not on lunar new year.
    QCOMPARE(single.out, QStringLiteral("2024-02-09\t2023\t12\t30\t0\t\t甲辰\t丙寅\t癸卯\t龙\t除夕\n"));

    const CliRun term = runCli({QStringLiteral("--lunar"), QStringLiteral("2024-02-04")});
    // Field 5 is the solar-term column, which is empty on days without a term.
    QCOMPARE(term.out.section(QLatin1Char('\t'), 5, 5), QStringLiteral("立春"));
}

void LunarCliTests::outsideTheRange()
{
    // Before lunar new year 1900 the lunar date is unknown; the solar terms, the sexagenary
    // names and the festivals that need no lunar date are known.
    const CliRun run = runCli({QStringLiteral("--lunar"), QStringLiteral("1900-01-01"),
                               QStringLiteral("1900-01-31")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    // SkipEmptyParts drops the empty piece after the final newline, so each element is one day.
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 31);
    QCOMPARE(lines.at(0), QStringLiteral("1900-01-01\t\t\t\t\t\t己亥\t丙子\t甲戌\t猪\t新年元旦"));
    QCOMPARE(lines.at(5), QStringLiteral("1900-01-06\t\t\t\t\t小寒\t己亥\t丁丑\t己卯\t猪\t"));
    QCOMPARE(lines.at(19), QStringLiteral("1900-01-20\t\t\t\t\t大寒\t己亥\t丁丑\t癸巳\t猪\t"));
    // The eve of lunar new year 1900 is known from the day after it.
    QCOMPARE(lines.at(29), QStringLiteral("1900-01-30\t\t\t\t\t\t己亥\t丁丑\t癸卯\t猪\t除夕"));
    QVERIFY(lines.at(30).startsWith(QStringLiteral("1900-01-31\t1900\t1\t1\t0\t\t己亥\t丁丑\t甲辰\t猪\t")));
    // Counts the lines whose lunar-year field is filled; of the 31 days only 31 January, the first
    // lunar day, has one.
    const int withLunarYear = int(std::count_if(lines.cbegin(), lines.cend(), [](const QString &line) {
        return !line.section(QLatin1Char('\t'), 1, 1).isEmpty();
    }));
    QCOMPARE(withLunarYear, 1);

    // The month calendar of January 1900 shows the same.
    const CliRun month = runCli({QStringLiteral("--calendar"), QStringLiteral("1900-01")});
    QCOMPARE(month.status, 0);
    const QStringList rows = month.out.split(QLatin1Char('\n'));
    // 1 January 1900 was a Monday.
    QCOMPARE(rows.at(2).simplified(), QStringLiteral("1 2 3 4 5 6"));
    // Days outside the lunar range show no lunar day name, so only the festival on 1 January and
    // the term on 6 January appear.
    QCOMPARE(rows.at(3).simplified(), QStringLiteral("新年元旦 小寒"));
    QCOMPARE(rows.at(10).simplified(), QStringLiteral("28 29 30 31"));
    // 28 January is the last Sunday of January (世界麻风日), 29 January shows nothing, and 30 and 31
    // January are the eve and lunar new year.
    QCOMPARE(rows.at(11).simplified(), QStringLiteral("世界麻风日 除夕 春节"));
}

void LunarCliTests::refusesBadInput_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");
    // Each row pairs the options with the start of the expected error message.
    QTest::newRow("no date") << QStringList{"--lunar"} << "用法：project --lunar";
    QTest::newRow("30 February") << QStringList{"--lunar", "2023-02-30"} << "日期无效：2023-02-30";
    // Dates must be full yyyy-MM-dd with zero padding, so 2023-2-3 is refused as invalid.
    QTest::newRow("short form") << QStringList{"--lunar", "2023-2-3"} << "日期无效：2023-2-3";
    QTest::newRow("words") << QStringList{"--lunar", "2023-01-01", "tomorrow"}
                           << "日期无效：tomorrow";
    QTest::newRow("backwards") << QStringList{"--lunar", "2023-01-02", "2023-01-01"}
                               << "结束日期 2023-01-01 早于开始日期 2023-01-02";
    QTest::newRow("three dates") << QStringList{"--lunar", "2023-01-01", "2023-01-02", "2023-01-03"}
                                 << "用法：project --lunar";
    QTest::newRow("month 13") << QStringList{"--calendar", "2023-13"} << "月份无效：2023-13";
    // --calendar accepts yyyy-MM only, so a full date is refused as an invalid month.
    QTest::newRow("day given") << QStringList{"--calendar", "2023-01-01"} << "月份无效：2023-01-01";
    QTest::newRow("no month") << QStringList{"--calendar"} << "用法：project --calendar yyyy-MM";
    QTest::newRow("too late") << QStringList{"--calendar", "2101-01"} << "月份超出范围：2101-01";
    QTest::newRow("day after the range") << QStringList{"--lunar", "2101-01-01"}
                                         << "日期超出范围：2101-01-01（万年历只含 1900-01-01 至 2100-12-31）";
    QTest::newRow("day before the range") << QStringList{"--lunar", "1899-12-31"}
                                          << "日期超出范围：1899-12-31";
    QTest::newRow("range that runs past the end") << QStringList{"--lunar", "2100-12-31", "2101-01-01"}
                                                  << "日期超出范围：2101-01-01";
}

void LunarCliTests::refusesBadInput()
{
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    const CliRun run = runCli(options);
    // Status 2 marks refused input, and nothing may be printed to standard output.
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    // startsWith lets the message be followed by more text; on failure the whole error text is
    // printed.
    QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
}

void LunarCliTests::monthCalendar()
{
    const CliRun run = runCli({QStringLiteral("--calendar"), QStringLiteral("2020-05")});
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    QCOMPARE(lines.at(0).trimmed(), QStringLiteral("2020年5月"));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("日         一         二")));
    // May 2020 starts on a Friday: the first week holds 1 and 2 May.
    QCOMPARE(lines.at(2).simplified(), QStringLiteral("1 2"));
    // The first week's text row shows the 1 May festival, then 初十 for 2 May, which is a plain
    // lunar day name.
    QCOMPARE(lines.at(3).simplified(), QStringLiteral("国际劳动节 初十"));
    // 23 May opens the leap fourth month; 20 May is 小满 and 24 May a plain lunar day.
    const int week = lines.indexOf(QRegularExpression(QStringLiteral("^17 .*")));
    QVERIFY(week > 0);
    // In these rows a day shows its festival if it has one, otherwise its solar term (小满 on 20
    // May), otherwise its lunar day name. 23 May therefore shows its festival rather than the new
    // month.
    QCOMPARE(lines.at(week + 1).simplified(),
             QStringLiteral("世界电信日 国际博物馆 廿七 小满 廿九 三十 国际牛奶日"));
    // 2 + 2 × 6 + 1 = 15: the title, the header, a number row and a text row for each of six
    // weeks, and the empty piece that split leaves after the last newline.
    QCOMPARE(lines.size(), 2 + 2 * 6 + 1); // six weeks and the final newline
}

FINANCE_TEST_OBJECT(LunarCliTests)

#include "lunarclitests.moc"
