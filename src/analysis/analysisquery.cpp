/*
 * Builds what an analysis window asks the database for: the opening filter, the names its pickers
 * list, and the statement for the chosen dimension. The picker names come from single-column
 * queries run by names(). entries() turns the filter's category and member names into codes
 * through EntryQuery and joins them with the session's account and the span's first and last days.
 * connectSqlStr hands that result to the AnalysisStatements builder for the dimension. Each step
 * returns a Result and passes a failure on unchanged.
 */
#include "analysis/analysisquery.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/picklist.h"
#include "ledger/entrylookup.h"

#include <QSqlQuery>

AnalysisQuery::AnalysisQuery(AppContext &context, EntryKind kind, AnalysisDimension dimension)
    : m_context(context), m_kind(kind), m_dimension(dimension)
{
}

AnalysisFilter AnalysisQuery::opening() const
{
    // The date parts taken at start, so a window opened after midnight still starts on the
    // month the program started in.
    const Session &session = m_context.session();
    const QDate today = AppClock::today();
    bool yearOk = false;
    const int startYear = session.startYearText.toInt(&yearOk);
    // A start year text that does not parse falls back to today's year, and a start month of 0 or
    // less falls back to today's month.
    const int year = yearOk ? startYear : today.year();
    const int month = session.startMonth > 0 ? session.startMonth : today.month();
    const QString all = PickList::allEntries();
    // The span starts and ends on that one month, and all three pickers show "全部".
    return {year, month, year, month, all, all, all};
}

Result<QStringList> AnalysisQuery::names(const SqlStatement &statement) const
{
    // Collects the first column of every row, in the order the query returns them; an execution
    // failure is returned in place of a list.
    QSqlQuery query = m_context.data().newQuery();
    if (const Result<> ran = m_context.data().exeQuery(statement, query); !ran)
        return ran.failure();
    QStringList found;
    while (query.next())
        found << query.value(0).toString();
    return found;
}

Result<QStringList> AnalysisQuery::bigNames() const
{
    // Big categories of the kind's type code (parent '0'), in rowid order.
    return names(SqlStatement(QStringLiteral("select item_name from t_sys_item"
                                             " where item_type_cd = :type and parent_item_cd = '0'"
                                             " order by rowid"),
                              {{QStringLiteral(":type"), EntryKinds::typeCode(m_kind)}}));
}

Result<QStringList> AnalysisQuery::smallNames(const QString &bigName) const
{
    // "全部" as the big category gives an empty list without querying.
    if (bigName == PickList::allEntries())
        return QStringList();
    const Result<QString> parent = EntryQuery(m_context, m_kind).bigCategoryCode(bigName);
    if (!parent)
        return parent.failure();
    return names(SqlStatement(QStringLiteral("select item_name from t_sys_item"
                                             " where parent_item_cd = :parent order by rowid"),
                              {{QStringLiteral(":parent"), *parent}}));
}

Result<QStringList> AnalysisQuery::memberNames() const
{
    // A member without a name could not be told from "全部" in the list, nor picked in the
    // query window the details open in.
    const Result<QStringList> all = EntryLookup(m_context, m_kind).allMemberNames();
    if (!all)
        return all;
    QStringList named;
    for (const QString &name : *all) {
        if (!name.isEmpty())
            named << name;
    }
    return named;
}

Result<AnalysisStatements::Entries> AnalysisQuery::entries(const AnalysisFilter &filter) const
{
    const EntryQuery query(m_context, m_kind);
    // The category and member codes are resolved first; either failure is returned before any
    // statement is built.
    const Result<QString> itemCode = query.categoryCode(filter.bigName, filter.smallName);
    if (!itemCode)
        return itemCode.failure();
    const Result<QString> memberCode = query.memberCode(filter.memberName);
    if (!memberCode)
        return memberCode.failure();
    return AnalysisStatements::Entries{m_kind,          m_context.session().accountCode,
                                       filter.firstDay(), filter.lastDay(),
                                       *itemCode,       *memberCode};
}

Result<SqlStatement> AnalysisQuery::connectSqlStr(const AnalysisFilter &filter) const
{
    const Result<AnalysisStatements::Entries> selected = entries(filter);
    if (!selected)
        return selected.failure();
    switch (m_dimension) {
    case AnalysisDimension::ByDate:
        return AnalysisStatements::byDate(*selected);
    case AnalysisDimension::ByItem: return AnalysisStatements::byItem(*selected);
    case AnalysisDimension::ByMember: return AnalysisStatements::byMember(*selected);
    case AnalysisDimension::Composite: return AnalysisStatements::composite(*selected);
    }
    // Reached only when the dimension holds a value outside the four enumerators; it returns an
    // empty statement.
    return SqlStatement();
}

EntryQuery::Conditions AnalysisQuery::detailConditions(const AnalysisFilter &filter)
{
    // Passes the filter's names as the pickers show them, where entries() first turns them into
    // codes.
    return {filter.firstDay(),  filter.lastDay(),   QStringLiteral("0"), QStringLiteral("0"),
            filter.bigName,     filter.smallName,   filter.memberName,   QString()};
}
