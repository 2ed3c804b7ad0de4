#include "schedule/ui/autoer_edit_frm.h"

#include "data/amounts.h"
#include "data/appcontext.h"
#include "data/cycleunit.h"
#include "data/ui/formfields.h"
#include "data/ui/prompt.h"
#include "schedule/tasksetup.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Tautoer_edit_frm::Tautoer_edit_frm(AppContext &context, const AutoTask &task, QWidget *parent)
    : AppDialog(context, parent), m_task(task), m_store(context)
{
    setObjectName(QStringLiteral("Tautoer_edit_frm"));
    setWindowTitle(tr("自动录入编辑"));
    setModal(true);

    m_name = FormFields::lineEdit(this, QStringLiteral("name_edt"));
    m_name->setMaxLength(200);
    m_category = FormFields::lineEdit(this, QStringLiteral("item_edt"), true);
    m_begin = FormFields::dateEdit(this, QStringLiteral("begin_dtp"));
    m_end = FormFields::dateEdit(this, QStringLiteral("end_dtp"));
    m_amount = FormFields::lineEdit(this, QStringLiteral("amt_edt"));
    auto *form = new QFormLayout;
    form->addRow(tr("任务名称："), m_name);
    form->addRow(tr("科目对象："), m_category);
    form->addRow(tr("开始时间："), m_begin);
    form->addRow(tr("结束时间："), m_end);
    form->addRow(tr("录入金额："), m_amount);

    auto *way = new QGroupBox(tr("执行方式"), this);
    m_unit = FormFields::lineEdit(way, QStringLiteral("cyc_unit_edt"), true);
    m_cycle = FormFields::lineEdit(way, QStringLiteral("cyc_edt"), true);
    m_cycle->setFixedWidth(50);
    m_cycleUnit = new QLabel(way);
    m_cycleUnit->setObjectName(QStringLiteral("cyc_unit_lbl"));
    m_dayBlocks = new QWidget(way);
    m_runDays = FormFields::lineEdit(m_dayBlocks, QStringLiteral("run_edt"), true);
    m_runDays->setFixedWidth(50);
    m_pauseDays = FormFields::lineEdit(m_dayBlocks, QStringLiteral("pause_edt"), true);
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
    every->addWidget(new QLabel(tr("每"), way));
    every->addWidget(m_cycle);
    every->addWidget(m_cycleUnit);
    every->addWidget(m_dayBlocks);
    every->addStretch(1);
    auto *wayLayout = new QFormLayout(way);
    wayLayout->addRow(tr("周期单位："), m_unit);
    wayLayout->addRow(every);

    QHBoxLayout *buttons =
        FormFields::editButtons(this, [this] { return save(); }, [this] { fill(); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(way);
    layout->addLayout(buttons);
}

void Tautoer_edit_frm::showEvent(QShowEvent *event)
{
    fill();
    AppDialog::showEvent(event);
    m_name->setFocus();
}

void Tautoer_edit_frm::fill()
{
    m_name->setText(m_task.name);
    m_amount->setText(Amounts::text(m_task.amount));
    m_category->setText(m_task.categoryName);
    m_begin->setDate(m_task.begin.isValid() ? m_task.begin : m_begin->minimumDate());
    m_end->setDate(m_task.end.isValid() ? m_task.end : m_end->minimumDate());
    m_unit->setText(m_task.unitName);
    m_cycle->setText(QString::number(m_task.cycDays));
    m_cycleUnit->setText(m_task.unitName + tr("执行一次"));
    const bool day = m_task.unitCode == CycleUnit::day();
    m_dayBlocks->setVisible(day);
    m_runDays->setText(QString::number(m_task.runDays));
    m_pauseDays->setText(QString::number(m_task.pauseDays));
}

bool Tautoer_edit_frm::save()
{
    if (m_name->text().trimmed().isEmpty()) {
        refuse(tr("任务名称不能为空"), m_name);
        return false;
    }
    if (m_end->date() < m_begin->date()) {
        refuse(tr("开始时间不能大于结束时间，请正确设置时间"), m_end);
        return false;
    }
    double amount = 0;
    if (const QString problem = TaskSetup::amountProblem(m_amount->text(), &amount);
        !problem.isEmpty()) {
        refuse(problem, m_amount);
        return false;
    }
    AutoTask changed = m_task;
    changed.name = m_name->text();
    changed.amount = amount;
    changed.begin = m_begin->date();
    changed.end = m_end->date();
    // A failed save is shown; the dialog closes all the same, as after any save.
    Prompt::instance().succeeded(m_store.setAutoer(QStringLiteral("1"), changed));
    return true;
}
