#pragma once

#include "data/ui/guidewizard.h"
#include "schedule/tasksetup.h"

#include <QPointer>

class AppContext;
class QWidget;
class Tplan_7_frm;

// "任务计划向导": puts a new entry task together page by page (what it writes, its name and
// unit, then the day, week or month schedule) and stores it for the logged-in account on the
// last page. The task list refills itself from the change notifier.
class TaskWizard
{
public:
    TaskWizard(AppContext &context, QWidget *parent = nullptr);

    // Runs the pages from the welcome page, with fresh answers; true when a task was stored.
    bool exec();

    static QString caption();

private:
    TaskPlan m_plan;
    GuideWizard m_pages;
    QPointer<Tplan_7_frm> m_summary;
};
