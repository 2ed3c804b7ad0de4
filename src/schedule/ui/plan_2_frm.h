#pragma once

#include "data/ui/categoryamountpage.h"
#include "masterdata/itemstore.h"
#include "schedule/taskstore.h"
#include "schedule/ui/taskpursefield.h"

struct TaskPlan;

// The task wizard's page for what the task writes: a big category of expense or income, a
// small one under it (none: the big one itself), the amount, the member it is for and a
// remark, and the purse its entries are booked in. The member list keeps each member's code
// beside the name.
class Tplan_2_frm : public CategoryAmountPage
{
    Q_OBJECT
public:
    Tplan_2_frm(AppContext &context, TaskPlan &plan, QWidget *parent = nullptr);

protected:
    bool leaveForward() override;
    void restart() override;

private:
    // Whether the user wants the category although it has a task already; asked once.
    bool anotherTaskWanted(const QString &categoryCode);
    void followCategoryKind();

    TaskPlan &m_plan;
    ItemStore m_items;
    TaskStore m_tasks;
    TaskPurseField m_purse;
    QString m_confirmedCategory; // a category the user agreed to plan once more
};
