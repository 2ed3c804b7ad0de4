#pragma once

#include "data/ui/guidepage.h"

class QCheckBox;
class QPlainTextEdit;
struct TaskPlan;

// The task wizard's last page: sums up the task and stores it on "完  成", then runs the due
// entry tasks at once unless "完成并立即执行" is unchecked.
class Tplan_7_frm : public GuidePage
{
    Q_OBJECT
public:
    Tplan_7_frm(AppContext &context, TaskPlan &plan, QWidget *parent = nullptr);

    void enter(bool returnedTo) override;

    // Whether "完  成" stored the task.
    bool saved() const { return m_saved; }

protected:
    void finish() override;

private:
    TaskPlan &m_plan;
    QPlainTextEdit *m_summary = nullptr;
    QCheckBox *m_runNow = nullptr;
    bool m_saved = false;
};
