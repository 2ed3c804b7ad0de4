#pragma once

#include <QDate>
#include <QString>

// The filter bar of an analysis window: a span of whole months and the category and member
// names as the pickers show them ("全部" for no condition).
struct AnalysisFilter
{
    int beginYear = 0;
    int beginMonth = 0;
    int endYear = 0;
    int endMonth = 0;
    QString bigName;
    QString smallName;
    QString memberName;

    // "yyyy-MM" of the first and the last month.
    QString beginMonthText() const;
    QString endMonthText() const;
    // The first day of the first month and the last day of the last one. A first month after
    // the last one gives a first day after the last day: a span without days.
    QDate firstDay() const;
    QDate lastDay() const;

    bool operator==(const AnalysisFilter &other) const;
};
