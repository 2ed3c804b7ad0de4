#pragma once

#include "data/entrykind.h"
#include "data/result.h"

#include <QString>

class AppContext;

// Copies all of yesterday's hand-made entries of the logged-in account to today, each in its
// purse while that takes bookings, once per day and kind, and keeps the log (t_copy_status)
// that says the copy was made.
class CopyYesterday
{
public:
    explicit CopyYesterday(AppContext &context);

    // Number of today's copy log rows of that kind ("ZC" / "SR") as text.
    Result<QString> GetCopyStatus(const QString &kind) const;
    // True when the copy of that kind was already made today.
    Result<bool> copiedToday(EntryKind kind) const;

    enum class Outcome {
        Copied,        // every entry found was copied and the copy logged
        NothingToCopy, // no entries yesterday; nothing logged, so it may be tried again
    };
    // "1" copies expenses, "0" incomes. Every copied entry and the log row are written in one
    // transaction: either all of them are, or nothing is (a failure).
    Result<Outcome> copyFinace(const QString &which);
    // Entries found by the last copyFinace.
    int foundCount() const { return m_found; }

    // Operation "0" logs a copy of that kind for today (true); other operations do nothing.
    Result<bool> setCopyStatus(const QString &operation, const QString &kind, const QString &itemCode,
                       const QString &mark) const;

private:
    AppContext &m_context;
    int m_found = 0;
};
