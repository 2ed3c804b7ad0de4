#pragma once

#include "data/ui/datespage.h"

class QSpinBox;
struct TaskPlan;

// What the task wizard's day, week and month pages share: the first and last day of the task
// and the group "执行方式" in which each page sets how often the task runs. The dates belong
// to the task, so whichever of the pages comes up shows the dates stored last; each page keeps
// its own way of running while the wizard is open.
class TaskSchedulePage : public DatesPage
{
    Q_OBJECT
public:
    void enter(bool returnedTo) override;

protected:
    TaskSchedulePage(AppContext &context, TaskPlan &plan, QWidget *parent);

    TaskPlan &plan() const { return m_plan; }

    // A field for a count of days, weeks or months. It only ever holds a whole number in its
    // range: a count typed away is put back as the user leaves the field.
    QSpinBox *countField(const QString &name, int minimum, int maximum);
    // The count the field shows.
    static int countIn(QSpinBox *field);

    // Sets the way of running as it first appears.
    virtual void resetWay() = 0;
    // Keeps the way of running in the plan.
    virtual void takeWay() = 0;

    void keep(const QDate &begin, const QDate &end) override;

private:
    TaskPlan &m_plan;
};
