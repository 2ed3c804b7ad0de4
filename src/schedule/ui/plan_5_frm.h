#pragma once

#include "schedule/ui/stepschedulepage.h"

// The task wizard's page for a task that runs every 1 to 52 weeks.
class Tplan_5_frm : public StepSchedulePage
{
    Q_OBJECT
public:
    Tplan_5_frm(AppContext &context, TaskPlan &plan, QWidget *parent = nullptr);

    static constexpr int maxSteps = 52;
};
