/*
 * Copies yesterday's hand-made entries of the logged-in account to today and keeps the daily copy
 * log in t_copy_status. copyFinace opens a write transaction and reads the entries. It writes each
 * one through EntryStore, dated today, then writes the log row with setCopyStatus and commits.
 * copiedToday reads that log through GetCopyStatus, so a caller can tell whether the copy was
 * already made. The copies and the log row share one transaction, so the log never says copied
 * without the copies.
 */
#include "ledger/copyyesterday.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "ledger/entrystore.h"

#include <QList>
#include <QSqlQuery>

namespace {

// What a copy takes over from yesterday's entry; the copy's date is today.
struct CopiedEntry
{
    QString categoryCode;
    double amount = 0;
    QString memberCode;
    QString remark;
    QString purseCode;
};

} // namespace

CopyYesterday::CopyYesterday(AppContext &context) : m_context(context) {}

Result<QString> CopyYesterday::GetCopyStatus(const QString &kind) const
{
    const SqlStatement statement(
        QStringLiteral("select count(1) as cnt from t_copy_status"
                       " where coyp_date = :p1 and item_type_cd = :p2 and isCoyp = '1'"),
        {{QStringLiteral(":p1"), AppClock::todayText()}, {QStringLiteral(":p2"), kind}});
    // The count comes back as text, with "0" given as the fallback value.
    return m_context.data().getSingleValue(statement, QStringLiteral("0"));
}

Result<bool> CopyYesterday::copiedToday(EntryKind kind) const
{
    const Result<QString> count = GetCopyStatus(EntryKinds::typeCode(kind));
    if (!count)
        return count.failure();
    // Any positive count means copied, so a second log row on the same day changes nothing.
    return count->toInt() >= 1;
}

Result<bool> CopyYesterday::setCopyStatus(const QString &operation, const QString &kind,
                                          const QString &itemCode, const QString &mark) const
{
    // Any other operation returns false without touching the table.
    if (operation != QLatin1String("0"))
        return false;
    // A null item code is written as empty text, so the column gets '' rather than NULL.
    const Result<> written = m_context.data().execute(SqlStatement(
        QStringLiteral("insert into t_copy_status (coyp_date,item_type_cd,item_cd,isCoyp)"
                       " values (:p1,:p2,:p3,:p4)"),
        {{QStringLiteral(":p1"), AppClock::todayText()},
         {QStringLiteral(":p2"), kind},
         {QStringLiteral(":p3"), itemCode.isNull() ? QStringLiteral("") : itemCode},
         {QStringLiteral(":p4"), mark}}));
    if (!written)
        return written.failure();
    return true;
}

Result<CopyYesterday::Outcome> CopyYesterday::copyFinace(const QString &which)
{
    // Reset first, so foundCount() gives 0 after a failure that happens before the read.
    m_found = 0;
    // Any text other than "1" selects incomes.
    const EntryKind kind = which == QLatin1String("1") ? EntryKind::Payout : EntryKind::Income;
    const QString p = EntryKinds::prefix(kind);
    const QDate today = AppClock::today();
    // Yesterday is the calendar day before today, whatever the time of its entries; the
    // range form keeps the (account, date) index usable.
    // A purse stopped since yesterday takes no new bookings: its copies get none, so the
    // copy still happens and the user picks a purse for them.
    const SqlStatement statement(
        QStringLiteral("select %1_item_cd,%1_amt,%1_obj_cd,%1_remark,"
                       " (select p.purse_cd from t_purse p where p.purse_cd = t_%1.purse_cd"
                       "  and p.enabled = 1)"
                       " from t_%1"
                       " where isauto = '0' and %1_account_cd = :p1"
                       "   and %1_date >= :yesterday and %1_date < :today"
                       " order by create_date,rowid")
            .arg(p),
        {{QStringLiteral(":p1"), m_context.session().accountCode},
         {QStringLiteral(":yesterday"), today.addDays(-1).toString(Qt::ISODate)},
         {QStringLiteral(":today"), today.toString(Qt::ISODate)}});

    // The read and all the writes run inside this one transaction.
    WriteTransaction transaction(m_context.database());
    if (!transaction.isActive())
        return DataModule::databaseFailure();
    QList<CopiedEntry> entries;
    {
        QSqlQuery query = m_context.data().newQuery();
        if (const Result<> ran = m_context.data().exeQuery(statement, query); !ran)
            return ran.failure();
        // A purse that is stopped makes the subquery give NULL, which becomes an empty purse code
        // for the copy.
        while (query.next())
            entries.append({query.value(0).toString(), query.value(1).toDouble(),
                            query.value(2).toString(), query.value(3).toString(),
                            query.value(4).toString()});
    }
    m_found = int(entries.size());
    // Returning here skips the commit, so nothing is written for an empty day.
    if (entries.isEmpty())
        return Outcome::NothingToCopy; // nothing logged: the copy may be tried again later today

    // A failure on the way returns before the commit: the transaction rolls everything back.
    const EntryStore store(m_context);
    // Copies are written in the order they were read, oldest creation first, each dated today.
    for (const CopiedEntry &entry : entries) {
        const Result<bool> written =
            store.write(kind, QStringLiteral("0"), QString(), today, entry.categoryCode,
                        entry.amount, entry.memberCode, entry.remark, QStringLiteral("0"),
                        entry.purseCode);
        if (!written)
            return written.failure();
    }
    // The log row gets an empty item code and the mark "1", which is the mark that GetCopyStatus
    // counts.
    const Result<bool> logged = setCopyStatus(QStringLiteral("0"), EntryKinds::typeCode(kind),
                                              QString(), QStringLiteral("1"));
    if (!logged)
        return logged.failure();
    // A failed commit is reported as a database failure rather than as Copied.
    if (!transaction.commit())
        return DataModule::databaseFailure();
    return Outcome::Copied;
}
