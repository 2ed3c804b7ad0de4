#include "schedule/ui/taskschedulepage.h"

#include "data/appclock.h"
#include "schedule/tasksetup.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
QDateEdit *dateField(QWidget *owner, const QString &name)
{
    auto *field = new QDateEdit(owner);
    field->setObjectName(name);
    field->setCalendarPopup(true);
    field->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return field;
}
} // namespace

TaskSchedulePage::TaskSchedulePage(AppContext &context, TaskPlan &plan, QWidget *parent)
    : GuidePage(context, Place::Middle, parent), m_plan(plan)
{
    m_begin = dateField(this, QStringLiteral("begin_dtp"));
    m_end = dateField(this, QStringLiteral("end_dtp"));
    auto *group = new QGroupBox(tr("执行方式"), this);
    m_way = new QVBoxLayout(group);

    body()->addWidget(new QLabel(tr("请根据您的实际情况设置执行时间和方式："), this));
    auto *form = new QFormLayout;
    form->addRow(tr("计划开始时间："), m_begin);
    form->addRow(tr("计划结束时间："), m_end);
    body()->addLayout(form);
    body()->addWidget(group);
}

void TaskSchedulePage::enter(bool returnedTo)
{
    const AutoTask &task = m_plan.task;
    const bool datesGiven = task.begin.isValid() && task.end.isValid();
    m_begin->setDate(datesGiven ? task.begin : AppClock::today());
    m_end->setDate(datesGiven ? task.end : TaskSetup::openEnd());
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

bool TaskSchedulePage::leaveForward()
{
    if (m_end->date() < m_begin->date()) {
        refuse(tr("开始时间不能大于结束时间，请正确设置时间"), m_end);
        return false;
    }
    takeWay();
    m_plan.task.begin = m_begin->date();
    m_plan.task.end = m_end->date();
    return true;
}
