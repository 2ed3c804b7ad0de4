/*
 * Runs the calendar's two command-line outputs. run takes whichever of --lunar and --calendar
 * comes first after the program name, passes the values that follow it to lunarLines or
 * monthCalendar, and returns their exit status. lunarLines checks the count, shape, order and
 * range of one or two days, then writes one dayLine per day. monthCalendar checks a single
 * yyyy-MM, then writes a centred title, a weekday header and two lines per week: day numbers, then
 * cellText. Padding is measured with TextRules::gbkLength so that Chinese text lines up in display
 * columns. One festival list, built on first use, serves every lookup.
 */
#include "calendar/lunarcli.h"

#include "calendar/calendartext.h"
#include "calendar/calendartr.h"
#include "calendar/festivallist.h"
#include "calendar/lunarmath.h"
#include "data/textrules.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextStream>

namespace LunarCli {
namespace {

const QString kLunarOption = QStringLiteral("--lunar");
const QString kCalendarOption = QStringLiteral("--calendar");
// Exit status for every malformed command line; success is 0.
constexpr int kUsageError = 2;
constexpr int kCellWidth = 11; // display columns; a Chinese character takes two
// Longest cell text in characters: five two-column characters take 10 of the 11 columns, leaving
// at least one space between cells.
constexpr int kCellChars = 5;

// The values after the option, up to the next option.
QStringList valuesAfter(const QStringList &arguments, const QString &option)
{
    QStringList values;
    // indexOf gives -1 when the option is absent, so the loop would then start at index 0; run
    // only calls this with an option it has found. Example: {"--lunar", "2024-01-01",
    // "2024-01-05", "--x"} gives the two dates.
    for (int i = arguments.indexOf(option) + 1; i < arguments.size(); ++i) {
        if (arguments.at(i).startsWith(QStringLiteral("--")))
            break;
        values << arguments.at(i);
    }
    return values;
}

// The solar terms and the sexagenary names are known from the first day of 1900, a month
// before the lunar calendar's first day.
QDate firstListedDay()
{
    return QDate(Lunar::FirstYear, 1, 1);
}

QDate parseDay(const QString &text)
{
    // Requires exactly four, two and two digits, so 2024-1-5 is refused even though it names a
    // real day. fromString then gives an invalid date for a well-shaped non-day such as
    // 2023-02-30.
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!shape.match(text).hasMatch())
        return {};
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

const TFestivalList &festivals()
{
    // Built on first use, then shared by cellText and dayLine.
    static const TFestivalList list;
    return list;
}

QString padded(const QString &text, int width)
{
    // Pads to display columns, not characters: a two-character Chinese text of gbk length 4 in an
    // 11-column cell gets 7 spaces, and text already wider gets none.
    return text + QString(std::max(0, width - TextRules::gbkLength(text)), QLatin1Char(' '));
}

// Term, else the first festival, else the lunar day (or month) name.
QString cellText(const QDate &date)
{
    bool isTerm = false;
    // Asks for the lunar text and whether the day is a solar term; a term wins over any festival.
    const QString lunar = CalendarText::lunarCellText(date, false, &isTerm);
    if (isTerm)
        return lunar;
    // The first festival's short name: 灶君(祭灶)节 shows as 灶君.
    const QString festival = festivals()
                                 .FestivalText(date)
                                 .section(QLatin1Char(' '), 0, 0)
                                 .section(QLatin1Char('('), 0, 0);
    // Both the festival name and the lunar text are cut to kCellChars characters so the cell keeps
    // its width.
    return (festival.isEmpty() ? lunar : festival).left(kCellChars);
}

int lunarLines(const QStringList &values, QTextStream &out, QTextStream &err)
{
    // Only one or two values are accepted; none, or three or more, print the usage message.
    if (values.isEmpty() || values.size() > 2) {
        err << CalendarTr::tr("用法：project --lunar 开始日期 [结束日期]（日期格式 yyyy-MM-dd）") << '\n';
        return kUsageError;
    }
    const QDate from = parseDay(values.at(0));
    // A single day is handled as a range from that day to itself.
    const QDate to = values.size() == 2 ? parseDay(values.at(1)) : from;
    // Every value must be a real day before the order is compared, so from and to are both valid
    // below.
    for (const QString &value : values) {
        if (!parseDay(value).isValid()) {
            err << CalendarTr::tr("日期无效：%1（应为 yyyy-MM-dd 格式的真实日期）").arg(value) << '\n';
            return kUsageError;
        }
    }
    // With one value to equals from, so this branch only runs with two values and values.at(1)
    // exists.
    if (to < from) {
        err << CalendarTr::tr("结束日期 %1 早于开始日期 %2").arg(values.at(1), values.at(0)) << '\n';
        return kUsageError;
    }
    for (const QString &value : values) {
        const QDate day = parseDay(value);
        // The lower bound is firstListedDay, not Lunar::firstDay, so January 1900 is printed with
        // empty lunar fields.
        if (day < firstListedDay() || day > Lunar::lastDay()) {
            err << CalendarTr::tr("日期超出范围：%1（万年历只含 1900-01-01 至 2100-12-31）").arg(value) << '\n';
            return kUsageError;
        }
    }
    // The range includes to; each line comes from dayLine.
    for (QDate day = from; day <= to; day = day.addDays(1))
        out << dayLine(day) << '\n';
    return 0;
}

int monthCalendar(const QStringList &values, QTextStream &out, QTextStream &err)
{
    // Captures the year and month. The match is only tried with exactly one value, and QDate is
    // invalid for month 00 or 13, so both cases reach the invalid-month message.
    static const QRegularExpression shape(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const QRegularExpressionMatch match =
        values.size() == 1 ? shape.match(values.at(0)) : QRegularExpressionMatch();
    const QDate first = match.hasMatch()
                            ? QDate(match.captured(1).toInt(), match.captured(2).toInt(), 1)
                            : QDate();
    // The count is checked before the shape, so two values print the usage message rather than an
    // invalid-month message.
    if (values.size() != 1) {
        err << CalendarTr::tr("用法：project --calendar yyyy-MM") << '\n';
        return kUsageError;
    }
    if (!first.isValid()) {
        err << CalendarTr::tr("月份无效：%1（应为 yyyy-MM 格式，如 2026-06）").arg(values.at(0)) << '\n';
        return kUsageError;
    }
    // Only the year is checked, so every month of 1900 is accepted, including the days before
    // lunar new year.
    if (first.year() < Lunar::FirstYear || first.year() > Lunar::LastYear) {
        err << CalendarTr::tr("月份超出范围：%1（万年历只含 1900 至 2100 年）").arg(values.at(0)) << '\n';
        return kUsageError;
    }

    const QString title = CalendarText::titleText(first, false, false);
    // Seven cells of 11 columns make 77 columns; the title is indented by half of the columns its
    // gbk length leaves over.
    const int width = 7 * kCellWidth;
    out << QString((width - TextRules::gbkLength(title)) / 2, QLatin1Char(' ')) << title << '\n';
    QString header;
    for (int weekday = 0; weekday < 7; ++weekday)
        header += padded(Lunar::WeekDayName(weekday).right(1), kCellWidth);
    // Trailing padding is stripped from every printed line.
    static const QRegularExpression trailing(QStringLiteral("\\s+$"));
    out << header.remove(trailing) << '\n';

    const QDate last = first.addDays(first.daysInMonth() - 1);
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so % 7 turns Sunday into 0. A month that
    // starts on Wednesday (3) begins the grid three days earlier, on Sunday; one that starts on
    // Sunday begins on the first. Whole weeks are printed until the week holding the last day is
    // done.
    for (QDate day = first.addDays(-(first.dayOfWeek() % 7)); day <= last;) {
        QString numbers;
        QString texts;
        for (int weekday = 0; weekday < 7; ++weekday, day = day.addDays(1)) {
            // Days of the neighbouring months keep their cell, but both of their lines stay blank.
            const bool inMonth = day.month() == first.month();
            numbers += padded(inMonth ? QString::number(day.day()) : QString(), kCellWidth);
            texts += padded(inMonth ? cellText(day) : QString(), kCellWidth);
        }
        out << numbers.remove(trailing) << '\n' << texts.remove(trailing) << '\n';
    }
    return 0;
}

} // namespace

bool handles(const QStringList &arguments)
{
    // Index 0, the program name, is skipped; either option anywhere after it is enough.
    return arguments.mid(1).contains(kLunarOption) || arguments.mid(1).contains(kCalendarOption);
}

int run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QStringList options = arguments.mid(1);
    const int lunar = options.indexOf(kLunarOption);
    const int calendar = options.indexOf(kCalendarOption);
    int status = kUsageError;
    // When both options are present, the earlier one wins; with neither, the usage message is
    // printed and the status stays 2.
    if (lunar >= 0 && (calendar < 0 || lunar < calendar))
        status = lunarLines(valuesAfter(options, kLunarOption), out, err);
    else if (calendar >= 0)
        status = monthCalendar(valuesAfter(options, kCalendarOption), out, err);
    else
        err << CalendarTr::tr("用法：project --lunar 开始日期 [结束日期] | --calendar yyyy-MM") << '\n';
    // Both streams are flushed so that everything written reaches its device before the status is
    // returned.
    out.flush();
    err.flush();
    return status;
}

QString dayLine(const QDate &date)
{
    const TLunarDate lunar = Lunar::SolarToLunar(date);
    const TGanZhiIndex gz = Lunar::GanZhiIndexes(date);
    // Lunar and sexagenary fields are blanked separately: before 1900-01-31 the lunar date is
    // invalid while the sexagenary indexes can still be valid. The solar term name is never
    // blanked.
    const auto lunarField = [&lunar](const QString &text) { return lunar.isValid() ? text : QString(); };
    const auto sexagenary = [&gz](const QString &text) { return gz.valid ? text : QString(); };
    const QStringList fields = {
        date.toString(QStringLiteral("yyyy-MM-dd")),
        lunarField(QString::number(lunar.Year)),
        lunarField(QString::number(lunar.Month)),
        lunarField(QString::number(lunar.Day)),
        lunarField(lunar.IsLeap ? QStringLiteral("1") : QStringLiteral("0")),
        Lunar::SolarTermName(date),
        sexagenary(Lunar::GanZhiText(gz.YearIndex)),
        sexagenary(Lunar::GanZhiText(gz.MonthIndex)),
        sexagenary(Lunar::GanZhiText(gz.DayIndex)),
        sexagenary(Lunar::ZodiacName(gz.YearIndex)),
        festivals().FestivalText(date),
    };
    // Eleven tab-separated fields; an empty field still keeps its tabs, so the columns stay in
    // place.
    return fields.join(QLatin1Char('\t'));
}

} // namespace LunarCli
