#include "data/amounts.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

QString Amounts::text(double amount)
{
    if (amount == 0)
        return QStringLiteral("0"); // also for -0
    return QString::number(amount, 'f', QLocale::FloatingPointShortest);
}

bool Amounts::parse(const QString &text, double *amount)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const qlonglong whole = trimmed.toLongLong(&ok);
    double value = ok ? double(whole) : 0;
    if (!ok) {
        // The C locale's rules: "." as the decimal point, no group separators ("12,5" is no
        // amount rather than 125). "inf" and "nan" read as numbers there, but are no amounts.
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        value = c.toDouble(trimmed, &ok);
        ok = ok && std::isfinite(value);
    }
    if (ok && amount)
        *amount = value;
    return ok;
}

double Amounts::toFen(double amount)
{
    return std::round(amount * 100) / 100;
}

bool Amounts::isEntryAmount(double amount)
{
    return std::isfinite(amount) && toFen(amount) > 0 && amount <= maxEntryAmount;
}

QString Amounts::entryAmountProblem(double amount)
{
    if (isEntryAmount(amount))
        return QString();
    if (std::isfinite(amount) && amount > maxEntryAmount)
        return QCoreApplication::translate("Amounts", "金额不能大于%1，请输入一个正确的值")
            .arg(QStringLiteral("9,999,999,999.99"));
    return QCoreApplication::translate("Amounts", "金额必须大于0，请输入一个正确的值");
}
