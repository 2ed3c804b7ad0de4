#include "warning/ui/warn_edit_frm.h"

#include "data/amounts.h"
#include "data/appcontext.h"
#include "data/textrules.h"
#include "data/ui/formfields.h"
#include "data/ui/prompt.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

Twarn_edit_frm::Twarn_edit_frm(AppContext &context, const WarnRule &rule, QWidget *parent)
    : AppDialog(context, parent), m_rule(rule), m_store(context)
{
    setObjectName(QStringLiteral("Twarn_edit_frm"));
    setWindowTitle(tr("财务预警设置"));
    setModal(true);

    m_name = FormFields::lineEdit(this, QStringLiteral("name_edt"));
    m_name->setMaxLength(200);
    m_category = FormFields::lineEdit(this, QStringLiteral("item_edt"));
    m_category->setEnabled(false);
    m_begin = FormFields::dateEdit(this, QStringLiteral("begin_dtp"));
    m_end = FormFields::dateEdit(this, QStringLiteral("end_dtp"));
    m_limit = FormFields::lineEdit(this, QStringLiteral("amt_edt"));
    m_unit = FormFields::lineEdit(this, QStringLiteral("cyc_unit_edt"));
    m_unit->setEnabled(false);

    auto *form = new QFormLayout;
    form->addRow(tr("预警名称："), m_name);
    form->addRow(tr("预警科目："), m_category);
    form->addRow(tr("开始时间："), m_begin);
    form->addRow(tr("结束时间："), m_end);
    form->addRow(tr("预警阀值："), m_limit);
    form->addRow(tr("预警周期："), m_unit);

    auto *way = new QGroupBox(tr("执行方式"), this);
    m_everyTime = new QRadioButton(tr("科目数据达到阀值后每天都警示提醒"), way);
    m_everyTime->setObjectName(QStringLiteral("unpause_rbt"));
    m_once = new QRadioButton(tr("科目数据达到阀值后只预警一次"), way);
    m_once->setObjectName(QStringLiteral("pause_rbt"));
    auto *wayLayout = new QVBoxLayout(way);
    wayLayout->addWidget(m_everyTime);
    wayLayout->addWidget(m_once);

    QHBoxLayout *buttons =
        FormFields::editButtons(this, [this] { return save(); }, [this] { fill(); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(way);
    layout->addLayout(buttons);
}

void Twarn_edit_frm::showEvent(QShowEvent *event)
{
    fill();
    AppDialog::showEvent(event);
    m_name->setFocus();
}

void Twarn_edit_frm::fill()
{
    m_name->setText(m_rule.name);
    m_category->setText(m_rule.categoryName);
    m_begin->setDate(m_rule.begin.isValid() ? m_rule.begin : m_begin->minimumDate());
    m_end->setDate(m_rule.end.isValid() ? m_rule.end : m_end->minimumDate());
    m_limit->setText(Amounts::text(m_rule.limit));
    m_unit->setText(m_rule.unitName);
    (m_rule.wayFlag == QLatin1String("1") ? m_everyTime : m_once)->setChecked(true);
}

bool Twarn_edit_frm::save()
{
    // Names are stored without spaces: a name of blanks would be stored empty.
    if (TextRules::withoutSpaces(m_name->text()).isEmpty()) {
        refuse(tr("预警名称不能为空"), m_name);
        return false;
    }
    if (m_end->date() < m_begin->date()) {
        refuse(tr("开始时间不能大于结束时间，请正确设置时间"), m_end);
        return false;
    }
    double limit = 0;
    if (!Amounts::parse(m_limit->text(), &limit)) {
        refuse(tr("您输入的金额不是有效的数值，请重新输入！"), m_limit);
        return false;
    }
    WarnRule changed = m_rule;
    changed.name = m_name->text();
    changed.begin = m_begin->date();
    changed.end = m_end->date();
    changed.limit = limit;
    changed.wayFlag = m_everyTime->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // A failed save is shown; the dialog closes all the same, as after any save.
    Prompt::instance().succeeded(m_store.setWarn(QStringLiteral("1"), changed,
                                                 context().session().accountCode));
    return true;
}
