/*
 * Fills and reads a purse combo box whose item data is the purse code. Index 0 is 未指定 with an
 * empty code. The label changes with the entry kind and starts as the expense label.
 */
#include "schedule/ui/taskpursefield.h"

#include "data/ui/prompt.h"
#include "purse/pursestore.h"
#include "schedule/scheduletr.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

TaskPurseField::TaskPurseField(QWidget *owner)
    : m_label(new QLabel(owner)), m_list(new QComboBox(owner))
{
    m_list->setObjectName(QStringLiteral("purse_cmb"));
    m_label->setBuddy(m_list);
    setKind(EntryKind::Payout);
}

void TaskPurseField::fill(AppContext &context, const QString &chosenCode)
{
    // Blocks the combo's signals, so clearing and refilling does not send a run of index changes
    // to whoever listens.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    m_list->addItem(ScheduleTr::tr("未指定"), QString());
    const QList<Purse> purses = Prompt::instance().valueOr(PurseStore(context).list());
    for (const Purse &purse : purses) {
        // Stopped purses are left out, except the chosen one, which is kept and marked 已停用. For
        // example, a task booked to a stopped purse still shows that purse selected rather than
        // falling back to 未指定.
        if (purse.enabled)
            m_list->addItem(purse.name, purse.code);
        else if (purse.code == chosenCode)
            m_list->addItem(ScheduleTr::tr("%1（已停用）").arg(purse.name), purse.code);
    }
    // An empty code, or one no longer listed, selects index 0, which is 未指定.
    const int chosen = m_list->findData(chosenCode);
    m_list->setCurrentIndex(chosen >= 0 ? chosen : 0);
}

void TaskPurseField::setKind(EntryKind kind)
{
    m_label->setText(kind == EntryKind::Income ? ScheduleTr::tr("收款账户：")
                                               : ScheduleTr::tr("付款账户："));
}

QString TaskPurseField::chosenCode() const
{
    return m_list->currentData().toString();
}

QString TaskPurseField::chosenName() const
{
    return m_list->currentText();
}
