/*
 * Turns a stored value into the typed cell a spreadsheet export writes, falling back to the stored
 * text whenever the value does not read as its kind.
 */
#include "data/exportvalue.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

QVariant ExportValue::of(Kind kind, const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid())
        return QString();
    const QString text = stored.toString();
    if (text.trimmed().isEmpty())
        return QString();
    switch (kind) {
    case Kind::Text: return text;
    case Kind::Amount: {
        bool ok = false;
        const double amount = stored.toDouble(&ok);
        // A value that converts to a number that is infinite or not a number stays as its text.
        return ok && std::isfinite(amount) ? QVariant(amount) : QVariant(text);
    }
    case Kind::Date:
    case Kind::DateTime: {
        // Taking only the first ten characters lets a date-and-time text yield its day first; a
        // text whose start names no day is kept whole.
        const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
        if (!day.isValid())
            return text;
        // A DateTime value of exactly ten characters is a bare day and becomes a QDate; a longer
        // one goes on to the full parse.
        if (kind == Kind::Date || text.size() == 10)
            return day;
        const QDateTime moment =
            QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return moment.isValid() ? QVariant(moment) : QVariant(text);
    }
    }
    return text;
}
