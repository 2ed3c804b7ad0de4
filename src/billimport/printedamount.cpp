#include "billimport/printedamount.h"

#include "billimport/billparser.h"

#include <QRegularExpression>

namespace {

bool isYuan(const QString &currency)
{
    static const QStringList yuan{QStringLiteral("CNY"), QStringLiteral("RMB"),
                                  QStringLiteral("人民币"), QStringLiteral("元")};
    return currency.isEmpty() || yuan.contains(currency.toUpper());
}

} // namespace

PrintedAmount PrintedAmount::read(const QString &text)
{
    // A sign may stand before the currency ("-CNY 12.00"); the number may carry its own sign
    // and yen mark, which the bills' own reading takes. A card issuer adds the region of the
    // purchase in brackets: "8,000.00(CN)".
    static const QRegularExpression form(QStringLiteral(
        "^([+-]?)\\s*([A-Za-z]{3}|人民币|[A-Z]{0,2}\\$)?\\s*([^A-Za-z$]*?)\\s*([A-Za-z]{3}|人民币|元)?"
        "\\s*(?:[(\\x{FF08}][A-Za-z]{2,3}[)\\x{FF09}])?$"));
    static const QRegularExpression dashes(QStringLiteral("^[-\\x{2014}\\x{2013}\\x{2212}]*$"));
    const QString trimmed = text.trimmed();
    if (dashes.match(trimmed).hasMatch())
        return {Kind::Blank, 0};
    const QRegularExpressionMatch match = form.match(trimmed);
    if (!match.hasMatch())
        return {};
    const QString before = match.captured(2);
    const QString after = match.captured(4);
    if (!before.isEmpty() && !after.isEmpty())
        return {};
    double value = 0;
    if (!BillParser::parseAmount(match.captured(1) + match.captured(3), &value))
        return {};
    const QString currency = before.isEmpty() ? after : before;
    return {isYuan(currency) ? Kind::Amount : Kind::OtherCurrency, value};
}
