/*
 * The weekly schedule page: a StepSchedulePage counted in weeks, from 1 to maxSteps.
 */
#include "schedule/ui/plan_5_frm.h"

Tplan_5_frm::Tplan_5_frm(AppContext &context, TaskPlan &plan, QWidget *parent)
    : StepSchedulePage(context, plan, tr("周"), maxSteps, parent)
{
    setObjectName(QStringLiteral("Tplan_5_frm"));
}
