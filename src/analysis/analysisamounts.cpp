#include "analysis/analysisamounts.h"

#include "data/amounts.h"

QString AnalysisAmounts::totalText(double total)
{
    return Amounts::text(QString::number(total, 'f', 6).toDouble());
}

QString AnalysisAmounts::averageText(double average)
{
    const QString text = QString::number(average, 'f', 2);
    // -0.00 is no amount anyone books.
    return text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text;
}
