/*
 * The wizard's last page. It shows TaskSetup's summary of the plan and offers to run tasks at
 * once. store builds the new task for the session's account and today's date, then inserts it.
 * Other entry tasks are run only when the insert succeeds and the box is checked.
 */
#include "schedule/ui/plan_7_frm.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/ui/prompt.h"
#include "schedule/tasksetup.h"
#include "schedule/taskstore.h"
#include "schedule/ui/schedulerunner.h"

#include <QCheckBox>
#include <QVBoxLayout>

Tplan_7_frm::Tplan_7_frm(AppContext &context, TaskPlan &plan, QWidget *parent)
    : SummaryPage(context, QStringLiteral("Tplan_7_frm"), parent), m_plan(plan)
{
    m_runNow = new QCheckBox(tr("完成并立即执行"), this);
    m_runNow->setObjectName(QStringLiteral("run_chk"));
    body()->addWidget(m_runNow);
}

void Tplan_7_frm::enter(bool returnedTo)
{
    SummaryPage::enter(returnedTo);
    // Only a first visit checks the box, so coming back keeps the user's choice.
    if (!returnedTo)
        m_runNow->setChecked(true);
}

QStringList Tplan_7_frm::summary() const
{
    return TaskSetup::summaryLines(m_plan);
}

bool Tplan_7_frm::store()
{
    const AutoTask task =
        TaskSetup::newTask(m_plan, context().session().accountCode, AppClock::today());
    // The insert draws the task's number itself, so no number is passed in.
    const bool saved = Prompt::instance().succeeded(
        TaskStore(context()).setAutoer(StoreOperation::Insert, task));
    // Running the other tasks is no answer to a task that could not be stored.
    if (saved && m_runNow->isChecked())
        ScheduleRunner::runEntryTasks(context());
    return saved;
}
