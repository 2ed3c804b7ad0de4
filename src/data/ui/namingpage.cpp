/*
 * Builds a naming page from its Config: a name field above three unit radio buttons. enter() fills
 * them only on a first visit, so a returning user finds what they left. leaveForward() refuses a
 * name of blanks and otherwise hands the name and the chosen unit code to the subclass's keep().
 */
#include "data/ui/namingpage.h"

#include "data/cycleunit.h"
#include "data/textrules.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

NamingPage::NamingPage(AppContext &context, const Config &config, QWidget *parent)
    : GuidePage(context, Place::Middle, parent), m_config(config)
{
    setObjectName(config.objectName);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name_edt"));
    m_name->setMaxLength(maxNameCharacters);
    m_day = new QRadioButton(tr("以天为周期"), this);
    m_day->setObjectName(QStringLiteral("day_rbt"));
    // When the Config forbids days, the day button stays visible but cannot be chosen.
    m_day->setEnabled(config.dayUnit);
    m_week = new QRadioButton(tr("以周为周期"), this);
    m_week->setObjectName(QStringLiteral("week_rbt"));
    m_month = new QRadioButton(tr("以月为周期"), this);
    m_month->setObjectName(QStringLiteral("mon_rbt"));

    body()->addWidget(new QLabel(config.intro, this));
    body()->addWidget(m_name);
    body()->addSpacing(16);
    body()->addWidget(new QLabel(config.unitQuestion, this));
    // The order on screen is day, week, month.
    for (QRadioButton *unit : {m_day, m_week, m_month})
        body()->addWidget(unit);
}

QRadioButton *NamingPage::unitButton(const QString &unitCode) const
{
    if (unitCode == CycleUnit::day())
        return m_day;
    // Any code other than the day or week code selects the month button.
    return unitCode == CycleUnit::week() ? m_week : m_month;
}

void NamingPage::enter(bool returnedTo)
{
    // A page the user returns to keeps what they typed and chose.
    if (returnedTo)
        return;
    m_name->setText(suggestedName());
    unitButton(m_config.firstUnit)->setChecked(true);
}

bool NamingPage::leaveForward()
{
    // Names are stored without spaces: a name of blanks would be stored empty.
    if (TextRules::withoutSpaces(m_name->text()).isEmpty()) {
        refuse(m_config.emptyName, m_name);
        return false;
    }
    // The name is kept as typed, spaces included. When neither day nor week is checked, the unit
    // is month.
    keep(m_name->text(), m_day->isChecked()    ? CycleUnit::day()
                         : m_week->isChecked() ? CycleUnit::week()
                                               : CycleUnit::month());
    return true;
}
