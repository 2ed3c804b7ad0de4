#include "analysis/monthmarks.h"

namespace {

int monthOf(const QString &month)
{
    bool ok = false;
    const int number = month.mid(5, 2).toInt(&ok);
    return ok ? number : 0;
}

int yearOf(const QString &month)
{
    bool ok = false;
    const int number = month.left(4).toInt(&ok);
    return ok ? number : 0;
}

} // namespace

QList<MonthMarks::Mark> MonthMarks::of(const QStringList &months, double room, double monthWidth,
                                       double yearWidth)
{
    QList<Mark> marks;
    const int count = int(months.size());
    if (count == 0)
        return marks;
    // The distance between two neighbouring months on the axis.
    const double spacing = count > 1 ? room / (count - 1) : room;

    // Steps that divide a year put the labels on the same months each year (1, 4, 7, 10 …).
    for (const int step : {1, 2, 3, 4, 6}) {
        if (step * spacing < monthWidth)
            continue;
        for (int i = 0; i < count; ++i) {
            if ((monthOf(months[i]) - 1) % step == 0)
                marks << Mark{i, months[i]};
        }
        return marks;
    }
    // Over years: the Januaries of every year, or of every 2nd, 5th, 10th … year.
    int yearStep = 1;
    for (const int step : {1, 2, 5, 10, 20, 50, 100, 200, 500}) {
        yearStep = step;
        if (12 * step * spacing >= yearWidth)
            break;
    }
    for (int i = 0; i < count; ++i) {
        if (monthOf(months[i]) == 1 && yearOf(months[i]) % yearStep == 0)
            marks << Mark{i, months[i].left(4)};
    }
    return marks;
}
