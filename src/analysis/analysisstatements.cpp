#include "analysis/analysisstatements.h"

#include "data/categorycondition.h"

#include <QCoreApplication>

namespace {

QString prefixOf(const AnalysisStatements::Entries &entries)
{
    return EntryKinds::prefix(entries.kind);
}

// The category (with its own sub-categories) and the member of the entries aliased "e".
SqlStatement categoryAndMember(const AnalysisStatements::Entries &entries)
{
    const QString p = prefixOf(entries);
    SqlStatement condition = CategoryCondition::forColumn(QStringLiteral("e.%1_item_cd").arg(p),
                                                          entries.itemCode);
    if (!entries.memberCode.isEmpty())
        condition.append(QStringLiteral(" and e.%1_obj_cd = :memberCode").arg(p),
                         {{QStringLiteral(":memberCode"), entries.memberCode}});
    return condition;
}

// The account and the days of the span, on the entries aliased "e". Dates are compared as
// days: up to, not including, the day after the last, as the query windows compare them, so
// that the details list the same entries.
SqlStatement spanCondition(const AnalysisStatements::Entries &entries)
{
    const QString p = prefixOf(entries);
    return SqlStatement(
        QStringLiteral("e.%1_account_cd = :accountCode"
                       " and e.%1_date >= :firstDay and e.%1_date < :dayAfterLast")
            .arg(p),
        {{QStringLiteral(":accountCode"), entries.accountCode},
         {QStringLiteral(":firstDay"), entries.firstDay.toString(Qt::ISODate)},
         {QStringLiteral(":dayAfterLast"), entries.lastDay.addDays(1).toString(Qt::ISODate)}});
}

// The inner selection's condition on the entries aliased "e".
SqlStatement entryCondition(const AnalysisStatements::Entries &entries)
{
    SqlStatement condition(QStringLiteral(" where "));
    const SqlStatement span = spanCondition(entries);
    condition.append(span.text, span.values);
    const SqlStatement more = categoryAndMember(entries);
    condition.append(more.text, more.values);
    return condition;
}

// The name shown for category `item` whose big category is `parent` (both aliases of
// t_sys_item): a small category whose name is not unique within its kind gets its big
// category's name beside it, so that two "其他" can be told apart.
SqlStatement categoryLabel(const QString &item, const QString &parent)
{
    return SqlStatement(
        QStringLiteral("case when %2.item_name is not null and exists"
                       " (select 1 from t_sys_item o where o.item_type_cd = %1.item_type_cd"
                       " and o.item_name = %1.item_name and o.item_cd <> %1.item_cd)"
                       " then %1.item_name || :nameOpen || %2.item_name || :nameClose"
                       " else %1.item_name end")
            .arg(item, parent),
        {{QStringLiteral(":nameOpen"), QStringLiteral("（")},
         {QStringLiteral(":nameClose"), QStringLiteral("）")}});
}

} // namespace

QString AnalysisStatements::otherName()
{
    return QCoreApplication::translate("AnalysisStatements", "其他");
}

QString AnalysisStatements::allName()
{
    return QCoreApplication::translate("AnalysisStatements", "全部");
}

SqlStatement AnalysisStatements::byDate(const Entries &entries)
{
    // Each month sums its own days ("yyyy-MM-01" up to "yyyy-MM-32") through the account's
    // date index. Joining the months to the entries grouped by month instead compared every
    // month with every group. The months are materialised, so the average does not sum each
    // month a second time. The span is whole months, so the days of its months are its days.
    const QString p = prefixOf(entries);
    const QString monthFormat = QStringLiteral("yyyy-MM");
    SqlStatement statement(
        QStringLiteral("with months as materialized (select m.year_month as mo,"
                       " (select sum(e.%1_amt) from t_%1 e"
                       " where e.%1_account_cd = :accountCode"
                       " and e.%1_date >= m.year_month || '-01'"
                       " and e.%1_date < m.year_month || '-32'")
            .arg(p),
        {{QStringLiteral(":accountCode"), entries.accountCode}});
    const SqlStatement condition = categoryAndMember(entries);
    statement.append(condition.text, condition.values);
    statement.append(QStringLiteral(") as sum_amt from t_sys_months m"
                                    " where m.year_month between :beginMonth and :endMonth)"
                                    " select mo, sum_amt, sum_amt / 30.0 as avg_amt"
                                    " from months order by mo"),
                     {{QStringLiteral(":beginMonth"), entries.firstDay.toString(monthFormat)},
                      {QStringLiteral(":endMonth"), entries.lastDay.toString(monthFormat)}});
    return statement;
}

