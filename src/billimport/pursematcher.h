#pragma once

#include "purse/purse.h"

#include <QList>
#include <QString>

#include <optional>

// Finds the purse a bill's payment text names: "招商银行(1234)", "零钱", "余额宝", "花呗",
// "工商银行储蓄卡(5678)". The card's tail number decides first; then the kind of money the
// words name, a bank's name picking the card that holds it in its name. Only the purses it
// was given are found (the enabled ones of the account).
class PurseMatcher
{
public:
    explicit PurseMatcher(QList<Purse> purses);

    // The purse's code, or empty when none fits.
    QString match(const QString &paymentText) const;
    // Only a purse of that kind: the card a repayment went to, the fund a saving went into.
    QString match(const QString &text, PurseKind kind) const;
    const QList<Purse> &purses() const { return m_purses; }

private:
    // No value when no purse has the text's tail number; empty when several have it.
    std::optional<QString> byTail(const QString &text, std::optional<PurseKind> kind = std::nullopt) const;
    QString byKind(PurseKind kind, const QString &text) const;

    QList<Purse> m_purses;
};
