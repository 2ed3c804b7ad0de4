/*
 * Works out a bank statement's end date from the lines above its header, then reads date cells
 * against that end. of() scans only the rows before headerRow: the latest full or compact date
 * wins; without one, the last day of the latest "yyyy年m月" named; without either, today. read()
 * takes a cell with a year, and an optional time, at face value. It resolves a bare month/day to
 * the latest such day on or before m_end, through lastBefore(). timeOfDay() stands alone and
 * parses a separate time column.
 */
#include "billimport/statementdates.h"

#include "data/appclock.h"

#include <QRegularExpression>

namespace {

// The latest of a month and day on or before end; 2/29 looks back to a leap year.
QDate lastBefore(int month, int day, const QDate &end)
{
    // Eight years back always covers a leap year for 2/29. With end 2023-06-01, 2023 and 2021 give
    // invalid dates, 2022-02-29 is invalid too, and 2020-02-29 is returned. With end 2024-01-31,
    // 12/29 skips 2024-12-29 as after the end and gives 2023-12-29.
    for (int year = end.year(); year > end.year() - 8; --year) {
        const QDate date(year, month, day);
        if (date.isValid() && date <= end)
            return date;
    }
    // A day no year can hold, such as 13/40, leaves an invalid date, which read() rejects.
    return {};
}

QDate dateOf(const QRegularExpressionMatch &match)
{
    // Out-of-range parts, as in 2023-13-40, give an invalid QDate, which the caller skips.
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
}

} // namespace

StatementDates StatementDates::of(const BillTable &rows, int headerRow)
{
    static const QRegularExpression fullDate(QStringLiteral(
        "(?<!\\d)(\\d{4})[-/.\\x{5E74}](\\d{1,2})[-/.\\x{6708}](\\d{1,2})(?!\\d)"));
    // Only a run of exactly eight digits beginning with 20 counts, so longer digit runs such as
    // order numbers are not read as dates.
    static const QRegularExpression compactDate(QStringLiteral("(?<!\\d)(20\\d\\d)(\\d\\d)(\\d\\d)(?!\\d)"));
    static const QRegularExpression month(QStringLiteral("(?<!\\d)(\\d{4})\\x{5E74}(\\d{1,2})\\x{6708}(?!\\d)"));
    QDate latestDate;
    QDate latestMonthEnd;
    for (int i = 0; i < headerRow && i < rows.size(); ++i) {
        const QString line = rows[i].join(QLatin1Char(' '));
        for (const QRegularExpression *form : {&fullDate, &compactDate}) {
            for (auto it = form->globalMatch(line); it.hasNext();) {
                const QDate date = dateOf(it.next());
                // Every line is searched and the single latest date kept, not the first found.
                if (date.isValid() && (!latestDate.isValid() || date > latestDate))
                    latestDate = date;
            }
        }
        for (auto it = month.globalMatch(line); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QDate first(match.captured(1).toInt(), match.captured(2).toInt(), 1);
            if (first.isValid()) {
                // "2024年01月" gives 2024-01-01, then one month on and a day back: 2024-01-31. Text
                // like "2024年01月02日" is no month here, since a digit follows 月.
                const QDate monthEnd = first.addMonths(1).addDays(-1);
                if (!latestMonthEnd.isValid() || monthEnd > latestMonthEnd)
                    latestMonthEnd = monthEnd;
            }
        }
    }
    if (latestDate.isValid())
        return StatementDates(latestDate);
    return StatementDates(latestMonthEnd.isValid() ? latestMonthEnd : AppClock::today());
}

QDateTime StatementDates::read(const QString &text) const
{
    // Read by hand rather than by trying one date format after another: a statement of tens
    // of thousands of rows is read in a moment.
    static const QRegularExpression withYear(QStringLiteral(
        "^(\\d{4})(?:[-/.\\x{5E74}](\\d{1,2})[-/.\\x{6708}](\\d{1,2})\\x{65E5}?|(\\d{2})(\\d{2}))"
        "(?:[ T]+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression withoutYear(QStringLiteral("^(\\d{1,2})[/-](\\d{1,2})$"));
    const QString trimmed = text.trimmed();
    QDate date;
    QTime time(0, 0);
    if (const QRegularExpressionMatch match = withYear.match(trimmed); match.hasMatch()) {
        // "20231229" fills groups 4 and 5 instead of 2 and 3. Absent seconds read as 0 through
        // toInt() of an empty view.
        const bool compact = match.capturedLength(2) == 0;
        date = QDate(match.capturedView(1).toInt(), match.capturedView(compact ? 4 : 2).toInt(),
                     match.capturedView(compact ? 5 : 3).toInt());
        if (match.capturedLength(6) > 0)
            time = QTime(match.capturedView(6).toInt(), match.capturedView(7).toInt(),
                         match.capturedView(8).toInt());
    } else if (const QRegularExpressionMatch match = withoutYear.match(trimmed); match.hasMatch()) {
        date = lastBefore(match.capturedView(1).toInt(), match.capturedView(2).toInt(), m_end);
    }
    // Also catches impossible values such as 2023-02-30 or 25:00, and cells matching neither form.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

QTime StatementDates::timeOfDay(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Formats are tried in order and the first valid one wins; "091500" is read only by the last.
    for (const char *format : {"H:mm:ss", "H:mm", "HHmmss"}) {
        const QTime time = QTime::fromString(trimmed, QString::fromLatin1(format));
        if (time.isValid())
            return time;
    }
    return {};
}
