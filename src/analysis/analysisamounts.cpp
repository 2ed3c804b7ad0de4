#include "analysis/analysisamounts.h"

#include "data/amounts.h"

QString AnalysisAmounts::totalText(double total)
{
    return Amounts::money(total);
}

QString AnalysisAmounts::averageText(double average)
{
    return Amounts::money(average);
}