SqlStatement AnalysisStatements::byItem(const Entries &entries)
{
    // Each category sums its own entries of the span through the category index, a seek and
    // a run of index entries: grouping all the span's entries by category instead sorted
    // every one of them first. The sums are materialised, so that the filter and the order
    // below do not sum each category again. A category without entries of the span has no
    // sum and is left out; one with entries has a sum, if only of amounts left empty.
    const QString p = prefixOf(entries);
    SqlStatement statement(QStringLiteral("with sums as materialized (select c.item_cd as item_cd,"
                                          " (select case when count(*) > 0 then total(e.%1_amt) end"
                                          " from t_%1 e where e.%1_item_cd = c.item_cd and ")
                               .arg(p));
    const SqlStatement span = spanCondition(entries);
    statement.append(span.text, span.values);
    // The member is looked at in the category's run, never a way in: a run of the member
    // index for every category would read the member's entries once per category.
    if (!entries.memberCode.isEmpty())
        statement.append(QStringLiteral(" and +e.%1_obj_cd = :memberCode").arg(p),
                         {{QStringLiteral(":memberCode"), entries.memberCode}});
    statement.append(QStringLiteral(") as sum_amt from t_sys_item c where c.item_type_cd = :itemType"),
                     {{QStringLiteral(":itemType"), EntryKinds::typeCode(entries.kind)}});
    const SqlStatement category = CategoryCondition::forColumn(QStringLiteral("c.item_cd"),
                                                               entries.itemCode);
    statement.append(category.text, category.values);
    const SqlStatement label = categoryLabel(QStringLiteral("i"), QStringLiteral("b"));
    statement.append(QStringLiteral(") select i.item_cd as item_cd, ") + label.text
                         + QStringLiteral(" as item_name, s.sum_amt as sum_amt"
                                          "  from sums s join t_sys_item i on i.item_cd = s.item_cd"
                                          "  left join t_sys_item b on b.item_cd = i.parent_item_cd"
                                          "  where s.sum_amt is not null"
                                          "  order by s.sum_amt desc, i.item_cd"),
                     label.values);
    return statement;
}

SqlStatement AnalysisStatements::byMember(const Entries &entries)
{
    // As by category: each member sums its own entries through the member index. Members of
    // one name are one row; a member without a name is "其他".
    const QString p = prefixOf(entries);
    SqlStatement statement(
        QStringLiteral("with sums as materialized (select case when coalesce(f.member_name, '') = ''"
                       " then :otherName else f.member_name end as item_name,"
                       " (select case when count(*) > 0 then total(e.%1_amt) end"
                       " from t_%1 e where e.%1_obj_cd = f.member_cd and ")
            .arg(p),
        {{QStringLiteral(":otherName"), otherName()}});
    const SqlStatement span = spanCondition(entries);
    statement.append(span.text, span.values);
    const SqlStatement category = CategoryCondition::forColumn(QStringLiteral("e.%1_item_cd").arg(p),
                                                               entries.itemCode);
    statement.append(category.text, category.values);
    statement.append(QStringLiteral(") as sum_amt from t_sys_family f"));
    if (!entries.memberCode.isEmpty())
        statement.append(QStringLiteral(" where f.member_cd = :memberCode"),
                         {{QStringLiteral(":memberCode"), entries.memberCode}});
    statement.append(QStringLiteral(") select item_name, sum(sum_amt) as sum_amt from sums"
                                    "  where sum_amt is not null"
                                    "  group by item_name"
                                    "  order by sum_amt desc, item_name"));
    return statement;
}

