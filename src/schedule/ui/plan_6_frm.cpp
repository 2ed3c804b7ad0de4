/*
 * The monthly schedule page: a StepSchedulePage counted in months, up to this class's maxSteps.
 */
#include "schedule/ui/plan_6_frm.h"

Tplan_6_frm::Tplan_6_frm(AppContext &context, TaskPlan &plan, QWidget *parent)
    : StepSchedulePage(context, plan, tr("月"), maxSteps, parent)
{
    setObjectName(QStringLiteral("Tplan_6_frm"));
}
