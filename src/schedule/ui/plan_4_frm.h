#pragma once

#include "schedule/ui/taskschedulepage.h"

class QRadioButton;

// The task wizard's page for a task that runs by days: every day, or a number of days in a
// row followed by a number of days off.
class Tplan_4_frm : public TaskSchedulePage
{
    Q_OBJECT
public:
    Tplan_4_frm(AppContext &context, TaskPlan &plan, QWidget *parent = nullptr);

    static constexpr int maxDays = 30;

protected:
    void resetWay() override;
    void takeWay() override;

private:
    QRadioButton *m_everyDay = nullptr;
    QRadioButton *m_withPauses = nullptr;
    QSpinBox *m_runDays = nullptr;
    QSpinBox *m_pauseDays = nullptr;
};
