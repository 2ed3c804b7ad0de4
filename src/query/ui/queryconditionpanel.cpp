/*
 * Lays out the condition fields of a query window in two grid rows and converts between those
 * fields and EntryQuery::Conditions. The panel holds no search logic: its buttons, and Enter in
 * the remark field, only emit searchRequested, resetRequested and clearRequested for the window
 * that owns it. Its lists are filled from the shared EntryQuery, each ending with PickList's "all"
 * entry, and picking a big category refills the small list. The purse list is read back by its
 * item data, the other lists by their shown text.
 */
#include "query/ui/queryconditionpanel.h"

#include "data/amounts.h"
#include "data/picklist.h"
#include "data/ui/prompt.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Both date fields get a calendar popup and a year-month-day format.
QDateEdit *dateEdit(QWidget *owner, const QString &name)
{
    auto *edit = new QDateEdit(owner);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return edit;
}

QComboBox *list(QWidget *owner, const QString &name)
{
    auto *combo = new QComboBox(owner);
    combo->setObjectName(name);
    combo->setMinimumWidth(120);
    return combo;
}
} // namespace

QueryConditionPanel::QueryConditionPanel(EntryQuery &query, QWidget *parent)
    : QWidget(parent), m_query(query)
{
    setObjectName(QStringLiteral("Panel1"));
    m_begin = dateEdit(this, QStringLiteral("begin_dtp"));
    m_end = dateEdit(this, QStringLiteral("end_dtp"));
    m_beginAmount = new QLineEdit(this);
    m_beginAmount->setObjectName(QStringLiteral("begin_amt_edt"));
    m_endAmount = new QLineEdit(this);
    m_endAmount->setObjectName(QStringLiteral("end_amt_edt"));
    m_big = list(this, QStringLiteral("big_item_cmb"));
    m_small = list(this, QStringLiteral("item_cmb"));
    m_member = list(this, QStringLiteral("obj_cmb"));
    m_remark = new QLineEdit(this);
    m_remark->setObjectName(QStringLiteral("remark_edt"));
    m_purse = list(this, QStringLiteral("purse_cmb"));
    auto *go = new QPushButton(tr("查询"), this);
    go->setObjectName(QStringLiteral("go_btn"));
    auto *reset = new QPushButton(tr("重置"), this);
    reset->setObjectName(QStringLiteral("reset_btn"));
    auto *clear = new QPushButton(tr("清空"), this);
    clear->setObjectName(QStringLiteral("clear_btn"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(6);
    const auto label = [this](const QString &text) {
        auto *shown = new QLabel(text, this);
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return shown;
    };
    grid->addWidget(label(tr("时间段：从")), 0, 0);
    grid->addWidget(m_begin, 0, 1);
    grid->addWidget(label(tr("到")), 0, 2);
    grid->addWidget(m_end, 0, 3);
    grid->addWidget(label(tr("科目大类：")), 0, 4);
    grid->addWidget(m_big, 0, 5);
    grid->addWidget(label(tr("科目小类：")), 0, 6);
    grid->addWidget(m_small, 0, 7);
    grid->addWidget(label(tr("资金账户：")), 0, 8);
    grid->addWidget(m_purse, 0, 9);
    grid->addWidget(go, 0, 10);
    grid->addWidget(reset, 0, 11);
    grid->addWidget(label(tr("金额：从")), 1, 0);
    grid->addWidget(m_beginAmount, 1, 1);
    grid->addWidget(label(tr("到")), 1, 2);
    grid->addWidget(m_endAmount, 1, 3);
    grid->addWidget(label(tr("帐务对象：")), 1, 4);
    grid->addWidget(m_member, 1, 5);
    grid->addWidget(label(tr("备注关键字：")), 1, 6);
    grid->addWidget(m_remark, 1, 7);
    grid->addWidget(clear, 1, 10);
    grid->setColumnStretch(10, 1);

    connect(m_big, &QComboBox::activated, this, &QueryConditionPanel::bigPicked);
    connect(go, &QPushButton::clicked, this, &QueryConditionPanel::searchRequested);
    connect(reset, &QPushButton::clicked, this, &QueryConditionPanel::resetRequested);
    connect(clear, &QPushButton::clicked, this, &QueryConditionPanel::clearRequested);
    connect(m_remark, &QLineEdit::returnPressed, this, &QueryConditionPanel::searchRequested);
}

// The "all" entry is added even when the names failed to load, so every list always has something
// to pick.
void QueryConditionPanel::fill(QComboBox *list, const Result<QStringList> &names,
                               const QString &selection)
{
    list->clear();
    if (Prompt::instance().succeeded(names))
        list->addItems(*names);
    list->addItem(PickList::allEntries());
    // A selection that is not in the list makes findText return -1, which leaves the list with no
    // current item and an empty tooltip.
    list->setCurrentIndex(list->findText(selection, Qt::MatchExactly));
    list->setToolTip(list->currentText());
}

void QueryConditionPanel::fillLists()
{
    // Filling the lists also puts the dates, amounts and keyword back to the cleared conditions,
    // so a caller that wants other values sets them afterwards.
    const EntryQuery::Conditions cleared = m_query.cleared();
    m_begin->setDate(cleared.beginDate);
    m_end->setDate(cleared.endDate);
    m_beginAmount->setText(cleared.beginAmount);
    m_endAmount->setText(cleared.endAmount);
    m_remark->clear();
    // The big list is filled first so that bigPicked builds the small list for its current entry,
    // "全部".
    fill(m_big, m_query.bigNames(), PickList::allEntries());
    bigPicked();
    fill(m_member, m_query.memberNames(), PickList::allEntries());
    m_purse->clear();
    // Each purse item keeps a code as its data: empty for every purse, noPurse() for entries
    // without one, then each purse's own code, which is what conditions() reads back.
    m_purse->addItem(PickList::allEntries(), QString());
    m_purse->addItem(tr("未指定"), EntryQuery::noPurse());
    const Result<QList<QPair<QString, QString>>> purses = m_query.purses();
    if (Prompt::instance().succeeded(purses)) {
        for (const auto &[code, name] : *purses)
            m_purse->addItem(name, code);
    }
    m_purse->setCurrentIndex(0);
}

void QueryConditionPanel::setPurse(const QString &purse)
{
    // An unknown code gives -1, which is clamped to 0, the "all" entry.
    m_purse->setCurrentIndex(qMax(0, m_purse->findData(purse)));
}

void QueryConditionPanel::bigPicked()
{
    // The small list follows the big name currently shown, whether it was picked or set from
    // outside.
    fill(m_small, m_query.smallNamesAfterPick(m_big->currentText()), PickList::allEntries());
}

EntryQuery::Conditions QueryConditionPanel::conditions() const
{
    // The values must follow the order of Conditions' fields; the purse is the only one read from
    // item data rather than from the shown text.
    return {m_begin->date(),       m_end->date(),         m_beginAmount->text(),
            m_endAmount->text(),   m_big->currentText(),  m_small->currentText(),
            m_member->currentText(), m_remark->text(), m_purse->currentData().toString()};
}

void QueryConditionPanel::setConditions(const QString &bigName, const QString &smallName,
                                        const QString &remark, const QString &memberName,
                                        double endAmount, double beginAmount,
                                        const QDate &endDate, const QDate &beginDate)
{
    m_begin->setDate(beginDate);
    m_end->setDate(endDate);
    m_beginAmount->setText(Amounts::text(beginAmount));
    m_endAmount->setText(Amounts::text(endAmount));
    // A big name missing from the list leaves it with no selection, yet the small list is still
    // filled from bigName itself.
    m_big->setCurrentIndex(m_big->findText(bigName, Qt::MatchExactly));
    fill(m_small, m_query.smallNamesForSetting(bigName), smallName);
    m_member->setCurrentIndex(m_member->findText(memberName, Qt::MatchExactly));
    m_remark->setText(remark);
}

void QueryConditionPanel::focusField(EntryQuery::Check::Field field)
{
    switch (field) {
    case EntryQuery::Check::Field::BeginDate: m_begin->setFocus(); break;
    case EntryQuery::Check::Field::BeginAmount: m_beginAmount->setFocus(); break;
    case EntryQuery::Check::Field::EndAmount: m_endAmount->setFocus(); break;
    // With no failed field the focus stays where it is.
    case EntryQuery::Check::Field::None: break;
    }
}
