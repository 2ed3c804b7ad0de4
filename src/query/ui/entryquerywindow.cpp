/*
 * Puts an EntryQuery behind a window: a QueryConditionPanel on a vertical splitter above an
 * EntryListView, whose tool bar is moved to the top of the window. The panel's search, reset and
 * clear signals land in search, reset and clear; search validates with EntryQuery::check, builds
 * the statement with EntryQuery::search and reruns the view. m_last and m_searched hold the
 * conditions of the last list shown so that reset can return to them, and m_collapsed tracks the
 * splitter. init opens the view on the opening statement and fills the panel's lists.
 */
#include "query/ui/entryquerywindow.h"

#include "data/amounts.h"
#include "data/ui/prompt.h"
#include "data/ui/hotspotsplitter.h"
#include "data/ui/viewoperations.h"
#include "ledger/entrylistmodel.h"
#include "ledger/ui/entrylistview.h"
#include "query/ui/queryconditionpanel.h"

#include <QLayout>
#include "data/ui/closeframe.h"
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Panel heights passed to the splitter helper: the expanded one when the panel is reopened, the
// collapsed one when it is folded.
constexpr int expandedHeight = 85;
constexpr int collapsedHeight = 10;
} // namespace

EntryQueryWindow::EntryQueryWindow(AppContext &context, EntryKind kind, QWidget *parent)
    : ChildWindow(context, parent), m_query(context, kind)
{
    const bool payout = kind == EntryKind::Payout;
    setObjectName(payout ? QStringLiteral("Tpayout_qry_frm") : QStringLiteral("Tincome_qry_frm"));
    setWindowTitle(payout ? tr("财务支出查询") : tr("财务收入查询"));

    m_view = new EntryListView(context, kind, EntryListView::Role::Query, this);
    QStringList titles = EntryListModel::defaultTitles(kind);
    // The query window names the member column as the expense windows do.
    titles[EntryListModel::MemberColumn] = EntryKinds::word(kind) + tr("对象");
    m_view->model().setTitles(titles);
    m_panel = new QueryConditionPanel(m_query, this);
    // A minimum height of 1 lets the splitter shrink the panel almost to nothing without the
    // panel's own size getting in the way.
    m_panel->setMinimumHeight(1);

    // The tool bar stays on top; the panel sits above the grid on a collapsible splitter.
    m_splitter = new HotSpotSplitter(Qt::Vertical, this);
    m_splitter->setToolTip(tr("点击收拢"));
    m_splitter->addWidget(m_panel);
    m_splitter->addWidget(m_view);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({expandedHeight, 10000});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The tool bar leaves the view's own layout and sits above the splitter, so folding the panel
    // never hides it.
    m_view->layout()->removeWidget(m_view->toolBar());
    layout->addWidget(m_view->toolBar());
    layout->addWidget(m_splitter, 1);

    connect(m_panel, &QueryConditionPanel::searchRequested, this, &EntryQueryWindow::search);
    connect(m_panel, &QueryConditionPanel::resetRequested, this, &EntryQueryWindow::reset);
    connect(m_panel, &QueryConditionPanel::clearRequested, this, &EntryQueryWindow::clear);
    connect(m_splitter, &HotSpotSplitter::hotSpotClicked, this, &EntryQueryWindow::togglePanel);
    connect(m_view, &EntryListView::closeRequested, this, [this] { closeWithFrame(*this); });
}

void EntryQueryWindow::init()
{
    // Before any search the view runs the kind's opening statement from the catalogue, not a
    // search built from the panel.
    m_view->setStatement(m_query.openingStatement());
    m_view->open();
    // fillLists also sets the panel to the cleared conditions, so the window opens with yesterday
    // to today.
    m_panel->fillLists();
}

void EntryQueryWindow::initQuery(const QString &bigName, const QString &smallName,
                                 const QString &remark, const QString &memberName,
                                 double endAmount, double beginAmount, const QDate &endDate,
                                 const QDate &beginDate)
{
    m_panel->setConditions(bigName, smallName, remark, memberName, endAmount, beginAmount,
                           endDate, beginDate);
}

SqlStatement EntryQueryWindow::connectSqlStr(const QString &itemCode, const QDate &beginDate,
                                             const QDate &endDate, double beginAmount,
                                             double endAmount, const QString &memberCode,
                                             const QString &remark) const
{
    // No purse is passed, so a statement built through this window always covers every purse.
    return m_query.connectSqlStr(itemCode, beginDate, endDate, beginAmount, endAmount,
                                 memberCode, remark);
}

bool EntryQueryWindow::search()
{
    const EntryQuery::Conditions conditions = m_panel->conditions();
    const EntryQuery::Check check = EntryQuery::check(conditions);
    // A failed check warns, moves the focus to the named field and keeps the current list and the
    // remembered conditions.
    if (!check.passed()) {
        Prompt::instance().warn(Messages::systemTitle(), check.message);
        m_panel->focusField(check.field);
        return false;
    }
    const Result<SqlStatement> statement = m_query.search(conditions);
    // A failed lookup or usage-hit record is reported through Prompt, and m_last stays as it was.
    if (!Prompt::instance().succeeded(statement))
        return false;
    // The conditions are remembered only once a statement exists, so a reset returns to the last
    // search that actually ran.
    m_last = EntryQuery::remembered(conditions);
    m_searched = true;
    m_view->setStatement(*statement);
    m_view->rerunQuery();
    return true;
}

void EntryQueryWindow::showFound(const SqlStatement &statement,
                                 const EntryQuery::Conditions &conditions)
{
    // The lists may have grown since the window opened.
    m_panel->fillLists();
    // The conditions are shown before their stripped copy goes into m_last, so a later reset shows
    // the same values again.
    setConditions(conditions);
    m_last = EntryQuery::remembered(conditions);
    m_searched = true;
    m_view->setStatement(statement);
    m_view->rerunQuery();
}

void EntryQueryWindow::setConditions(const EntryQuery::Conditions &conditions)
{
    double beginAmount = 0;
    double endAmount = 0;
    // The amounts are turned into numbers because initQuery takes doubles; the panel writes them
    // back as text with Amounts::text.
    Amounts::parse(conditions.beginAmount, &beginAmount);
    Amounts::parse(conditions.endAmount, &endAmount);
    initQuery(conditions.bigName, conditions.smallName, conditions.remark, conditions.memberName,
              endAmount, beginAmount, conditions.endDate, conditions.beginDate);
    // The purse is set on its own because initQuery carries none; an unknown code shows "all".
    m_panel->setPurse(conditions.purse);
}

void EntryQueryWindow::reset()
{
    // Before the first search a reset behaves as a clear.
    setConditions(m_searched ? m_last : m_query.cleared());
}

void EntryQueryWindow::clear()
{
    setConditions(m_query.cleared());
}

void EntryQueryWindow::togglePanel()
{
    // The helper gets the current state and the target height, expanded when folded and collapsed
    // otherwise, and returns the new state, which is kept in m_collapsed.
    m_collapsed = ViewOperations::splitterControler(
        m_panel, m_collapsed, m_collapsed ? expandedHeight : collapsedHeight, m_splitter);
}
