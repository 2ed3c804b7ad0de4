/*
 * Edits one existing entry in place. The constructor names the window for its kind, picks the
 * date-reset gesture and adds three buttons; create chooses the payout or income subclass. Every
 * non-spontaneous show, and every press of the cancel button, reloads the row through fill.
 * confirm runs the shared check with edit rules, asks the user, resolves the member code and
 * writes through EntryStore. The OK button accepts only after confirm reports the write succeeded.
 */
#include "ledger/ui/entryeditdialog.h"

#include "data/amounts.h"
#include "data/appcontext.h"
#include "data/ui/prompt.h"
#include "ledger/entrystore.h"
#include "ledger/ui/income_edit_frm.h"
#include "ledger/ui/payout_edit_frm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

EntryEditDialog::EntryEditDialog(AppContext &context, EntryKind kind, const EntryRow &row,
                                 Source source, QWidget *parent)
    : EntryDialog(context, kind, parent), m_row(row), m_source(source)
{
    const bool payout = kind == EntryKind::Payout;
    setObjectName(payout ? QStringLiteral("Tpayout_edit_frm") : QStringLiteral("Tincome_edit_frm"));
    setWindowTitle(payout ? tr("支出编辑") : tr("财务数据编辑"));
    // Payout dialogs reset the day to today on a double click, income dialogs on a single press.
    setDateResetTrigger(payout ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress);

    connect(addButton(QStringLiteral("update_btn"), tr("确    定")), &QPushButton::clicked, this,
            &EntryEditDialog::confirmAndClose);
    connect(addButton(QStringLiteral("cancel_btn"), tr("取    消")), &QPushButton::clicked, this,
            &EntryEditDialog::fill);
    connect(addButton(QStringLiteral("exit_ctn"), tr("退     出")), &QPushButton::clicked, this,
            &EntryEditDialog::confirmExit);
}

std::unique_ptr<EntryEditDialog> EntryEditDialog::create(AppContext &context, EntryKind kind,
                                                         const EntryRow &row, Source source,
                                                         QWidget *parent)
{
    if (kind == EntryKind::Payout)
        return std::make_unique<Tpayout_edit_frm>(context, row, source, parent);
    return std::make_unique<Tincome_edit_frm>(context, row, source, parent);
}

void EntryEditDialog::showEvent(QShowEvent *event)
{
    EntryDialog::showEvent(event);
    // Restoring a minimised dialog shows it again; the changes made so far stay.
    if (!event->spontaneous())
        fill();
}

void EntryEditDialog::fill()
{
    // Only the first ten characters, the yyyy-MM-dd part, are parsed.
    m_date->setDate(QDate::fromString(m_row.date.left(10), Qt::ISODate));
    // An edit never moves an entry to another category.
    for (auto [list, name] : {std::pair{m_bigItem, m_row.bigItemName()},
                              std::pair{m_item, m_row.smallItemName()}}) {
        // Each category list holds at most the row's one name and is disabled. An empty name
        // leaves the list with no current item, so chosenCategoryCode receives empty text.
        list->clear();
        if (!name.isEmpty())
            list->addItem(name);
        list->setCurrentIndex(name.isEmpty() ? -1 : 0);
        list->setEnabled(false);
    }
    m_amountEdit->setText(Amounts::text(m_row.amount));
    const Result<QString> purse = EntryStore(m_context).purseOf(m_kind, m_row.number);
    fillPurses(Prompt::instance().valueOr(purse));
    m_member->clear();
    const Result<QStringList> members = m_lookup.allMemberNames();
    if (Prompt::instance().succeeded(members))
        m_member->addItems(*members);
    // A member not in the list gives -1, meaning no current item, and confirm then writes an empty
    // member code.
    m_member->setCurrentIndex(m_member->findText(m_row.memberName, Qt::MatchExactly));
    showRemark(m_row.remark);
    m_amountEdit->setFocus();
    m_amountEdit->selectAll();
}

bool EntryEditDialog::confirm()
{
    // Edit rules: a day more than 15 days back asks for confirmation, there are no category
    // questions because the category is fixed, and a refused amount is focused only for payouts.
    if (!check({15, false, m_kind == EntryKind::Payout}))
        return false;
    if (!Prompt::instance().ask(Messages::systemTitle(), tr("您确认要保存这次的修改吗?")))
        return false;
    Prompt &prompt = Prompt::instance();
    const Result<QString> memberCode = m_member->currentText().isEmpty()
                                           ? Result<QString>(QString())
                                           : m_lookup.memberCode(m_member->currentText());
    if (!prompt.succeeded(memberCode))
        return false;
    const Result<bool> written = EntryStore(m_context).write(
        m_kind, QStringLiteral("1"), m_row.number, m_date->date(), QString(), checkedAmount(),
        *memberCode, m_remark->toPlainText(), QStringLiteral("0"), chosenPurse());
    // True only when the write call succeeded and also reported the row as written.
    return prompt.succeeded(written) && *written;
}

void EntryEditDialog::confirmAndClose()
{
    if (!confirm())
        return;
    accept();
}

void EntryEditDialog::confirmExit()
{
    if (Prompt::instance().ask(Messages::systemTitle(), tr("您确认要关闭当前窗口吗？")))
        reject();
}
