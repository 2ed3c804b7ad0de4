#pragma once

#include "data/ui/summarypage.h"

class QCheckBox;
struct TaskPlan;

// The task wizard's last page: sums up the task and stores it on "完  成", then runs the due
// entry tasks at once unless "完成并立即执行" is unchecked.
class Tplan_7_frm : public SummaryPage
{
    Q_OBJECT
public:
    Tplan_7_frm(AppContext &context, TaskPlan &plan, QWidget *parent = nullptr);

    void enter(bool returnedTo) override;

protected:
    QStringList summary() const override;
    bool store() override;

private:
    TaskPlan &m_plan;
    QCheckBox *m_runNow = nullptr;
};
