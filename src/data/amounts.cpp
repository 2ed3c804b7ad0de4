#include "data/amounts.h"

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
