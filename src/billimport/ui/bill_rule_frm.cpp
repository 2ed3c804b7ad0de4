/*
 * Edits the stored bill classification rules through BillMemory: the form at the top builds one
 * rule (counterparty text, category and an optional member), and the grid lists every stored rule.
 * Each add or remove is written to storage at once, sets m_changed and re-reads the whole list
 * with showRules. That keeps m_rules row for row in step with the grid, which removeCurrentRule
 * needs in order to turn a grid row into a rule number. "关闭" accepts; the caller reads changed()
 * to decide whether to reload its proposer.
 */
#include "billimport/ui/bill_rule_frm.h"

#include "data/appcontext.h"
#include "data/messages.h"
#include "data/ui/prompt.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

Tbill_rule_frm::Tbill_rule_frm(AppContext &context, QList<BookableCategory> categories,
                               QList<QPair<QString, QString>> members, const BillRule &proposed,
                               QWidget *parent)
    : AppDialog(context, parent), m_categories(std::move(categories)), m_members(std::move(members))
{
    setObjectName(QStringLiteral("Tbill_rule_frm"));
    setWindowTitle(tr("账单分类规则"));
    setModal(true);

    m_contains = new QLineEdit(proposed.counterpartyContains, this);
    m_contains->setObjectName(QStringLiteral("contains_edt"));
    m_contains->setMaxLength(50);
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("item_cmb"));
    for (const BookableCategory &category : m_categories) {
        // Categories with type code "SR" are labelled 收入, and every other type code is labelled
        // 支出.
        const QString kind = category.typeCode == QLatin1String("SR") ? tr("收入") : tr("支出");
        m_category->addItem(kind + QStringLiteral("：") + category.label(), category.code);
    }
    // findData gives -1 when the proposed category is empty or not listed, and qMax falls back to
    // the first category; with no categories at all the box stays at -1, which addRule refuses.
    m_category->setCurrentIndex(qMax(0, m_category->findData(proposed.categoryCode)));
    m_member = new QComboBox(this);
    m_member->setObjectName(QStringLiteral("member_cmb"));
    // The first entry carries an empty code, so a rule saved with it names no member.
    m_member->addItem(tr("（不指定）"), QString());
    for (const auto &[code, name] : m_members)
        m_member->addItem(name, code);
    // An empty or unknown proposed member falls back to "（不指定）" at index 0.
    m_member->setCurrentIndex(qMax(0, m_member->findData(proposed.memberCode)));
    auto *add = new QPushButton(tr("添加规则"), this);
    add->setObjectName(QStringLiteral("add_btn"));

    m_list = new QTableWidget(0, 3, this);
    m_list->setObjectName(QStringLiteral("rules_grid"));
    m_list->setHorizontalHeaderLabels({tr("交易对方包含"), tr("科目"), tr("成员")});
    // The grid is read-only; rules change only through the add and delete buttons.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setColumnWidth(0, 160);
    m_list->setColumnWidth(1, 200);
    auto *remove = new QPushButton(tr("删除规则"), this);
    remove->setObjectName(QStringLiteral("delete_btn"));
    auto *close = new QPushButton(tr("关闭"), this);
    close->setObjectName(QStringLiteral("close_btn"));
    // No button becomes the default when it gets focus, so Enter in the text field does not add,
    // delete or close by accident.
    for (QPushButton *button : {add, remove, close})
        button->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(tr("交易对方包含："), m_contains);
    form->addRow(tr("记为科目："), m_category);
    form->addRow(tr("成员："), m_member);
    auto *addRow = new QHBoxLayout;
    addRow->addStretch(1);
    addRow->addWidget(add);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(remove);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(addRow);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(560, 440);

    connect(add, &QPushButton::clicked, this, &Tbill_rule_frm::addRule);
    connect(remove, &QPushButton::clicked, this, &Tbill_rule_frm::removeCurrentRule);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    showRules();
}

// A code that matches no bookable category gets the "（已删除的科目）" label instead of an empty cell.
QString Tbill_rule_frm::categoryLabel(const QString &code) const
{
    for (const BookableCategory &category : m_categories) {
        if (category.code == code)
            return category.label();
    }
    return tr("（已删除的科目）");
}

void Tbill_rule_frm::showRules()
{
    // When reading fails, both m_rules and the grid keep their previous contents.
    const Result<QList<BillRule>> rules = BillMemory(context()).rules();
    if (!Prompt::instance().succeeded(rules))
        return;
    m_rules = *rules;
    m_list->setRowCount(int(m_rules.size()));
    for (int row = 0; row < m_rules.size(); ++row) {
        const BillRule &rule = m_rules[row];
        QString member;
        // A member code that matches no listed member leaves the cell empty; if codes repeat, the
        // last match wins.
        for (const auto &[code, name] : m_members) {
            if (code == rule.memberCode)
                member = name;
        }
        const QString cells[] = {rule.counterpartyContains, categoryLabel(rule.categoryCode), member};
        for (int column = 0; column < 3; ++column)
            m_list->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

void Tbill_rule_frm::addRule()
{
    // Trimming makes a whitespace-only entry count as empty, and no spaces from the ends are
    // stored.
    const QString contains = m_contains->text().trimmed();
    if (contains.isEmpty()) {
        refuse(tr("请输入交易对方包含的文字，例如“美团”。"), m_contains);
        return;
    }
    // This can only be -1 when the category list was empty.
    if (m_category->currentIndex() < 0) {
        refuse(tr("请选择科目。"), m_category);
        return;
    }
    // The rule number is left at 0 here; removal later uses the number read back by showRules.
    const BillRule rule{0, contains, m_category->currentData().toString(),
                        m_member->currentData().toString()};
    // A failed write leaves m_changed and the grid as they were.
    if (!Prompt::instance().succeeded(BillMemory(context()).addRule(rule)))
        return;
    m_changed = true;
    showRules();
}

void Tbill_rule_frm::removeCurrentRule()
{
    const int row = m_list->currentRow();
    // Covers the case where no row is selected, and any row beyond the rules last read.
    if (row < 0 || row >= m_rules.size())
        return;
    // This reference into m_rules stays valid until showRules replaces the list, which happens
    // only after rule.number has been used.
    const BillRule &rule = m_rules[row];
    if (!Prompt::instance().ask(Messages::systemTitle(),
                                tr("你确认要删除规则“交易对方包含%1”吗？").arg(rule.counterpartyContains)))
        return;
    if (!Prompt::instance().succeeded(BillMemory(context()).removeRule(rule.number)))
        return;
    m_changed = true;
    showRules();
}
