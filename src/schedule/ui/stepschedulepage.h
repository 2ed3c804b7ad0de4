#pragma once

#include "schedule/ui/taskschedulepage.h"

// A wizard page for a task that runs every so many weeks or months: "每" n "周执行一次".
class StepSchedulePage : public TaskSchedulePage
{
    Q_OBJECT
protected:
    // unitText names the unit in the page's sentence ("周", "月"); maxSteps bounds n.
    StepSchedulePage(AppContext &context, TaskPlan &plan, const QString &unitText, int maxSteps,
                     QWidget *parent);

    void resetWay() override;
    void takeWay() override;

private:
    QSpinBox *m_steps = nullptr;
};
