/*
 * Builds the one "每 n <unit>执行一次" row into the inherited 执行方式 group and maps its spin box to the
 * plan's cycDays. It also clears the day page's fields, so a week or month task carries only its
 * step.
 */
#include "schedule/ui/stepschedulepage.h"

#include "schedule/tasksetup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

StepSchedulePage::StepSchedulePage(AppContext &context, TaskPlan &plan, const QString &unitText,
                                   int maxSteps, QWidget *parent)
    : TaskSchedulePage(context, plan, parent)
{
    // The count runs from 1 to maxSteps. resetWay puts it back to 1 whenever the page is entered
    // fresh rather than returned to.
    m_steps = countField(QStringLiteral("cyc_edt"), 1, maxSteps);
    auto *line = new QHBoxLayout;
    line->addWidget(new QLabel(tr("每"), this));
    line->addWidget(m_steps);
    line->addWidget(new QLabel(unitText + tr("执行一次"), this));
    line->addStretch(1);
    way()->addLayout(line);
}

void StepSchedulePage::resetWay()
{
    m_steps->setValue(1);
}

void StepSchedulePage::takeWay()
{
    AutoTask &task = plan().task;
    // countIn first commits any text being typed, so the step stored is the one the box shows.
    task.cycDays = countIn(m_steps);
    // Run and pause days are a day task's; none may linger from the day page.
    task.runDays = 0;
    task.pauseDays = 0;
    plan().pauses = false;
}
