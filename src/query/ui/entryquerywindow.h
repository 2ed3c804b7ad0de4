#pragma once

#include "data/ui/childwindow.h"
#include "query/entryquery.h"

class EntryListView;
class HotSpotSplitter;
class QueryConditionPanel;

// The query window of one kind ("财务支出查询" / "财务收入查询"): a collapsible condition
// panel above the entry list that the ledger list windows use, with its grid and text views,
// navigation, colours, edit, delete and export. A search lists the logged-in account's
// entries that meet the conditions; before the first search the window shows every
// account's entries of the query display period.
class EntryQueryWindow : public ChildWindow
{
    Q_OBJECT
public:
    EntryQueryWindow(AppContext &context, EntryKind kind, QWidget *parent = nullptr);

    void init() override;

    // Shows the conditions without searching (the analysis windows open their details so).
    void initQuery(const QString &bigName, const QString &smallName, const QString &remark,
                   const QString &memberName, double endAmount, double beginAmount,
                   const QDate &endDate, const QDate &beginDate);
    // The statement of a search with these codes and values (see EntryQuery).
    SqlStatement connectSqlStr(const QString &itemCode, const QDate &beginDate,
                               const QDate &endDate, double beginAmount, double endAmount,
                               const QString &memberCode, const QString &remark) const;

    // Lists what a statement built elsewhere selects (the analysis windows' details) and
    // shows the conditions it stands for, which "重置" then returns to.
    void showFound(const SqlStatement &statement, const EntryQuery::Conditions &conditions);

    // "查询": checks the conditions, then lists what they select. False when a check failed.
    bool search();
    // "重置": the conditions of the last search (before any search: as "清空").
    void reset();
    // "清空": yesterday to today, amounts 0, every category and member, no keyword.
    void clear();

    EntryListView *view() const { return m_view; }
    QueryConditionPanel *panel() const { return m_panel; }
    bool isPanelCollapsed() const { return m_collapsed; }

private:
    void setConditions(const EntryQuery::Conditions &conditions);
    void togglePanel();

    EntryQuery m_query;
    EntryListView *m_view = nullptr;
    QueryConditionPanel *m_panel = nullptr;
    HotSpotSplitter *m_splitter = nullptr;
    bool m_collapsed = false;
    bool m_searched = false;
    EntryQuery::Conditions m_last;
};
