#pragma once

#include "data/sqlstatement.h"

#include <QDate>
#include <QPair>

class IniFile;

// Named statements whose text or values depend on settings or on today's date.
class SqlCatalogue
{
public:
    explicit SqlCatalogue(const IniFile &settings);

    // The statement for a key (compared exactly), or an empty statement for an unknown key.
    SqlStatement getSqlStr(const QString &key) const;

    // First and last day of the period that ends with the current month and spans `months`
    // calendar months.
    static QPair<QDate, QDate> displayRange(int months, const QDate &today);
    // Months of usage history that rank the pick lists ([hit] hitCyc, 6 when unusable).
    int hitHistoryMonths() const;
    // Months a list or query window shows ([DisplayCyc] key, 1 when unusable).
    int displayMonths(const QString &displayKey) const;

    // The entry list of one kind ("payout" or "income") with full category name, member and
    // account, without date condition or order; shared by lists, queries and details.
    static QString entryListSelect(const QString &kind);

private:
    SqlStatement displayStatement(const QString &kind, const QString &displayKey,
                                  bool ordered) const;

    const IniFile &m_settings;
};
