/*
 * A dialog that edits an existing task on top of RecordEditDialog. The base dialog shows the name,
 * category, dates and amount taken from record() and checks the amount through amountProblem. This
 * class adds a purse list, plus a display of the schedule in the way() area that can only be read.
 * fillWay fills that display from the task. store copies the entered values onto a copy of the
 * loaded task and writes it as an update, so the unit, the day counts, the last run and the status
 * are written back unchanged.
 */
#include "schedule/ui/autoer_edit_frm.h"

#include "data/cycleunit.h"
#include "data/ui/prompt.h"
#include "schedule/tasksetup.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

Tautoer_edit_frm::Tautoer_edit_frm(AppContext &context, const AutoTask &task, QWidget *parent)
    : RecordEditDialog(context,
                       {QStringLiteral("Tautoer_edit_frm"), tr("自动录入编辑"), tr("任务名称："),
                        tr("科目对象："), tr("录入金额："), tr("任务名称不能为空"),
                        ShownFields::ReadOnly},
                       parent),
      m_task(task), m_store(context), m_purse(this)
{
    // The purse list's kind follows the category's type. An unknown or empty type falls back to
    // Payout.
    m_purse.setKind(EntryKinds::fromTypeCode(m_task.categoryType).value_or(EntryKind::Payout));
    form()->addRow(m_purse.label(), m_purse.list());
    m_unit = shownField(way(), QStringLiteral("cyc_unit_edt"));
    m_cycle = shownField(way(), QStringLiteral("cyc_edt"));
    m_cycle->setFixedWidth(50);
    m_cycleUnit = new QLabel(way());
    m_cycleUnit->setObjectName(QStringLiteral("cyc_unit_lbl"));
    // Holds the run and pause day fields; fillWay shows it only for day-unit tasks.
    m_dayBlocks = new QWidget(way());
    m_runDays = shownField(m_dayBlocks, QStringLiteral("run_edt"));
    m_runDays->setFixedWidth(50);
    m_pauseDays = shownField(m_dayBlocks, QStringLiteral("pause_edt"));
    m_pauseDays->setFixedWidth(50);
    auto *blocks = new QHBoxLayout(m_dayBlocks);
    blocks->setContentsMargins(0, 0, 0, 0);
    auto *label7 = new QLabel(tr("，持续执行"), m_dayBlocks);
    label7->setObjectName(QStringLiteral("Label7"));
    blocks->addWidget(label7);
    blocks->addWidget(m_runDays);
    blocks->addWidget(new QLabel(tr("天，间隔"), m_dayBlocks));
    blocks->addWidget(m_pauseDays);
    blocks->addWidget(new QLabel(tr("天"), m_dayBlocks));
    auto *every = new QHBoxLayout;
    every->addWidget(new QLabel(tr("每"), way()));
    every->addWidget(m_cycle);
    every->addWidget(m_cycleUnit);
    every->addWidget(m_dayBlocks);
    every->addStretch(1);
    auto *wayLayout = new QFormLayout(way());
    wayLayout->addRow(tr("周期单位："), m_unit);
    wayLayout->addRow(every);
}

RecordEditDialog::Values Tautoer_edit_frm::record() const
{
    return {m_task.name, m_task.categoryName, m_task.begin, m_task.end, m_task.amount};
}

void Tautoer_edit_frm::fillWay()
{
    // Fills the purse list, passing the task's stored purse code.
    m_purse.fill(context(), m_task.purseCode);
    m_unit->setText(m_task.unitName);
    m_cycle->setText(QString::number(m_task.cycDays));
    m_cycleUnit->setText(m_task.unitName + tr("执行一次"));
    // The run and pause counts only apply to tasks counted in days.
    m_dayBlocks->setVisible(m_task.unitCode == CycleUnit::day());
    m_runDays->setText(QString::number(m_task.runDays));
    m_pauseDays->setText(QString::number(m_task.pauseDays));
}

QString Tautoer_edit_frm::amountProblem(const QString &text, double *amount) const
{
    return TaskSetup::amountProblem(text, amount);
}

// Starts from the loaded copy, so that every column the update rewrites keeps its stored value
// except the five set here. A failed write is reported through Prompt, and the dialog does not
// retry it.
void Tautoer_edit_frm::store(const Values &entered)
{
    AutoTask changed = m_task;
    changed.name = entered.name;
    changed.amount = entered.amount;
    changed.begin = entered.begin;
    changed.end = entered.end;
    changed.purseCode = m_purse.chosenCode();
    Prompt::instance().succeeded(m_store.setAutoer(StoreOperation::Update, changed));
}
