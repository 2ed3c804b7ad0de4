#include "ledger/entryhint.h"

#include "data/appclock.h"
#include "data/appcontext.h"

#include <QSqlQuery>

EntryHint::EntryHint(const AppContext &context) : m_context(context) {}

QStringList EntryHint::linesTypedSince(const QString &table, const QString &prefix,
                                       const QString &from, bool onlyThatDay, bool *ok) const
{
    // A category without a remark reads "name: "; the line of an entry whose category is gone
    // is empty text, as it has no name to show.
    const QString line = QStringLiteral(
        "iif(b.parent_item_name is null,b.item_name,b.parent_item_name||'-->'||b.item_name)"
        "||':'||iif(coalesce(b.item_remark,'') = '',' ',b.item_remark)");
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
    QStringList lines;
    QSqlQuery query = m_context.data().newQuery();
    *ok = m_context.data().exeQuery(statement, query);
    while (*ok && query.next())
        lines << query.value(0).toString();
    return lines;
}

EntryHint::Lines EntryHint::getHintText(const QString &kind, int days) const
{
    const bool income = kind == QLatin1String("0");
    const QString table = income ? QStringLiteral("t_income") : QStringLiteral("t_payout");
    const QString prefix = income ? QStringLiteral("income") : QStringLiteral("payout");
    const QDate today = AppClock::today();

    Lines lines;
    bool todayOk = false;
    bool periodOk = true;
    lines.today = linesTypedSince(table, prefix, today.toString(Qt::ISODate), true, &todayOk);
    if (todayOk && days > 0)
        lines.period = linesTypedSince(table, prefix, today.addDays(-days).toString(Qt::ISODate),
                                       false, &periodOk);
    lines.ok = todayOk && periodOk;
    return lines;
}
