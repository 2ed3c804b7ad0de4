#include "warning/ui/warn_4_frm.h"

#include "data/appclock.h"
#include "warning/warnsetup.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QDateEdit *dateField(QWidget *owner, const QString &name)
{
    auto *field = new QDateEdit(owner);
    field->setObjectName(name);
    field->setCalendarPopup(true);
    field->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return field;
}
} // namespace

Twarn_4_frm::Twarn_4_frm(AppContext &context, WarnRule &answers, QWidget *parent)
    : GuidePage(context, Place::Middle, parent), m_answers(answers)
{
    setObjectName(QStringLiteral("Twarn_4_frm"));
    m_begin = dateField(this, QStringLiteral("begin_dtp"));
    m_end = dateField(this, QStringLiteral("end_dtp"));

    auto *way = new QGroupBox(tr("预警方式"), this);
    m_everyTime = new QRadioButton(WarnSetup::wayText(QStringLiteral("1")), way);
    m_everyTime->setObjectName(QStringLiteral("unpause_rbt"));
    m_once = new QRadioButton(WarnSetup::wayText(QStringLiteral("0")), way);
    m_once->setObjectName(QStringLiteral("pause_rbt"));
    auto *wayLayout = new QVBoxLayout(way);
    wayLayout->addWidget(m_everyTime);
    wayLayout->addWidget(m_once);

    body()->addWidget(new QLabel(tr("请根据您的实际情况设置预警时间和方式："), this));
    auto *form = new QFormLayout;
    form->addRow(tr("预警生效时间："), m_begin);
    form->addRow(tr("预警失效时间："), m_end);
    body()->addLayout(form);
    body()->addWidget(way);
}

void Twarn_4_frm::enter(bool returnedTo)
{
    if (returnedTo)
        return;
    m_begin->setDate(AppClock::today());
    m_end->setDate(openEnd());
    m_everyTime->setChecked(true);
}

bool Twarn_4_frm::leaveForward()
{
    if (m_end->date() < m_begin->date()) {
        refuse(tr("开始时间不能大于结束时间，请正确设置时间"), m_end);
        return false;
    }
    m_answers.begin = m_begin->date();
    m_answers.end = m_end->date();
    m_answers.wayFlag = m_everyTime->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return true;
}
