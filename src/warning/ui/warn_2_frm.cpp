#include "warning/ui/warn_2_frm.h"

#include "data/ui/memolimit.h"
#include "data/ui/prompt.h"
#include "warning/warnsetup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// The list's tool tip names its choice, or says why there is none.
void showChoiceAsTip(QComboBox *list, const QString &whenEmpty)
{
    list->setToolTip(list->count() > 0 ? list->currentText() : whenEmpty);
}

void fillList(QComboBox *list, const ItemStore::CodeNames &categories)
{
    const QSignalBlocker blocker(list);
    list->clear();
    for (const auto &[code, name] : categories)
        list->addItem(name, code);
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}
} // namespace

Twarn_2_frm::Twarn_2_frm(AppContext &context, WarnRule &answers, QWidget *parent)
    : GuidePage(context, Place::Middle, parent), m_answers(answers), m_items(context),
      m_store(context)
{
    setObjectName(QStringLiteral("Twarn_2_frm"));
    m_big = new QComboBox(this);
    m_big->setObjectName(QStringLiteral("big_item_cmb"));
    m_small = new QComboBox(this);
    m_small->setObjectName(QStringLiteral("item_cmb"));
    m_limit = new QLineEdit(this);
    m_limit->setObjectName(QStringLiteral("amt_edt"));
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("remark_mem"));
    m_remark->setTabChangesFocus(true);
    m_remark->setFixedHeight(80);
    MemoLimit::attach(m_remark, maxRemarkCharacters);

    body()->addWidget(new QLabel(tr("请您选择要进行预警的科目："), this));
    auto *form = new QFormLayout;
    form->addRow(tr("科目大类："), m_big);
    form->addRow(tr("科目小类："), m_small);
    form->addRow(tr("预警阀值："), m_limit);
    form->addRow(tr("预警备注："), m_remark);
    body()->addLayout(form);

    connect(m_big, &QComboBox::currentIndexChanged, this, &Twarn_2_frm::fillSmallCategories);
    connect(m_small, &QComboBox::currentIndexChanged, this, &Twarn_2_frm::showSmallChoice);
}

void Twarn_2_frm::enter(bool returnedTo)
{
    // Nothing changes the categories while the wizard is open: a page returned to keeps the
    // choice the user made.
    if (returnedTo)
        return;
    fillBigCategories();
    m_limit->setText(QStringLiteral("0"));
    m_remark->clear();
}

void Twarn_2_frm::fillBigCategories()
{
    fillList(m_big, Prompt::instance().valueOr(WarnSetup::categoriesUnder(m_items, QStringLiteral("0"))));
    fillSmallCategories();
}

void Twarn_2_frm::fillSmallCategories()
{
    showChoiceAsTip(m_big, tr("没有任何数据,请先进行有效设置!"));
    ItemStore::CodeNames smallOnes;
    const QString bigCode = m_big->currentData().toString();
    if (!bigCode.isEmpty())
        smallOnes = Prompt::instance().valueOr(WarnSetup::categoriesUnder(m_items, bigCode));
    fillList(m_small, smallOnes);
    showSmallChoice();
}

void Twarn_2_frm::showSmallChoice()
{
    showChoiceAsTip(m_small, tr("所选的科目大类下面没有任何数据,请先进行有效设置!"));
}

bool Twarn_2_frm::leaveForward()
{
    // A big category without small ones is watched itself.
    QComboBox *chosen = m_small->currentText().isEmpty() ? m_big : m_small;
    const QString code = chosen->currentData().toString();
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
    m_answers.categoryName = chosen->currentText();
    m_answers.bigCategoryName = m_big->currentText();
    m_answers.limit = check->limit;
    m_answers.remark = m_remark->toPlainText();
    return true;
}
