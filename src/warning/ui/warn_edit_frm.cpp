/*
 * Edits one stored warning rule in a dialog. record gives the base dialog the name, category,
 * dates and limit to show, and fillWay shows the period and the way. amountProblem checks the
 * typed limit, and store writes the changes back. store starts from a copy of m_rule and
 * overwrites only the name, dates, limit and way flag, so every other field reaches the update as
 * it was loaded.
 */
#include "warning/ui/warn_edit_frm.h"

#include "data/amounts.h"
#include "data/appcontext.h"
#include "data/ui/prompt.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

Twarn_edit_frm::Twarn_edit_frm(AppContext &context, const WarnRule &rule, QWidget *parent)
    : RecordEditDialog(context,
                       {QStringLiteral("Twarn_edit_frm"), tr("财务预警设置"), tr("预警名称："),
                        tr("预警科目："), tr("预警阀值："), tr("预警名称不能为空"),
                        ShownFields::Disabled},
                       parent),
      m_rule(rule), m_store(context)
{
    m_unit = shownField(this, QStringLiteral("cyc_unit_edt"));
    // The period unit gets its own row under the base dialog's fields.
    form()->addRow(tr("预警周期："), m_unit);

    m_everyTime = new QRadioButton(tr("科目数据达到阀值后每天都警示提醒"), way());
    m_everyTime->setObjectName(QStringLiteral("unpause_rbt"));
    m_once = new QRadioButton(tr("科目数据达到阀值后只预警一次"), way());
    m_once->setObjectName(QStringLiteral("pause_rbt"));
    auto *wayLayout = new QVBoxLayout(way());
    wayLayout->addWidget(m_everyTime);
    wayLayout->addWidget(m_once);
}

RecordEditDialog::Values Twarn_edit_frm::record() const
{
    return {m_rule.name, m_rule.categoryName, m_rule.begin, m_rule.end, m_rule.limit};
}

void Twarn_edit_frm::fillWay()
{
    m_unit->setText(m_rule.unitName);
    (m_rule.wayFlag == QLatin1String("1") ? m_everyTime : m_once)->setChecked(true);
}

QString Twarn_edit_frm::amountProblem(const QString &text, double *amount) const
{
    // A limit of 0 or below is taken here: it only ever warns.
    return Amounts::parse(text, amount) ? QString()
                                        : tr("您输入的金额不是有效的数值，请重新输入！");
}

void Twarn_edit_frm::store(const Values &entered)
{
    // Category, unit and number come from the loaded rule unchanged.
    WarnRule changed = m_rule;
    changed.name = entered.name;
    changed.begin = entered.begin;
    changed.end = entered.end;
    changed.limit = entered.amount;
    changed.wayFlag = m_everyTime->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // A failed update is reported by Prompt.
    Prompt::instance().succeeded(
        m_store.setWarn(StoreOperation::Update, changed, context().session().accountCode));
}
