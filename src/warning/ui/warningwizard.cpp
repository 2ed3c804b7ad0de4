/*
 * Builds the warning rule wizard from five pages that share one answers record. The last page is
 * the summary page, kept in a guarded pointer. exec clears the answers, runs the pages and
 * succeeds only when the summary page reports the rule saved.
 */
#include "warning/ui/warningwizard.h"

#include "warning/ui/warn_1_frm.h"
#include "warning/ui/warn_2_frm.h"
#include "warning/ui/warn_3_frm.h"
#include "warning/ui/warn_4_frm.h"
#include "warning/ui/warn_7_frm.h"

#include <QCoreApplication>

WarningWizard::WarningWizard(AppContext &context, WarnRule &answers, QWidget *parent)
    : m_answers(answers), m_pages(caption())
{
    m_pages.addPage(new Twarn_1_frm(context, parent));
    m_pages.addPage(new Twarn_2_frm(context, answers, parent));
    m_pages.addPage(new Twarn_3_frm(context, answers, parent));
    m_pages.addPage(new Twarn_4_frm(context, answers, parent));
    m_summary = new Twarn_7_frm(context, answers, parent);
    m_pages.addPage(m_summary);
}

QString WarningWizard::caption()
{
    return QCoreApplication::translate("WarningWizard", "财务预警设置向导");
}

bool WarningWizard::exec()
{
    // Resetting the answers stops a second run from starting with the previous rule's values.
    m_answers = WarnRule();
    // Because m_summary is a QPointer, this is false if the summary page has already been
    // destroyed.
    return m_pages.run() && m_summary && m_summary->saved();
}
