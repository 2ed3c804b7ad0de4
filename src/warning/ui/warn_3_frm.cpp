/*
 * The wizard's naming page offers a name built from the chosen category and today's date and
 * defaults the period to a month. On leaving, it keeps the typed name and the period's unit code
 * in the shared answers.
 */
#include "warning/ui/warn_3_frm.h"

#include "data/appclock.h"
#include "warning/warningperiod.h"
#include "warning/warnsetup.h"
#include "warning/warnstore.h"

Twarn_3_frm::Twarn_3_frm(AppContext &context, WarnRule &answers, QWidget *parent)
    : NamingPage(context,
                 {QStringLiteral("Twarn_3_frm"), tr("请输入预警的名称，名称可以与科目名称相同。"),
                  tr("请设定该科目预警的周期："), tr("预警名不能为空！"), false,
                  WarningPeriod::month()},
                 parent),
      m_answers(answers)
{
}

QString Twarn_3_frm::suggestedName() const
{
    // Reads the category name the previous page wrote, so it is only meaningful after that page
    // was passed forward.
    return WarnSetup::suggestedName(m_answers.categoryName, AppClock::today());
}

void Twarn_3_frm::keep(const QString &name, const QString &unitCode)
{
    m_answers.name = name;
    m_answers.unitCode = unitCode;
}
