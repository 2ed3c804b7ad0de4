/*
 * Lays out the intro, the two date fields and the way group in the GuidePage body. Subclasses fill
 * way() and implement keep; leaveForward checks the dates before it calls keep.
 */
#include "data/ui/datespage.h"

#include "data/appclock.h"
#include "data/ui/formfields.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

DatesPage::DatesPage(AppContext &context, const Config &config, QWidget *parent)
    : GuidePage(context, Place::Middle, parent)
{
    m_begin = FormFields::dateEdit(this, QStringLiteral("begin_dtp"));
    m_end = FormFields::dateEdit(this, QStringLiteral("end_dtp"));
    auto *group = new QGroupBox(config.wayTitle, this);
    m_way = new QVBoxLayout(group);

    body()->addWidget(new QLabel(config.intro, this));
    auto *form = new QFormLayout;
    form->addRow(config.beginLabel, m_begin);
    form->addRow(config.endLabel, m_end);
    body()->addLayout(form);
    body()->addWidget(group);
}

void DatesPage::showDates(const QDate &begin, const QDate &end)
{
    // An invalid date, such as a null QDate for an answer not set yet, falls back to today or to
    // openEnd.
    m_begin->setDate(begin.isValid() ? begin : AppClock::today());
    m_end->setDate(end.isValid() ? end : openEnd());
}

bool DatesPage::leaveForward()
{
    // Equal dates pass; only an end strictly before the beginning is refused, and the focus goes
    // to the end field.
    if (m_end->date() < m_begin->date()) {
        refuse(tr("开始时间不能大于结束时间，请正确设置时间"), m_end);
        return false;
    }
    // keep runs only after the check, so the wizard never stores an inverted range.
    keep(m_begin->date(), m_end->date());
    return true;
}
