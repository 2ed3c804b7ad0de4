/*
 * The day schedule page. One choice runs the task every day; the other runs it a number of days in
 * a row, then pauses a number of days, with each count from 0 to maxDays. resetWay goes back to
 * every day with both counts at 0. takeWay writes the counts into the plan's task and records
 * whether it pauses.
 */
#include "schedule/ui/plan_4_frm.h"

#include "schedule/tasksetup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

Tplan_4_frm::Tplan_4_frm(AppContext &context, TaskPlan &plan, QWidget *parent)
    : TaskSchedulePage(context, plan, parent)
{
    setObjectName(QStringLiteral("Tplan_4_frm"));
    m_everyDay = new QRadioButton(tr("每天执行，不间断"), this);
    m_everyDay->setObjectName(QStringLiteral("unpause_rbt"));
    m_withPauses = new QRadioButton(tr("并非每天都执行，有间隔"), this);
    m_withPauses->setObjectName(QStringLiteral("pause_rbt"));
    m_runDays = countField(QStringLiteral("rundays_edt"), 0, maxDays);
    m_pauseDays = countField(QStringLiteral("pausedays_edt"), 0, maxDays);

    auto *days = new QHBoxLayout;
    days->addSpacing(24);
    days->addWidget(new QLabel(tr("连续执行"), this));
    days->addWidget(m_runDays);
    days->addWidget(new QLabel(tr("天，间隔"), this));
    days->addWidget(m_pauseDays);
    days->addWidget(new QLabel(tr("天"), this));
    days->addStretch(1);
    way()->addWidget(m_everyDay);
    way()->addWidget(m_withPauses);
    way()->addLayout(days);

    // The day counts only mean something for a task that pauses.
    for (QSpinBox *count : {m_runDays, m_pauseDays}) {
        // Starts disabled to match the every-day choice that resetWay checks.
        count->setEnabled(false);
        connect(m_withPauses, &QRadioButton::toggled, count, &QSpinBox::setEnabled);
    }
}

void Tplan_4_frm::resetWay()
{
    m_everyDay->setChecked(true);
    m_runDays->setValue(0);
    m_pauseDays->setValue(0);
}

void Tplan_4_frm::takeWay()
{
    AutoTask &task = plan().task;
    const bool pauses = m_withPauses->isChecked();
    // A day task always steps by one day. An every-day task stores 0 run and 0 pause days. With
    // pauses, 2 run days and 1 pause day are stored as 2 and 1, which planText shows as
    // ,持续2天,间隔1天.
    task.cycDays = 1;
    task.runDays = pauses ? countIn(m_runDays) : 0;
    task.pauseDays = pauses ? countIn(m_pauseDays) : 0;
    plan().pauses = pauses;
}
