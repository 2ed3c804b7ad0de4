#pragma once

#include "data/entrykind.h"
#include "data/result.h"

#include <QString>
#include <QStringList>

class AppContext;

// The look-ups of the entry and edit dialogs: codes for the names shown in their lists and
// the amount limit of a category. Each gives back the database failure when it cannot read.
class EntryLookup
{
public:
    EntryLookup(const AppContext &context, EntryKind kind);

    // The code of the big (top-level) category of this kind with that name, or "ZC_-1" /
    // "SR_-1" when there is none (an empty name included).
    Result<QString> bigCategoryCode(const QString &bigName) const;
    // The category an entry is booked on when a big and a small category are chosen by name:
    // the small one under that big one, or the big one itself when no small one is chosen;
    // "ZC_-1" / "SR_-1" when either does not exist. Small categories of one name may stand
    // under several big ones, so a small one is only ever looked up under its own.
    Result<QString> categoryCode(const QString &bigName, const QString &smallName) const;
    // The code of the member with that name (spaces removed first), or empty text.
    Result<QString> memberCode(const QString &name) const;
    // The category's upper limit for one entry; 0 means none (also for an unknown code).
    Result<double> categoryLimit(const QString &code) const;
    // Every member, enabled or not, in the order they were created.
    Result<QStringList> allMemberNames() const;

private:
    const AppContext &m_context;
    EntryKind m_kind;
};
