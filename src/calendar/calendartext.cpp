/*
 * Builds the calendar's texts from the lunar, solar-term and sexagenary calculations and from the
 * festival list. Each function returns plain strings and leaves out whatever those calculations
 * report as invalid for the date.
 */
#include "calendar/calendartext.h"

#include "calendar/festivallist.h"
#include "calendar/lunarmath.h"
#include "data/textrules.h"

#include <QLocale>

namespace CalendarText {

QString lunarCellText(const QDate &date, bool sexagenary, bool *isTerm)
{
    // Reset first, so every return except the term one leaves it false.
    if (isTerm)
        *isTerm = false;
    // The terms and the sexagenary days are known in January 1900 too, before the first
    // lunar day of the table.
    const QString term = Lunar::SolarTermName(date);
    if (!term.isEmpty()) {
        if (isTerm)
            *isTerm = true;
        return term;
    }
    // With sexagenary names chosen, the lunar day is never shown, even when the sexagenary indexes
    // are invalid and the cell stays empty.
    if (sexagenary) {
        const TGanZhiIndex gz = Lunar::GanZhiIndexes(date);
        return gz.valid ? Lunar::GanZhiText(gz.DayIndex) : QString();
    }
    const TLunarDate lunar = Lunar::SolarToLunar(date);
    if (!lunar.isValid())
        return {};
    // The first day of a lunar month shows the month's name, leap months told apart, in place of
    // the day's name.
    if (lunar.Day == 1)
        return Lunar::LunarMonthName(lunar.Month, lunar.IsLeap);
    return Lunar::LunarDayName(lunar.Day);
}

QString titleText(const QDate &date, bool sexagenary, bool english)
{
    if (english)
        return QLocale(QLocale::English).monthName(date.month()) + QLatin1Char(' ')
               + QString::number(date.year());
    // Falls back to the numeric "yyyy年m月" title when the sexagenary indexes are invalid.
    if (sexagenary) {
        const TGanZhiIndex gz = Lunar::GanZhiIndexes(date);
        if (gz.valid)
            return Lunar::GanZhiText(gz.YearIndex) + QLatin1Char('(')
                   + Lunar::ZodiacName(gz.YearIndex) + QStringLiteral(")年")
                   + Lunar::GanZhiText(gz.MonthIndex) + QStringLiteral("月");
    }
    return QStringLiteral("%1年%2月").arg(date.year()).arg(date.month());
}

QStringList describeDay(const QDate &date, bool iso8601, const TFestivalList &festivals)
{
    QStringList lines;
    // dayOfWeek() runs from 1 (Monday) to 7 (Sunday), and % 7 turns Sunday into 0 for the weekday
    // names; iso8601 is passed on to choose the week-numbering rule.
    lines << QStringLiteral("公元= %1年%2月%3日 %4  第%5周")
                 .arg(date.year())
                 .arg(date.month())
                 .arg(date.day())
                 .arg(Lunar::WeekDayName(date.dayOfWeek() % 7))
                 .arg(Lunar::WeekOfYear(date, iso8601));
    const TLunarDate lunar = Lunar::SolarToLunar(date);
    if (lunar.isValid())
        lines << QStringLiteral("农历= ") + Lunar::ChineseYearText(lunar.Year)
                     + Lunar::LunarMonthName(lunar.Month, lunar.IsLeap)
                     + Lunar::LunarDayName(lunar.Day);
    const TGanZhiIndex gz = Lunar::GanZhiIndexes(date);
    if (gz.valid)
        lines << QStringLiteral("干支= ") + Lunar::GanZhiText(gz.YearIndex) + QLatin1Char('(')
                     + Lunar::ZodiacName(gz.YearIndex) + QStringLiteral(")年")
                     + Lunar::GanZhiText(gz.MonthIndex) + QStringLiteral("月")
                     + Lunar::GanZhiText(gz.DayIndex) + QStringLiteral("日");
    const QString festival = festivals.FestivalText(date);
    if (!festival.isEmpty())
        lines << QStringLiteral("节日= ") + festival;
    return lines;
}

QString elideToBytes(const QString &text, int maxBytes)
{
    if (TextRules::gbkLength(text) <= maxBytes)
        return text;
    // Two bytes are held back for the ellipsis, which counts as one non-ASCII character. With
    // maxBytes 6, a text "ab中文字" over the limit keeps 4 bytes: a, b and 中 reach 4, and 文 would
    // make 6, so the result is "ab中…".
    const int keep = maxBytes - 2;
    QString kept;
    int bytes = 0;
    for (const QChar c : text) {
        // Each UTF-16 unit below 0x80 counts as one byte and every other unit counts as two.
        const int size = c.unicode() < 0x80 ? 1 : 2;
        if (bytes + size > keep)
            break;
        kept += c;
        bytes += size;
    }
    return kept + QStringLiteral("…");
}

} // namespace CalendarText
