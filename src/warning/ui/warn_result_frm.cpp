/*
 * Shows the warning result window: one report list that fills the window, plus a context menu
 * whose single action reruns the evaluation. Opening the window, reopening it and the menu all go
 * through evaluate. evaluate runs a fresh WarningEvaluation, clears the list and refills it with
 * the rows found, then reports that run's failures through the prompt.
 */
#include "warning/ui/warn_result_frm.h"

#include "data/ui/prompt.h"
#include "data/ui/reportlist.h"
#include "warning/warningevaluation.h"

#include <QMenu>
#include <QVBoxLayout>

Twarn_result_frm::Twarn_result_frm(AppContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("Twarn_result_frm"));
    setWindowTitle(tr("家庭财务预警结果"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new ReportList(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setColumns({{tr("预警名称"), 150},
                        {tr("预警科目"), 100},
                        {tr("预警周期"), 0},
                        {tr("当前周期总消费额"), 100},
                        {tr("预警阀值/上周期消费额"), 0},
                        {tr("预警幅度"), 0},
                        {tr("预警模式"), 0},
                        {tr("描叙"), 1000}});
    layout->addWidget(m_list);
    m_menu = new QMenu(this);
    QAction *refresh = m_menu->addAction(tr("刷新"));
    refresh->setObjectName(QStringLiteral("refresh_act"));
    connect(refresh, &QAction::triggered, this, &Twarn_result_frm::evaluate);
    // Qt gives the requested position in the list's viewport coordinates, so it is mapped through
    // the viewport to the screen coordinates that popup expects.
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        m_menu->popup(m_list->viewport()->mapToGlobal(position));
    });
}

void Twarn_result_frm::init()
{
    evaluate();
}

void Twarn_result_frm::reopened()
{
    evaluate();
}

void Twarn_result_frm::evaluate()
{
    const WarningEvaluation::Outcome outcome = WarningEvaluation(context()).financeWarn();
    // Clearing first makes each run replace the list, so a category that is back under its limit
    // drops out.
    m_list->clear();
    for (const WarningRow &row : outcome.rows) {
        QTreeWidgetItem *item =
            m_list->addRow(row.columns(), style()->standardIcon(QStyle::SP_MessageBoxWarning));
        // Columns 3 and 4 are the current total and the limit, and they get the numeric values so
        // that they sort by number.
        ReportList::setAmount(item, 3, row.amount, true);
        ReportList::setAmount(item, 4, row.limit, true);
    }
    m_list->fitColumns();
    // Failures are reported only after the list is filled, so any rows found still show when some
    // check failed.
    for (const Failure &failure : outcome.failures)
        Prompt::instance().report(failure);
}
