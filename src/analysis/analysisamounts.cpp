/*
 * Formats the sums the analysis shows. Totals and averages go through Amounts::money, while a
 * share becomes a percentage with one decimal, with any leading minus taken off a value that
 * rounds to zero.
 */
#include "analysis/analysisamounts.h"

#include "data/amounts.h"

#include <QRegularExpression>

namespace {
// -0.0% is no share anyone reads.
QString withoutNegativeZero(QString text)
{
    static const QRegularExpression zero(QStringLiteral("^-0(\\.0*)?%?$"));
    if (zero.match(text).hasMatch())
        text.remove(0, 1);
    return text;
}
} // namespace

QString AnalysisAmounts::totalText(double total)
{
    return Amounts::money(total);
}

QString AnalysisAmounts::averageText(double average)
{
    return Amounts::money(average);
}

QString AnalysisAmounts::shareText(double share)
{
    // A share of -0.0004 prints as "-0.0", loses its minus sign and reads "0.0%".
    return withoutNegativeZero(QString::number(share * 100, 'f', 1)) + QLatin1Char('%');
}
