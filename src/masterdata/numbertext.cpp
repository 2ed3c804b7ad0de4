/*
 * Reads typed numbers in the C locale, turns non-finite results into 0 with ok false, and writes
 * doubles as the shortest fixed-point text.
 */
#include "masterdata/numbertext.h"

#include <QLocale>

#include <cmath>

double NumberText::read(const QString &text, bool *ok)
{
    bool parsed = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &parsed);
    const bool valid = parsed && std::isfinite(value);
    if (ok)
        *ok = valid;
    return valid ? value : 0.0;
}

QString NumberText::shortest(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}
