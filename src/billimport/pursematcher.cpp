#include "billimport/pursematcher.h"

#include <QRegularExpression>

namespace {

// The bank named in the text, "招商银行" of "招商银行信用卡(1234)"; empty when none is.
QString bankName(const QString &text)
{
    static const QRegularExpression bank(QStringLiteral("([\\x{4E00}-\\x{9FFF}]{2,6}?银行)"));
    const QRegularExpressionMatch match = bank.match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

// A name holds the bank when it says it whole or by its short form ("招商" of 招商银行,
// the way people name their cards: "招商储蓄卡").
bool namesBank(const QString &name, const QString &bank)
{
    if (bank.isEmpty())
        return false;
    // "中国工商银行" is called 工商银行 as often; 中国银行 stays itself.
    if (bank.startsWith(QStringLiteral("中国")) && bank.size() > 4)
        return namesBank(name, bank.mid(2));
    QString shortForm = bank;
    shortForm.chop(2);
    return name.contains(bank) || (shortForm.size() >= 2 && name.contains(shortForm));
}

struct KindWords
{
    PurseKind kind;
    QStringList words;
};

// In the order they are tried: "零钱通" is WeChat's before "余额" could be Alipay's, a
// credit card is one before its bank's name makes it a debit card.
const QList<KindWords> &kindWords()
{
    static const QList<KindWords> table{
        {PurseKind::WeChat, {QStringLiteral("零钱"), QStringLiteral("微信")}},
        {PurseKind::CreditCard, {QStringLiteral("花呗"), QStringLiteral("信用卡"), QStringLiteral("白条")}},
        {PurseKind::Alipay, {QStringLiteral("余额宝"), QStringLiteral("余额"), QStringLiteral("支付宝")}},
        {PurseKind::DebitCard, {QStringLiteral("储蓄卡"), QStringLiteral("借记卡"), QStringLiteral("银行")}},
        {PurseKind::Cash, {QStringLiteral("现金")}},
    };
    return table;
}

} // namespace

PurseMatcher::PurseMatcher(QList<Purse> purses) : m_purses(std::move(purses)) {}

std::optional<QString> PurseMatcher::byTail(const QString &text, std::optional<PurseKind> kind) const
{
    // Bills print a card as its last four digits in brackets; a bare run of digits ending the
    // text is read the same way.
    static const QRegularExpression tail(QStringLiteral("[(（]\\s*(\\d{3,6})\\s*[)）]|(\\d{4})\\s*$"));
    const QRegularExpressionMatch match = tail.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString digits = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
    QList<const Purse *> found;
    for (const Purse &purse : m_purses) {
        if (kind && purse.kind != *kind)
            continue;
        if (!purse.cardTail.isEmpty() && (purse.cardTail.endsWith(digits) || digits.endsWith(purse.cardTail)))
            found << &purse;
    }
    if (found.isEmpty())
        return std::nullopt;
    if (found.size() == 1)
        return found.first()->code;
    // Two cards ending alike: the bank's name decides, else neither is sure.
    const QString bank = bankName(text);
    QString named;
    for (const Purse *purse : found) {
        if (namesBank(purse->name, bank)) {
            if (!named.isEmpty())
                return QString();
            named = purse->code;
        }
    }
    return named;
}

QString PurseMatcher::byKind(PurseKind kind, const QString &text) const
{
    const QString bank = bankName(text);
    QString first;
    for (const Purse &purse : m_purses) {
        if (purse.kind != kind)
            continue;
        // A purse named as the text says ("零钱通", "花呗", "招商信用卡") beats the first of
        // its kind.
        if (purse.name == text || text.contains(purse.name) || namesBank(purse.name, bank))
            return purse.code;
        if (first.isEmpty())
            first = purse.code;
    }
    // A bank's card only by the bank's name: the first debit card of another bank is no guess.
    if (kind == PurseKind::DebitCard && !bank.isEmpty())
        return {};
    return first;
}

QString PurseMatcher::match(const QString &paymentText) const
{
    const QString text = paymentText.trimmed();
    if (text.isEmpty())
        return {};
    // Cards that end alike and that the text does not tell apart: no guess between them.
    if (const std::optional<QString> byNumber = byTail(text))
        return *byNumber;
    for (const KindWords &kind : kindWords()) {
        for (const QString &word : kind.words) {
            if (text.contains(word))
                return byKind(kind.kind, text);
        }
    }
    // A purse of any kind named by the text itself: one the user called "工资卡".
    for (const Purse &purse : m_purses) {
        if (purse.name == text)
            return purse.code;
    }
    return {};
}

QString PurseMatcher::match(const QString &text, PurseKind kind) const
{
    if (const std::optional<QString> byNumber = byTail(text.trimmed(), kind))
        return *byNumber;
    return byKind(kind, text.trimmed());
}
