#include "schedule/ui/plan_2_frm.h"

#include "data/appcontext.h"
#include "data/picklist.h"
#include "data/ui/memolimit.h"
#include "data/ui/prompt.h"
#include "schedule/tasksetup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

Tplan_2_frm::Tplan_2_frm(AppContext &context, TaskPlan &plan, QWidget *parent)
    : GuidePage(context, Place::Middle, parent), m_plan(plan), m_items(context), m_tasks(context),
      m_categories(this, [this](const QString &parent) { return m_items.categoriesUnder(parent); })
{
    setObjectName(QStringLiteral("Tplan_2_frm"));
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("amt_edt"));
    m_member = new QComboBox(this);
    m_member->setObjectName(QStringLiteral("obj_cmb"));
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("remark_mem"));
    m_remark->setTabChangesFocus(true);
    m_remark->setFixedHeight(80);
    MemoLimit::attach(m_remark, maxRemarkCharacters);

    body()->addWidget(new QLabel(tr("请您选择要定期运行的科目："), this));
    auto *form = new QFormLayout;
    form->addRow(tr("科目大类："), m_categories.bigList());
    form->addRow(tr("科目小类："), m_categories.smallList());
    form->addRow(tr("录入金额："), m_amount);
    form->addRow(tr("财务对象："), m_member);
    form->addRow(tr("任务备注："), m_remark);
    body()->addLayout(form);

    connect(m_member, &QComboBox::currentTextChanged, m_member, &QComboBox::setToolTip);
}

void Tplan_2_frm::enter(bool returnedTo)
{
    // Nothing changes the categories or members while the wizard is open: a page returned to
    // keeps the choices the user made.
    if (returnedTo)
        return;
    m_categories.fill();
    fillMembers();
    m_amount->setText(QStringLiteral("0"));
    m_remark->clear();
    m_confirmedCategory.clear();
}

void Tplan_2_frm::fillMembers()
{
    // Ranked as in the expense entry dialog, where most of a household's entries are made.
    const auto members = Prompt::instance().valueOr(PickList::members(
        context(), PickList::payoutEntryDialog(), context().session().accountName));
    const QSignalBlocker blocker(m_member);
    m_member->clear();
    for (const auto &[code, name] : members)
        m_member->addItem(name, code);
    m_member->setCurrentIndex(m_member->count() > 0 ? 0 : -1);
    m_member->setToolTip(m_member->currentText());
}

bool Tplan_2_frm::anotherTaskWanted(const QString &categoryCode)
{
    if (categoryCode == m_confirmedCategory)
        return true;
    Prompt &prompt = Prompt::instance();
    const Result<bool> planned = m_tasks.categoryHasTask(categoryCode);
    if (!prompt.succeeded(planned))
        return false;
    if (!*planned)
        return true;
    if (!prompt.ask(Messages::systemTitle(),
                    tr("您已经为该科目计划了任务，是否确定要计划该科目的另一个任务？")))
        return false;
    m_confirmedCategory = categoryCode;
    return true;
}

bool Tplan_2_frm::leaveForward()
{
    const QString code = m_categories.chosenCode();
    // Without categories there is nothing a task could write.
    if (code.isEmpty()) {
        refuse(tr("没有任何数据,请先进行有效设置!"), nullptr);
        return false;
    }
    if (!anotherTaskWanted(code))
        return false;
    double amount = 0;
    if (const QString problem = TaskSetup::amountProblem(m_amount->text(), &amount);
        !problem.isEmpty()) {
        refuse(problem, m_amount);
        return false;
    }
    const Result<QString> type = m_items.categoryType(code);
    if (!Prompt::instance().succeeded(type))
        return false;

    AutoTask &task = m_plan.task;
    task.categoryCode = code;
    task.categoryName = m_categories.chosenName();
    task.categoryType = *type;
    task.amount = amount;
    task.memberCode = m_member->currentData().toString();
    task.remark = m_remark->toPlainText();
    m_plan.bigCategoryName = m_categories.bigName();
    m_plan.memberName = m_member->currentText();
    return true;
}
