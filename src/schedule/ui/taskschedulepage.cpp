/*
 * Gives the day, week and month pages one DatesPage with fixed captions. It moves the task's dates
 * between the plan and the date fields. Each subclass handles its own way of running through
 * resetWay and takeWay.
 */
#include "schedule/ui/taskschedulepage.h"

#include "schedule/tasksetup.h"

#include <QSpinBox>

TaskSchedulePage::TaskSchedulePage(AppContext &context, TaskPlan &plan, QWidget *parent)
    : DatesPage(context,
                {tr("请根据您的实际情况设置执行时间和方式："), tr("计划开始时间："),
                 tr("计划结束时间："), tr("执行方式")},
                parent),
      m_plan(plan)
{
}

void TaskSchedulePage::enter(bool returnedTo)
{
    const AutoTask &task = m_plan.task;
    // The dates are shown only when both are valid. If either is missing, showDates gets two null
    // QDates.
    const bool datesGiven = task.begin.isValid() && task.end.isValid();
    showDates(datesGiven ? task.begin : QDate(), datesGiven ? task.end : QDate());
    // Returning to the page keeps what the user set there. Only a fresh entry resets the way of
    // running.
    if (!returnedTo)
        resetWay();
}

QSpinBox *TaskSchedulePage::countField(const QString &name, int minimum, int maximum)
{
    auto *field = new QSpinBox(this);
    field->setObjectName(name);
    field->setRange(minimum, maximum);
    return field;
}

int TaskSchedulePage::countIn(QSpinBox *field)
{
    // A field typed empty shows its last count again, so the count read is the one shown.
    field->interpretText();
    return field->value();
}

void TaskSchedulePage::keep(const QDate &begin, const QDate &end)
{
    // takeWay runs before the dates are stored, so each subclass writes its own fields into the
    // same task.
    takeWay();
    m_plan.task.begin = begin;
    m_plan.task.end = end;
}
