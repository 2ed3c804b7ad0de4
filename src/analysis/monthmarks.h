#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Which months of a chart's month axis get a label, so that no two labels touch.
namespace MonthMarks {

struct Mark
{
    int index;    // position of the month in the list
    QString text; // "yyyy-MM", or "yyyy" on a long span
};

// months are "yyyy-MM" texts in order; room is the axis length, monthWidth and yearWidth
// what a label "yyyy-MM" and "yyyy" needs with the gap beside it, in the same units. Every
// month is labelled when they all fit; otherwise every 2nd, 3rd, 4th or 6th month, or, over
// years, only Januaries of every year or every few years, labelled with the year.
QList<Mark> of(const QStringList &months, double room, double monthWidth, double yearWidth);

} // namespace MonthMarks
