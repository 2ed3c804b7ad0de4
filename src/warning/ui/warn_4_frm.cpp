/*
 * The wizard's dates page adds two radio buttons for the warning way, labelled by WarnSetup from
 * the flags "1" and "0". On leaving, it keeps the dates and the chosen flag in the answers.
 */
#include "warning/ui/warn_4_frm.h"

#include "warning/warnsetup.h"

#include <QRadioButton>
#include <QVBoxLayout>

Twarn_4_frm::Twarn_4_frm(AppContext &context, WarnRule &answers, QWidget *parent)
    : DatesPage(context,
                {tr("请根据您的实际情况设置预警时间和方式："), tr("预警生效时间："),
                 tr("预警失效时间："), tr("预警方式")},
                parent),
      m_answers(answers)
{
    setObjectName(QStringLiteral("Twarn_4_frm"));
    m_everyTime = new QRadioButton(WarnSetup::wayText(QStringLiteral("1")), this);
    m_everyTime->setObjectName(QStringLiteral("unpause_rbt"));
    m_once = new QRadioButton(WarnSetup::wayText(QStringLiteral("0")), this);
    m_once->setObjectName(QStringLiteral("pause_rbt"));
    way()->addWidget(m_everyTime);
    way()->addWidget(m_once);
}

void Twarn_4_frm::enter(bool returnedTo)
{
    // Coming back from a later page keeps what was entered; only a fresh entry clears both dates
    // and selects warning every time.
    if (returnedTo)
        return;
    showDates(QDate(), QDate());
    m_everyTime->setChecked(true);
}

void Twarn_4_frm::keep(const QDate &begin, const QDate &end)
{
    m_answers.begin = begin;
    m_answers.end = end;
    // "1" stands for every time and "0" for once, the same flags that labelled the buttons.
    m_answers.wayFlag = m_everyTime->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}
