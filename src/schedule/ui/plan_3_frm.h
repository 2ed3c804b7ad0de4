#pragma once

#include "data/ui/namingpage.h"

struct TaskPlan;

// The task wizard's page for the task's name, offered as the category, today's date and the
// member, and the unit its runs are counted in: days, weeks or months.
class Tplan_3_frm : public NamingPage
{
    Q_OBJECT
public:
    Tplan_3_frm(AppContext &context, TaskPlan &plan, QWidget *parent = nullptr);

protected:
    QString suggestedName() const override;
    void keep(const QString &name, const QString &unitCode) override;

private:
    TaskPlan &m_plan;
};
