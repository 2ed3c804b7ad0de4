#include "warning/ui/warn_2_frm.h"

#include "data/ui/memolimit.h"
#include "data/ui/prompt.h"
#include "warning/warnsetup.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

Twarn_2_frm::Twarn_2_frm(AppContext &context, WarnRule &answers, QWidget *parent)
    : GuidePage(context, Place::Middle, parent), m_answers(answers), m_items(context),
      m_store(context),
      m_categories(this, [this](const QString &parent) { return m_items.categoriesUnder(parent); })
{
    setObjectName(QStringLiteral("Twarn_2_frm"));
    m_limit = new QLineEdit(this);
    m_limit->setObjectName(QStringLiteral("amt_edt"));
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("remark_mem"));
    m_remark->setTabChangesFocus(true);
    m_remark->setFixedHeight(80);
    MemoLimit::attach(m_remark, maxRemarkCharacters);

    body()->addWidget(new QLabel(tr("请您选择要进行预警的科目："), this));
    auto *form = new QFormLayout;
    form->addRow(tr("科目大类："), m_categories.bigList());
    form->addRow(tr("科目小类："), m_categories.smallList());
    form->addRow(tr("预警阀值："), m_limit);
    form->addRow(tr("预警备注："), m_remark);
    body()->addLayout(form);
}

void Twarn_2_frm::enter(bool returnedTo)
{
    // Nothing changes the categories while the wizard is open: a page returned to keeps the
    // choice the user made.
    if (returnedTo)
        return;
    m_categories.fill();
    m_limit->setText(QStringLiteral("0"));
    m_remark->clear();
}

bool Twarn_2_frm::leaveForward()
{
    const QString code = m_categories.chosenCode();
    const Result<WarnSetup::LimitCheck> check =
        WarnSetup::checkCategoryAndLimit(m_store, code, m_limit->text());
    if (!Prompt::instance().succeeded(check))
        return false;
    if (!check->passed()) {
        const bool onLimit = check->field == WarnSetup::LimitCheck::Field::Limit;
        refuse(check->message, onLimit ? m_limit : nullptr);
        return false;
    }
    m_answers.categoryCode = code;
    m_answers.categoryName = m_categories.chosenName();
    m_answers.bigCategoryName = m_categories.bigName();
    m_answers.limit = check->limit;
    m_answers.remark = m_remark->toPlainText();
    return true;
}
