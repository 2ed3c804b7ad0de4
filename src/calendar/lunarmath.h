#pragma once

#include "calendar/lunardate.h"

#include <QDate>
#include <QString>

// The Chinese lunisolar calendar from 1900-01-31 (lunar new year 1900) to 2100-12-31, in
// China Standard Time: month lengths and leap months from a table of one word per lunar
// year, solar terms from a table of their days, and the texts the calendar shows.
namespace Lunar {

constexpr int FirstYear = 1900;
constexpr int LastYear = 2100;
QDate firstDay(); // 1900-01-31
QDate lastDay();  // 2100-12-31
bool inRange(const QDate &date);

int LunarYearDays(int year);
int LeapMonth(int year);     // the month the leap month follows, 0 when none
int LeapMonthDays(int year); // 0, 29 or 30
int LunarMonthDays(int year, int month);

TLunarDate SolarToLunar(const QDate &date);
// The Gregorian day of a lunar date; 0001-01-01 when the lunar date does not exist or its
// year is not strictly between 1900 and 2100.
QDate LunarToSolar(const TLunarDate &lunar);
QDate invalidSolar();

// The day on which solar term n (0 小寒 … 23 冬至) of Gregorian year Y falls in China
// Standard Time; a null date outside 1900 to 2100 or 0 to 23.
QDate SolarTermDate(int year, int n);
// The number of the solar term that falls on the day, or -1.
int SolarTermIndex(const QDate &date);
QString SolarTermName(const QDate &date);
QString SolarTermText(int n);

TGanZhiIndex GanZhiIndexes(const QDate &date);
QString GanZhiText(int index);
QString ZodiacName(int index);
QString LunarDayName(int day);
QString LunarMonthName(int month, bool leap);
QString ChineseYearText(int year);
QString WeekDayName(int dayOfWeek); // 0 Sunday … 6 Saturday
// Week number counted from Sunday, or ISO 8601 weeks with iso8601.
int WeekOfYear(const QDate &date, bool iso8601);

} // namespace Lunar
