/*
 * Escapes each backslash, % and _ with a backslash, then wraps the text in %.
 */
#include "data/likepattern.h"

QString LikePattern::containing(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    // For "5%" the result is "%5\%%".
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}
