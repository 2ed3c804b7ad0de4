#pragma once

#include "ledger/entrykind.h"

#include <QString>
#include <QStringList>

class AppContext;

// The look-ups of the entry and edit dialogs: codes for the names shown in their lists and
// the amount limit of a category.
class EntryLookup
{
public:
    EntryLookup(const AppContext &context, EntryKind kind);

    // The code of the category of this kind with that name, or "ZC_-1" / "SR_-1" when there
    // is none (an empty name included).
    QString categoryCode(const QString &name) const;
    // Whether a category of this kind has that name.
    bool categoryExists(const QString &name) const;
    // The code of the member with that name (spaces removed first), or empty text.
    QString memberCode(const QString &name) const;
    // The category's upper limit for one entry; 0 means none (also for an unknown code).
    double categoryLimit(const QString &code) const;
    // Every member, enabled or not, in the order they were created.
    QStringList allMemberNames() const;

private:
    const AppContext &m_context;
    EntryKind m_kind;
};
