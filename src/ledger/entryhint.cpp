/*
 * Counts which categories were booked on today's entries and over a recent period, for the entry
 * hint window. getHintText picks the income or expense table and its column prefix from the kind,
 * then runs linesTypedSince once for today alone and, when days is positive, once more from that
 * many days back. Each run groups the entries by their category line and returns the lines most
 * used first.
 */
#include "ledger/entryhint.h"

#include "data/appclock.h"
#include "data/appcontext.h"

#include <QSqlQuery>

EntryHint::EntryHint(const AppContext &context) : m_context(context) {}

Result<QStringList> EntryHint::linesTypedSince(const QString &table, const QString &prefix,
                                               const QString &from, bool onlyThatDay) const
{
    // A category without a remark reads "name: "; the line of an entry whose category is gone
    // is empty text, as it has no name to show.
    const QString line = QStringLiteral(
        "iif(b.parent_item_name is null,b.item_name,b.parent_item_name||'-->'||b.item_name)"
        "||':'||iif(coalesce(b.item_remark,'') = '',' ',b.item_remark)");
    // The table, column prefix, line expression and comparison are pasted in by arg, while the day
    // is bound. Only the day part of create_date is compared, so "=" keeps that day alone and ">="
    // keeps it and every later one. Lines with the same count sort by their text.
    const SqlStatement statement(
        QStringLiteral("select full_item_name,cnt from ("
                       " select %3 as full_item_name,count(1) as cnt"
                       "   from %1 a"
                       "   left join (select b.item_cd,b.item_name,c.item_name as parent_item_name,"
                       "                     b.item_remark"
                       "                from t_sys_item b"
                       "                left join t_sys_item c on b.parent_item_cd = c.item_cd) b"
                       "     on a.%2_item_cd = b.item_cd"
                       "  where substr(a.create_date,1,10) %4 :fromDay"
                       "  group by %3)"
                       " order by cnt desc,full_item_name")
            .arg(table, prefix, line,
                 onlyThatDay ? QStringLiteral("=") : QStringLiteral(">=")),
        {{QStringLiteral(":fromDay"), from}});
    QSqlQuery query = m_context.data().newQuery();
    if (const Result<> ran = m_context.data().exeQuery(statement, query); !ran)
        return ran.failure();
    QStringList lines;
    while (query.next())
        lines << query.value(0).toString();
    return lines;
}

Result<EntryHint::Lines> EntryHint::getHintText(const QString &kind, int days) const
{
    const bool income = kind == QLatin1String("0");
    const QString table = income ? QStringLiteral("t_income") : QStringLiteral("t_payout");
    const QString prefix = income ? QStringLiteral("income") : QStringLiteral("payout");
    const QDate today = AppClock::today();

    Lines lines;
    const Result<QStringList> typedToday =
        linesTypedSince(table, prefix, today.toString(Qt::ISODate), true);
    if (!typedToday)
        return typedToday.failure();
    lines.today = *typedToday;
    // With days 7 the period starts seven days before today and, because of ">=", takes in today
    // too; zero or less leaves period empty.
    if (days > 0) {
        const Result<QStringList> typedInPeriod =
            linesTypedSince(table, prefix, today.addDays(-days).toString(Qt::ISODate), false);
        if (!typedInPeriod)
            return typedInPeriod.failure();
        lines.period = *typedInPeriod;
    }
    return lines;
}