SqlStatement AnalysisStatements::composite(const Entries &entries)
{
    const QString p = prefixOf(entries);
    const bool splitByItem = !entries.itemCode.isEmpty();
    const bool splitByMember = !entries.memberCode.isEmpty();

    // Totals per day (and category and member code) first: the account's index hands the
    // entries over in that order, so they need no sorting; the few day totals are then
    // summed up by month and given their names.
    SqlStatement inner(QStringLiteral("select e.%1_date as day").arg(p));
    QString innerGroups = QStringLiteral("e.%1_date").arg(p);
    if (splitByItem) {
        inner.append(QStringLiteral(", e.%1_item_cd as item_cd").arg(p));
        innerGroups += QStringLiteral(", e.%1_item_cd").arg(p);
    }
    if (splitByMember) {
        inner.append(QStringLiteral(", e.%1_obj_cd as member_cd").arg(p));
        innerGroups += QStringLiteral(", e.%1_obj_cd").arg(p);
    }
    inner.append(QStringLiteral(", sum(e.%1_amt) as sum_amt from t_%1 e").arg(p));
    const SqlStatement condition = entryCondition(entries);
    inner.append(condition.text, condition.values);
    inner.append(QStringLiteral(" group by ") + innerGroups);

    SqlStatement statement(QStringLiteral("select m.year_month as year_month, "));
    if (splitByItem) {
        const SqlStatement label = categoryLabel(QStringLiteral("c"), QStringLiteral("cb"));
        statement.append(label.text, label.values);
    } else {
        statement.append(QStringLiteral(":allItems"), {{QStringLiteral(":allItems"), allName()}});
    }
    statement.append(QStringLiteral(" as item_name, "));
    if (splitByMember)
        statement.append(QStringLiteral("d.member_name"));
    else
        statement.append(QStringLiteral(":allMembers"),
                         {{QStringLiteral(":allMembers"), allName()}});
    statement.append(QStringLiteral(" as member_name, sum(a.sum_amt) as sum_amt from ("));
    statement.append(inner.text, inner.values);
    statement.append(
        QStringLiteral(") a  join t_sys_months m on m.year_month = substr(a.day, 1, 7)"));
    QString groups = QStringLiteral("m.year_month");
    if (splitByItem) {
        statement.append(QStringLiteral("  join t_sys_item c on c.item_cd = a.item_cd"
                                        "  left join t_sys_item cb"
                                        " on cb.item_cd = c.parent_item_cd"));
        groups += QStringLiteral(", c.item_cd");
    }
    if (splitByMember) {
        statement.append(QStringLiteral("  join t_sys_family d on d.member_cd = a.member_cd"));
        groups += QStringLiteral(", d.member_name");
    }
    statement.append(QStringLiteral("  group by ") + groups + QStringLiteral("  order by ")
                     + groups);
    return statement;
}

SqlStatement AnalysisStatements::balance(int year)
{
    const QString yearStart = QDate(year, 1, 1).toString(Qt::ISODate);
    const QString nextYearStart = QDate(year + 1, 1, 1).toString(Qt::ISODate);
    const auto monthTotals = [](const QString &p) {
        return QStringLiteral("(select substr(%1_date, 1, 7) as mo, sum(%1_amt) as sum_amt"
                              "  from t_%1 where %1_date >= :%1From and %1_date < :%1To"
                              "  group by substr(%1_date, 1, 7))")
            .arg(p);
    };
    return SqlStatement(
        QStringLiteral("select m.year_month as year_month,"
                       " coalesce(i.sum_amt, 0) as sum_income_amt,"
                       " coalesce(p.sum_amt, 0) as sum_payout_amt,"
                       " coalesce(i.sum_amt, 0) - coalesce(p.sum_amt, 0) as balance_amt"
                       "  from t_sys_months m"
                       "  left join %1 i on i.mo = m.year_month"
                       "  left join %2 p on p.mo = m.year_month"
                       "  where m.year_month between :firstMonth and :lastMonth"
                       "  order by m.year_month")
            .arg(monthTotals(QStringLiteral("income")), monthTotals(QStringLiteral("payout"))),
        {{QStringLiteral(":incomeFrom"), yearStart},
         {QStringLiteral(":incomeTo"), nextYearStart},
         {QStringLiteral(":payoutFrom"), yearStart},
         {QStringLiteral(":payoutTo"), nextYearStart},
         {QStringLiteral(":firstMonth"), QDate(year, 1, 1).toString(QStringLiteral("yyyy-MM"))},
         {QStringLiteral(":lastMonth"), QDate(year, 12, 1).toString(QStringLiteral("yyyy-MM"))}});
}
