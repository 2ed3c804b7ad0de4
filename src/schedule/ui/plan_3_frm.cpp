#include "schedule/ui/plan_3_frm.h"

#include "data/appclock.h"
#include "data/cycleunit.h"
#include "data/textrules.h"
#include "schedule/tasksetup.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

Tplan_3_frm::Tplan_3_frm(AppContext &context, TaskPlan &plan, QWidget *parent)
    : GuidePage(context, Place::Middle, parent), m_plan(plan)
{
    setObjectName(QStringLiteral("Tplan_3_frm"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name_edt"));
    m_name->setMaxLength(maxNameCharacters);
    m_day = new QRadioButton(tr("以天为周期"), this);
    m_day->setObjectName(QStringLiteral("day_rbt"));
    m_week = new QRadioButton(tr("以周为周期"), this);
    m_week->setObjectName(QStringLiteral("week_rbt"));
    m_month = new QRadioButton(tr("以月为周期"), this);
    m_month->setObjectName(QStringLiteral("mon_rbt"));

    body()->addWidget(new QLabel(tr("请输入任务的名称，名称可以与科目名称相同。"), this));
    body()->addWidget(m_name);
    body()->addSpacing(16);
    body()->addWidget(new QLabel(tr("执行这个任务的周期："), this));
    for (QRadioButton *unit : {m_day, m_week, m_month})
        body()->addWidget(unit);
}

void Tplan_3_frm::enter(bool returnedTo)
{
    if (returnedTo)
        return;
    m_name->setText(TaskSetup::suggestedName(m_plan.task.categoryName, AppClock::today(),
                                             m_plan.memberName));
    m_day->setChecked(true);
}

bool Tplan_3_frm::leaveForward()
{
    // Names are stored without spaces: a name of blanks would be stored empty.
    if (TextRules::withoutSpaces(m_name->text()).isEmpty()) {
        refuse(tr("任务名不能为空！"), m_name);
        return false;
    }
    m_plan.task.name = m_name->text();
    m_plan.task.unitCode = m_day->isChecked()    ? CycleUnit::day()
                           : m_week->isChecked() ? CycleUnit::week()
                                                 : CycleUnit::month();
    return true;
}
