#pragma once

#include "data/ui/categorylists.h"
#include "data/ui/guidepage.h"
#include "masterdata/itemstore.h"
#include "schedule/taskstore.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
struct TaskPlan;

// The task wizard's page for what the task writes: a big category of expense or income, a
// small one under it (none: the big one itself), the amount, the member it is for and a
// remark. The member list keeps each member's code beside the name.
class Tplan_2_frm : public GuidePage
{
    Q_OBJECT
public:
    Tplan_2_frm(AppContext &context, TaskPlan &plan, QWidget *parent = nullptr);

    void enter(bool returnedTo) override;

    static constexpr int maxRemarkCharacters = 200;

protected:
    bool leaveForward() override;

private:
    void fillMembers();
    // Whether the user wants the category although it has a task already; asked once.
    bool anotherTaskWanted(const QString &categoryCode);

    TaskPlan &m_plan;
    ItemStore m_items;
    TaskStore m_tasks;
    CategoryLists m_categories;
    QLineEdit *m_amount = nullptr;
    QComboBox *m_member = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    QString m_confirmedCategory; // a category the user agreed to plan once more
};
