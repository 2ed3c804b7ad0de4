#include "analysis/analysisamounts.h"

#include "data/amounts.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
// -0.00 is no amount anyone books.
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
    return Amounts::text(QString::number(total, 'f', 6).toDouble());
}

QString AnalysisAmounts::averageText(double average)
{
    return withoutNegativeZero(QString::number(average, 'f', 2));
}

QString AnalysisAmounts::moneyText(double amount)
{
    QLocale grouped = QLocale::c();
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    return withoutNegativeZero(grouped.toString(amount, 'f', 2));
}

QString AnalysisAmounts::shareText(double share)
{
    return withoutNegativeZero(QString::number(share * 100, 'f', 1)) + QLatin1Char('%');
}
