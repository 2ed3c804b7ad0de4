/*
 * The wizard page for what a task writes. CategoryAmountPage supplies the category lists, amount,
 * member and remark, and this class adds the purse list, whose kind follows the chosen big
 * category. leaveForward checks the category, a possible duplicate task, the amount and the
 * category's type, and only after all of them pass does it copy the choices into the shared
 * TaskPlan. A refused page therefore leaves the plan as it was. restart clears the confirmation
 * and the purse.
 */
#include "schedule/ui/plan_2_frm.h"

#include "data/ui/prompt.h"
#include "schedule/tasksetup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

Tplan_2_frm::Tplan_2_frm(AppContext &context, TaskPlan &plan, QWidget *parent)
    : CategoryAmountPage(context,
                         {QStringLiteral("Tplan_2_frm"), tr("请您选择要定期运行的科目："),
                          tr("录入金额："), tr("财务对象："), tr("任务备注："),
                          [this](const QString &parent) { return m_items.categoriesUnder(parent); }},
                         parent),
      m_plan(plan), m_items(context), m_tasks(context), m_purse(this)
{
    // Inserted above the form's last row.
    form()->insertRow(form()->rowCount() - 1, m_purse.label(), m_purse.list());
    // The big categories are all of one kind or mixed; the label follows the one chosen.
    connect(categories().bigList(), &QComboBox::currentIndexChanged, this,
            &Tplan_2_frm::followCategoryKind);
}

void Tplan_2_frm::followCategoryKind()
{
    // A big category's code starts with its type: "SR_01".
    const QString code = categories().bigList()->currentData().toString();
    // A code too short or of an unknown type falls back to Payout.
    m_purse.setKind(EntryKinds::fromTypeCode(code.left(2)).value_or(EntryKind::Payout));
}

void Tplan_2_frm::restart()
{
    // After a restart, a category with a task already is asked about again.
    m_confirmedCategory.clear();
    m_purse.fill(context(), QString());
    followCategoryKind();
}

bool Tplan_2_frm::anotherTaskWanted(const QString &categoryCode)
{
    // Once the user has agreed to a category, leaving forward again with it, for example after
    // going back, neither queries the store nor asks a second time.
    if (categoryCode == m_confirmedCategory)
        return true;
    Prompt &prompt = Prompt::instance();
    const Result<bool> planned = m_tasks.categoryHasTask(categoryCode);
    // A failed read is reported and keeps the user on the page.
    if (!prompt.succeeded(planned))
        return false;
    if (!*planned)
        return true;
    if (!prompt.ask(Messages::systemTitle(),
                    tr("您已经为该科目计划了任务，是否确定要计划该科目的另一个任务？")))
        return false;
    // Only a yes is remembered. Choosing another category means that one gets its own check.
    m_confirmedCategory = categoryCode;
    return true;
}

bool Tplan_2_frm::leaveForward()
{
    const QString code = categories().chosenCode();
    // Without categories there is nothing a task could write.
    if (code.isEmpty()) {
        refuse(tr("没有任何数据,请先进行有效设置!"), nullptr);
        return false;
    }
    if (!anotherTaskWanted(code))
        return false;
    // amountProblem returns an empty text when the amount is accepted and writes the amount into
    // `amount`.
    double amount = 0;
    if (const QString problem = TaskSetup::amountProblem(amountField()->text(), &amount);
        !problem.isEmpty()) {
        refuse(problem, amountField());
        return false;
    }
    // The type comes from the item table, not from the code's prefix.
    const Result<QString> type = m_items.categoryType(code);
    if (!Prompt::instance().succeeded(type))
        return false;

    AutoTask &task = m_plan.task;
    task.categoryCode = code;
    task.categoryName = categories().chosenName();
    task.categoryType = *type;
    task.amount = amount;
    task.memberCode = memberCode();
    task.remark = remark();
    task.purseCode = m_purse.chosenCode();
    m_plan.purseName = m_purse.chosenName();
    m_plan.bigCategoryName = categories().bigName();
    m_plan.memberName = memberName();
    return true;
}
