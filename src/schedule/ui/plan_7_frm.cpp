#include "schedule/ui/plan_7_frm.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/ui/prompt.h"
#include "schedule/tasksetup.h"
#include "schedule/taskstore.h"
#include "schedule/ui/schedulerunner.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

Tplan_7_frm::Tplan_7_frm(AppContext &context, TaskPlan &plan, QWidget *parent)
    : GuidePage(context, Place::Last, parent), m_plan(plan)
{
    setObjectName(QStringLiteral("Tplan_7_frm"));
    m_summary = new QPlainTextEdit(this);
    m_summary->setObjectName(QStringLiteral("summary_mem"));
    m_summary->setReadOnly(true);
    m_runNow = new QCheckBox(tr("完成并立即执行"), this);
    m_runNow->setObjectName(QStringLiteral("run_chk"));
    body()->addWidget(new QLabel(tr("您已成功的计划了下列任务："), this));
    body()->addWidget(m_summary, 1);
    body()->addWidget(new QLabel(tr("单击\"完成\"，将此任务添加到软件中。"), this));
    body()->addWidget(m_runNow);
}

void Tplan_7_frm::enter(bool returnedTo)
{
    // The answers may have changed on the way back and forth since the page was last shown.
    m_saved = false;
    m_summary->setPlainText(TaskSetup::summaryLines(m_plan).join(QLatin1Char('\n')));
    if (!returnedTo)
        m_runNow->setChecked(true);
}

void Tplan_7_frm::finish()
{
    const AutoTask task =
        TaskSetup::newTask(m_plan, context().session().accountCode, AppClock::today());
    m_saved = Prompt::instance().succeeded(TaskStore(context()).setAutoer(QStringLiteral("0"), task));
    // Running the other tasks is no answer to a task that could not be stored.
    if (m_saved && m_runNow->isChecked())
        ScheduleRunner::runEntryTasks(context());
}
