/*
 * Turns the filter's year and month numbers into "yyyy-MM" texts, and those through MonthDay into
 * the first and the last date of the span. Two filters are equal only when all seven fields match.
 */
#include "analysis/analysisfilter.h"

#include "analysis/monthday.h"

QString AnalysisFilter::beginMonthText() const
{
    return MonthDay::monthText(beginYear, beginMonth);
}

QString AnalysisFilter::endMonthText() const
{
    return MonthDay::monthText(endYear, endMonth);
}

QDate AnalysisFilter::firstDay() const
{
    return MonthDay::getMonthDay(MonthDay::firstDay, beginMonthText());
}

QDate AnalysisFilter::lastDay() const
{
    return MonthDay::getMonthDay(MonthDay::lastDay, endMonthText());
}

bool AnalysisFilter::operator==(const AnalysisFilter &other) const
{
    // Two filters that differ only in the member name are unequal.
    return beginYear == other.beginYear && beginMonth == other.beginMonth
           && endYear == other.endYear && endMonth == other.endMonth
           && bigName == other.bigName && smallName == other.smallName
           && memberName == other.memberName;
}
