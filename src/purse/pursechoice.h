#pragma once

#include "data/entrykind.h"
#include "data/result.h"
#include "purse/purse.h"

#include <QList>
#include <QString>

class AppContext;

// Which purses an entry can be booked in, and the one a new entry starts with.
class PurseChoice
{
public:
    explicit PurseChoice(AppContext &context);

    // The account's enabled purses in list order; a stopped purse that an entry already has
    // (kept) is offered as well, so editing the entry does not move its money.
    Result<QList<Purse>> offered(const QString &kept = QString()) const;

    // The purse the account's last entry of that kind and category was booked in, while it
    // is still enabled; else the account's first enabled purse in list order; empty when the
    // account has none.
    Result<QString> defaultFor(EntryKind kind, const QString &categoryCode) const;

private:
    AppContext &m_context;
};
