#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class TFestivalList;

// The texts the calendar shows for a day or a month, built without widgets so that the
// control, its hint and the terminal calendar say the same thing.
namespace CalendarText {

// What a day cell shows beside the day number: the solar term, else (with sexagenary names)
// the day's sexagenary text, else the lunar day or, on the first of a lunar month, the
// month's name; only the term or the sexagenary day before the lunar range, nothing after the
// years the terms are known for. isTerm tells the caller to use the term colour.
QString lunarCellText(const QDate &date, bool sexagenary, bool *isTerm = nullptr);

// The month title: "yyyy年m月"; with sexagenary names the year (with its animal) and the month
// of the selected day; in English the full month name and the year.
QString titleText(const QDate &date, bool sexagenary, bool english);

// The hint of a day: "公元= …", "农历= …", "干支= …" and, when there are festivals,
// "节日= …". Lines whose day lies outside the lunar range are left out.
QStringList describeDay(const QDate &date, bool iso8601, const TFestivalList &festivals);

// Cuts a text longer than maxBytes (a non-ASCII character counting two) to maxBytes - 2
// without splitting a character, and ends it with "…".
QString elideToBytes(const QString &text, int maxBytes);

} // namespace CalendarText
