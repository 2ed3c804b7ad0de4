/*
 * The wizard's last page lists the answers as summary lines and inserts the rule under the
 * logged-in account; when the insert fails, Prompt reports it and store returns false.
 */
#include "warning/ui/warn_7_frm.h"

#include "data/appcontext.h"
#include "data/ui/prompt.h"
#include "warning/warnsetup.h"
#include "warning/warnstore.h"

Twarn_7_frm::Twarn_7_frm(AppContext &context, WarnRule &answers, QWidget *parent)
    : SummaryPage(context, QStringLiteral("Twarn_7_frm"), parent), m_answers(answers)
{
}

QStringList Twarn_7_frm::summary() const
{
    return WarnSetup::summaryLines(m_answers);
}

bool Twarn_7_frm::store()
{
    return Prompt::instance().succeeded(WarnStore(context()).setWarn(
        StoreOperation::Insert, m_answers, context().session().accountCode));
}
