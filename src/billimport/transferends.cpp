#include "billimport/transferends.h"

#include "billimport/pursematcher.h"

namespace {

// The app's own balance or fund the row names, else the balance of the app the bill is from.
QString fundNamed(const QString &said, BillSource source, const PurseMatcher &matcher)
{
    struct Fund
    {
        const char *word;
        PurseKind kind;
    };
    for (const Fund &fund : {Fund{"零钱通", PurseKind::WeChat}, Fund{"余额宝", PurseKind::Alipay},
                             Fund{"零钱", PurseKind::WeChat}, Fund{"余额", PurseKind::Alipay}}) {
        const QString word = QString::fromUtf8(fund.word);
        if (said.contains(word))
            return matcher.match(word, fund.kind);
    }
    return source == BillSource::WeChat ? matcher.match(QStringLiteral("零钱"), PurseKind::WeChat)
                                        : matcher.match(QStringLiteral("余额"), PurseKind::Alipay);
}

// What follows the last marker ("零钱通转出-到招商银行(1234)"), or empty.
QString after(const QString &said, const QString &marker)
{
    const qsizetype at = said.lastIndexOf(marker);
    return at < 0 ? QString() : said.mid(at + marker.size()).section(QLatin1Char(' '), 0, 0);
}

} // namespace

TransferEnds TransferEnds::of(const BillTransaction &row, BillSource source, const PurseMatcher &matcher,
                              const QString &paymentPurse)
{
    using Direction = BillTransaction::Direction;
    TransferEnds ends;
    const QString named = row.counterparty + QLatin1Char(' ') + row.item;
    if (source == BillSource::Bank) {
        // The statement is the purse's own: money out of it went to the other end, money in
        // came from it. A deposit account pays cards; a card is paid from an account.
        const bool in = row.direction == Direction::In;
        const QString other = in ? matcher.match(named) : matcher.match(named, PurseKind::CreditCard);
        ends.from = in ? other : paymentPurse;
        ends.to = in ? paymentPurse : other;
        ends.paymentEnd = in ? Given::To : Given::From;
        return ends;
    }
    const QString said = row.billCategory + QLatin1Char(' ') + row.item + QLatin1Char(' ') + row.counterparty;
    if (said.contains(QStringLiteral("还款"))) {
        ends.from = paymentPurse;
        ends.paymentEnd = Given::From;
        ends.to = matcher.match(said.contains(QStringLiteral("花呗")) ? QStringLiteral("花呗") : named,
                                PurseKind::CreditCard);
    } else if (said.contains(QStringLiteral("提现"))) {
        ends.from = fundNamed(said.contains(QStringLiteral("零钱通")) ? QStringLiteral("零钱通")
                                                                       : QString(),
                              source, matcher);
        ends.to = paymentPurse;
        ends.paymentEnd = Given::To;
        if (ends.to.isEmpty() || ends.to == ends.from) {
            ends.to = matcher.match(named, PurseKind::DebitCard);
            ends.paymentEnd = Given::None;
        }
    } else if (said.contains(QStringLiteral("转出"))) {
        ends.from = fundNamed(said.contains(QStringLiteral("零钱通")) ? QStringLiteral("零钱通")
                                                                       : said,
                              source, matcher);
        const QString destination = after(said, QStringLiteral("到"));
        if (!destination.isEmpty()) {
            ends.to = matcher.match(destination);
        } else if (!paymentPurse.isEmpty() && paymentPurse != ends.from) {
            ends.to = paymentPurse;
            ends.paymentEnd = Given::To;
        } else {
            ends.to = fundNamed(QString(), source, matcher);
        }
    } else {
        // Topped up or saved: into the balance or fund the row names, from what paid.
        ends.to = fundNamed(said, source, matcher);
        ends.from = paymentPurse;
        ends.paymentEnd = Given::From;
        if (ends.from.isEmpty() || ends.from == ends.to) {
            const QString origin = after(said, QStringLiteral("来自"));
            if (!origin.isEmpty()) {
                ends.from = matcher.match(origin);
                ends.paymentEnd = Given::None;
            }
        }
    }
    return ends;
}
