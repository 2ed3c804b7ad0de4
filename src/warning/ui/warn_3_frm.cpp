#include "warning/ui/warn_3_frm.h"

#include "data/appclock.h"
#include "data/textrules.h"
#include "warning/warningperiod.h"
#include "warning/warnsetup.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

Twarn_3_frm::Twarn_3_frm(AppContext &context, WarnRule &answers, QWidget *parent)
    : GuidePage(context, Place::Middle, parent), m_answers(answers)
{
    setObjectName(QStringLiteral("Twarn_3_frm"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name_edt"));
    m_name->setMaxLength(maxNameCharacters);
    m_day = new QRadioButton(tr("以天为周期"), this);
    m_day->setObjectName(QStringLiteral("day_rbt"));
    // Rules are made for a week or a month; a day rule only comes with older data.
    m_day->setEnabled(false);
    m_week = new QRadioButton(tr("以周为周期"), this);
    m_week->setObjectName(QStringLiteral("week_rbt"));
    m_month = new QRadioButton(tr("以月为周期"), this);
    m_month->setObjectName(QStringLiteral("mon_rbt"));

    body()->addWidget(new QLabel(tr("请输入预警的名称，名称可以与科目名称相同。"), this));
    body()->addWidget(m_name);
    body()->addSpacing(16);
    body()->addWidget(new QLabel(tr("请设定该科目预警的周期："), this));
    for (QRadioButton *unit : {m_day, m_week, m_month})
        body()->addWidget(unit);
}

void Twarn_3_frm::enter(bool returnedTo)
{
    if (returnedTo)
        return;
    m_name->setText(WarnSetup::suggestedName(m_answers.categoryName, AppClock::today()));
    m_month->setChecked(true);
}

bool Twarn_3_frm::leaveForward()
{
    // Names are stored without spaces: a name of blanks would be stored empty.
    if (TextRules::withoutSpaces(m_name->text()).isEmpty()) {
        refuse(tr("预警名不能为空！"), m_name);
        return false;
    }
    m_answers.name = m_name->text();
    m_answers.unitCode = m_day->isChecked()    ? WarningPeriod::day()
                         : m_week->isChecked() ? WarningPeriod::week()
                                               : WarningPeriod::month();
    return true;
}
