/*
 * Builds the seven guide pages over one shared TaskPlan and gives GuideWizard a route that
 * branches after the naming page. The welcome page, page 2, the four middle pages and the summary
 * are added in that order. The route lambda chooses the next page only for the naming page and the
 * three schedule pages, and returns null for every other page.
 */
#include "schedule/ui/taskwizard.h"

#include "data/cycleunit.h"
#include "schedule/ui/plan_1_frm.h"
#include "schedule/ui/plan_2_frm.h"
#include "schedule/ui/plan_3_frm.h"
#include "schedule/ui/plan_4_frm.h"
#include "schedule/ui/plan_5_frm.h"
#include "schedule/ui/plan_6_frm.h"
#include "schedule/ui/plan_7_frm.h"

#include <QCoreApplication>

TaskWizard::TaskWizard(AppContext &context, QWidget *parent) : m_pages(caption())
{
    m_pages.addPage(new Tplan_1_frm(context, parent));
    m_pages.addPage(new Tplan_2_frm(context, m_plan, parent));
    // The lambda captures QPointers to the pages. If a page is deleted, its pointer becomes null
    // and no longer matches `from`.
    const QPointer<GuidePage> naming = new Tplan_3_frm(context, m_plan, parent);
    const QPointer<GuidePage> byDay = new Tplan_4_frm(context, m_plan, parent);
    const QPointer<GuidePage> byWeek = new Tplan_5_frm(context, m_plan, parent);
    const QPointer<GuidePage> byMonth = new Tplan_6_frm(context, m_plan, parent);
    m_summary = new Tplan_7_frm(context, m_plan, parent);
    for (GuidePage *page : {naming.data(), byDay.data(), byWeek.data(), byMonth.data()})
        m_pages.addPage(page);
    m_pages.addPage(m_summary);

    // The unit chosen on the naming page picks the one schedule page shown; every schedule
    // page leads to the summary.
    m_pages.setRoute([this, naming, byDay, byWeek, byMonth](GuidePage *from) -> GuidePage * {
        if (from == naming) {
            const QString &unit = m_plan.task.unitCode;
            // Any unit other than day or week leads to the month page, an empty unit included.
            return unit == CycleUnit::day() ? byDay : unit == CycleUnit::week() ? byWeek : byMonth;
        }
        if (from == byDay || from == byWeek || from == byMonth)
            return m_summary;
        return nullptr;
    });
}

QString TaskWizard::caption()
{
    return QCoreApplication::translate("TaskWizard", "任务计划向导");
}

bool TaskWizard::exec()
{
    // The plan is reset before each run, so a second exec starts with empty answers. Every page
    // holds a reference to this same m_plan.
    m_plan = TaskPlan();
    // If the summary page was destroyed, m_summary is null and exec reports that nothing was
    // stored.
    return m_pages.run() && m_summary && m_summary->saved();
}
