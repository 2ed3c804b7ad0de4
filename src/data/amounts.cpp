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

namespace {
// Adds one to a run of decimal digits, carrying to the left ("199" -> "200", "99" -> "100").
QString plusOne(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}
} // namespace

QString Amounts::money(double amount)
{
    if (!std::isfinite(amount))
        return QString();
    // Rounding the shortest decimal text rather than amount * 100 keeps what the user sees
    // as 1.005 from turning into 1.00 on its binary neighbour 1.00499999….
    const QString plain = QString::number(std::fabs(amount), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? plain : plain.left(point);
    QString fraction = point < 0 ? QString() : plain.mid(point + 1);
    QString cents = (fraction + QStringLiteral("00")).left(2);
    if (fraction.size() > 2 && fraction[2] >= QLatin1Char('5')) {
        const QString raised = plusOne(whole + cents);
        whole = raised.left(raised.size() - 2);
        cents = raised.right(2);
    }
    const bool nothing = whole.count(QLatin1Char('0')) == whole.size() && cents == QLatin1String("00");
    QString grouped;
    grouped.reserve(whole.size() + whole.size() / 3 + 4);
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += whole[i];
    }
    const QString sign = amount < 0 && !nothing ? QStringLiteral("-") : QString();
    return sign + grouped + QLatin1Char('.') + cents;
}

QString Amounts::yuan(double amount)
{
    const QString text = money(amount);
    return text.isEmpty() ? text : QStringLiteral("￥") + text;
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
