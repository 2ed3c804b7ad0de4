#pragma once

#include "data/ui/guidepage.h"

class QLineEdit;
class QRadioButton;
struct TaskPlan;

// The task wizard's page for the task's name, offered as the category, today's date and the
// member, and the unit its runs are counted in: days, weeks or months.
class Tplan_3_frm : public GuidePage
{
    Q_OBJECT
public:
    Tplan_3_frm(AppContext &context, TaskPlan &plan, QWidget *parent = nullptr);

    void enter(bool returnedTo) override;

    static constexpr int maxNameCharacters = 200;

protected:
    bool leaveForward() override;

private:
    TaskPlan &m_plan;
    QLineEdit *m_name = nullptr;
    QRadioButton *m_day = nullptr;
    QRadioButton *m_week = nullptr;
    QRadioButton *m_month = nullptr;
};
