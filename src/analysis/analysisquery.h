#pragma once

#include "analysis/analysisdimension.h"
#include "analysis/analysisfilter.h"
#include "analysis/analysisstatements.h"
#include "data/entrykind.h"
#include "data/result.h"
#include "data/sqlstatement.h"
#include "query/entryquery.h"

#include <QStringList>

class AppContext;

// What an analysis window of one kind of entries and one dimension does without its
// widgets: the names of its pickers, the statement for a filter, and the conditions under
// which the query window lists the same entries.
class AnalysisQuery
{
public:
    AnalysisQuery(AppContext &context, EntryKind kind, AnalysisDimension dimension);

    EntryKind kind() const { return m_kind; }
    AnalysisDimension dimension() const { return m_dimension; }

    // The start-up month in both pickers and "全部" everywhere.
    AnalysisFilter opening() const;

    // Names for the pickers, without the trailing "全部", in the order they were made: the big
    // categories of the kind, the small ones of a big one (none for "全部" or an unknown
    // name), the family members that have a name.
    Result<QStringList> bigNames() const;
    Result<QStringList> smallNames(const QString &bigName) const;
    Result<QStringList> memberNames() const;

    // The logged-in account's entries the filter selects, with the codes its names stand for.
    // A category or member picked before it was deleted selects nothing, not everything.
    Result<AnalysisStatements::Entries> entries(const AnalysisFilter &filter) const;
    // The statement of the window's table for the filter.
    Result<SqlStatement> connectSqlStr(const AnalysisFilter &filter) const;

    // The query window's conditions for the same entries: the span's days, no amounts, the
    // same names, no keyword.
    static EntryQuery::Conditions detailConditions(const AnalysisFilter &filter);

private:
    Result<QStringList> names(const SqlStatement &statement) const;

    AppContext &m_context;
    EntryKind m_kind;
    AnalysisDimension m_dimension;
};
