/*
 * The wizard page for the task's name and unit. NamingPage gives the fields, with days as the
 * default unit. The suggested name is built from the category name and member name that
 * Tplan_2_frm put into the plan, together with today's date, so this page relies on that page
 * having been left first. keep stores the final name and unit into the plan.
 */
#include "schedule/ui/plan_3_frm.h"

#include "data/appclock.h"
#include "data/cycleunit.h"
#include "schedule/tasksetup.h"

Tplan_3_frm::Tplan_3_frm(AppContext &context, TaskPlan &plan, QWidget *parent)
    : NamingPage(context,
                 {QStringLiteral("Tplan_3_frm"), tr("请输入任务的名称，名称可以与科目名称相同。"),
                  tr("执行这个任务的周期："), tr("任务名不能为空！"), true, CycleUnit::day()},
                 parent),
      m_plan(plan)
{
}

QString Tplan_3_frm::suggestedName() const
{
    return TaskSetup::suggestedName(m_plan.task.categoryName, AppClock::today(), m_plan.memberName);
}

void Tplan_3_frm::keep(const QString &name, const QString &unitCode)
{
    m_plan.task.name = name;
    m_plan.task.unitCode = unitCode;
}
