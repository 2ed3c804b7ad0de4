#pragma once

#include "data/result.h"
#include "purse/purse.h"

#include <QList>
#include <QString>

class AppContext;

// The purses of the logged-in account: added, edited, stopped and, while nothing is booked
// on them, deleted. Every refusal comes back with the text the user is shown and writes
// nothing; every write is announced once committed.
class PurseStore
{
public:
    explicit PurseStore(AppContext &context);

    // In the order the user set, then in the order they were added; stopped ones included.
    Result<QList<Purse>> list() const;
    // The purse of that code when it is one of the account's.
    Result<std::optional<Purse>> find(const QString &code) const;

    // The new purse's code.
    Result<QString> add(const Purse &purse) const;
    // Everything but the account; the code says which purse.
    Result<> edit(const Purse &purse) const;
    // A purse that holds entries or transfers is stopped instead of deleted: its history and
    // balance stay, it is offered for no new booking.
    Result<> setEnabled(const QString &code, bool enabled) const;
    Result<> remove(const QString &code) const;

    static constexpr int maxNameBytes = 40;

private:
    Result<> check(const Purse &purse) const;

    AppContext &m_context;
};
