/*
 * Small text helpers: whitespace removal that can keep line breaks, a width count, and a fixed
 * date format.
 */
#include "data/textrules.h"

#include <QDate>

QString TextRules::withoutSpaces(const QString &text, LineBreaks lineBreaks)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const bool kept = lineBreaks == LineBreaks::Keep
                          && (c == QLatin1Char('\n') || c == QLatin1Char('\r'));
        if (kept || !c.isSpace())
            result.append(c);
    }
    return result;
}

int TextRules::gbkLength(const QString &text)
{
    int length = 0;
    for (const QChar c : text)
        length += c.unicode() < 0x80 ? 1 : 2;
    return length;
}

QString TextRules::shownDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}
