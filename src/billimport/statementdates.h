#pragma once

#include "billimport/billparser.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The dates of a bank statement as printed: "2023-05-02", "2023/5/2", "20231229",
// "2023年5月2日", and "12/29" without a year. A date without a year is the last one on or
// before the statement's end, which its title or period line tells ("2024年01月" → 12/29 is
// 2023-12-29); a statement that says nothing of its period ends today.
class StatementDates
{
public:
    explicit StatementDates(const QDate &end) : m_end(end) {}
    // The end told by the lines above the header: the latest full date they name, else the
    // last day of the latest month they name, else today.
    static StatementDates of(const BillTable &rows, int headerRow);

    QDate end() const { return m_end; }
    // The date, with its time when the cell has one; invalid when the cell is no date.
    QDateTime read(const QString &text) const;
    // A time of day kept in a column of its own: "10:11:12", "9:05"; invalid when none.
    static QTime timeOfDay(const QString &text);

private:
    QDate m_end;
};
