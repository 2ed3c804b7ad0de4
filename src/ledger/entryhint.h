#pragma once

#include "data/result.h"

#include <QString>
#include <QStringList>

class AppContext;

// Which categories were booked today and in a recent period, most used first, as the lines
// "big-->small:remark" the hint window lists.
class EntryHint
{
public:
    struct Lines
    {
        QStringList today;  // categories of the entries typed today
        QStringList period; // of the entries typed in the last `days` days and today
    };

    explicit EntryHint(const AppContext &context);

    // Kind "0" counts incomes, any other kind expenses. Entries count by the day they were
    // typed (their time of entry), for all accounts.
    Result<Lines> getHintText(const QString &kind, int days) const;

private:
    Result<QStringList> linesTypedSince(const QString &table, const QString &prefix,
                                        const QString &from, bool onlyThatDay) const;

    const AppContext &m_context;
};
