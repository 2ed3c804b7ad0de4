/*
 * Writes categories, entries and warning rules straight into the TestHome database with plain SQL,
 * and keeps a copy of every booked entry in m_entries, which sum filters by account and a
 * predicate to give the totals the tests expect. book numbers and time-stamps each entry from the
 * count booked so far, so numbers stay unique within one ledger and creation order follows booking
 * order.
 */
#include "overviewledger.h"

#include "common/testhome.h"

OverviewLedger::OverviewLedger(TestHome &home) : m_home(home) {}

void OverviewLedger::addCategory(const QString &code, const QString &name, const QString &parent)
{
    // An empty parent is written as "0", and the type code is the code's first two characters, so
    // "ZC_8001" under "ZC_80" is stored with type "ZC".
    m_home.exec(QStringLiteral("insert into t_sys_item (item_cd, item_name, parent_item_cd, item_type_cd)"
                               " values (?, ?, ?, ?)"),
                {code, name, parent.isEmpty() ? QStringLiteral("0") : parent, code.left(2)});
}

void OverviewLedger::book(EntryKind kind, const QString &categoryCode, const QDate &date,
                          double amount, const QString &account)
{
    const QString prefix = EntryKinds::prefix(kind);
    // The count of entries booked so far makes the number: the third entry gets the kind's type
    // code followed by 9002.
    const QString number = EntryKinds::typeCode(kind) + QString::number(9000 + m_entries.size());
    // Made one second after the entry before, so that the newest of a day is known.
    const QString made = QDateTime(QDate(2020, 1, 1), QTime(0, 0))
                             .addSecs(m_entries.size())
                             .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The table name and every column name take the kind's prefix, so one statement serves each
    // kind; the remark is a fixed word followed by the entry number.
    m_home.exec(QStringLiteral("insert into t_%1 (%1_no, %1_date, create_date, %1_account_cd,"
                               " %1_item_cd, %1_amt, %1_obj_cd, %1_remark, isauto)"
                               " values (?, ?, ?, ?, ?, ?, '', ?, '0')")
                    .arg(prefix),
                {number, date.toString(Qt::ISODate), made, account, categoryCode, amount,
                 QStringLiteral("备注") + number});
    m_entries.append({kind, categoryCode, date, amount, account, number});
}

void OverviewLedger::addRule(const QString &number, const QString &categoryCode, const QString &unit,
                             double limit, const QString &wayFlag, int warned)
{
    // Every rule covers 2020-01-01 to 2999-12-31 on account ZH_001.
    m_home.exec(QStringLiteral("insert into t_sys_warn (warn_no, warn_name, item_cd, begin_date, end_date,"
                               " account_cd, cyc_unit, amt, warn_way_flag, status, warned_flag,"
                               " warn_again_flag) values (?, ?, ?, '2020-01-01', '2999-12-31',"
                               " 'ZH_001', ?, ?, ?, 'ZT_01', ?, '1')"),
                {number, QStringLiteral("规则") + number, categoryCode, unit, limit, wayFlag, warned});
}

double OverviewLedger::sum(const std::function<bool(const Entry &)> &take, const QString &account) const
{
    double total = 0;
    for (const Entry &entry : m_entries) {
        if (entry.account == account && take(entry))
            total += entry.amount;
    }
    return total;
}

double OverviewLedger::sum(EntryKind kind, const QDate &from, const QDate &to,
                           const QString &account) const
{
    return sum([&](const Entry &e) { return e.kind == kind && e.date >= from && e.date <= to; },
               account);
}

void OverviewLedger::inOneWrite(const std::function<void()> &work)
{
    // SQLite's "begin immediate" opens one write transaction, so all the bookings made inside work
    // share a single commit.
    m_home.exec(QStringLiteral("begin immediate"));
    work();
    m_home.exec(QStringLiteral("commit"));
}
