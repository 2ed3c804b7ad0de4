#include "data/ui/categoryamountpage.h"

#include "data/appcontext.h"
#include "data/picklist.h"
#include "data/ui/memolimit.h"
#include "data/ui/prompt.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

CategoryAmountPage::CategoryAmountPage(AppContext &context, Config config, QWidget *parent)
    : GuidePage(context, Place::Middle, parent), m_categories(this, std::move(config.categories))
{
    setObjectName(config.objectName);
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("amt_edt"));
    // Made in the order of the form, which is the order Tab goes through them.
    if (!config.memberLabel.isEmpty()) {
        m_member = new QComboBox(this);
        m_member->setObjectName(QStringLiteral("obj_cmb"));
        connect(m_member, &QComboBox::currentTextChanged, m_member, &QComboBox::setToolTip);
    }
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("remark_mem"));
    m_remark->setTabChangesFocus(true);
    m_remark->setFixedHeight(80);
    MemoLimit::attach(m_remark, maxRemarkCharacters);

    body()->addWidget(new QLabel(config.intro, this));
    auto *form = m_form = new QFormLayout;
    form->addRow(tr("科目大类："), m_categories.bigList());
    form->addRow(tr("科目小类："), m_categories.smallList());
    form->addRow(config.amountLabel, m_amount);
    if (m_member)
        form->addRow(config.memberLabel, m_member);
    form->addRow(config.remarkLabel, m_remark);
    body()->addLayout(form);
}

void CategoryAmountPage::enter(bool returnedTo)
{
    // Nothing changes the categories or members while the wizard is open: a page returned to
    // keeps the choices the user made.
    if (returnedTo)
        return;
    m_categories.fill();
    if (m_member)
        fillMembers();
    m_amount->setText(QStringLiteral("0"));
    m_remark->clear();
    restart();
}

void CategoryAmountPage::fillMembers()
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

QString CategoryAmountPage::remark() const
{
    return m_remark->toPlainText();
}

QString CategoryAmountPage::memberCode() const
{
    return m_member ? m_member->currentData().toString() : QString();
}

QString CategoryAmountPage::memberName() const
{
    return m_member ? m_member->currentText() : QString();
}
