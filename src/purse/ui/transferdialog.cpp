/*
 * Builds the transfer form, fills its purse and fee-category lists, and turns the fields into one
 * Transfer that TransferStore writes. The constructor lays out the fields and calls fill; the edit
 * buttons' reset action calls fill again and their save action calls save, whose false return
 * leaves the dialog open. Lists are read through PurseChoice and ItemStore, and a read that
 * Prompt::succeeded rejects leaves that list empty or cut short rather than stopping the dialog.
 */
#include "purse/ui/transferdialog.h"

#include "data/amounts.h"
#include "data/appclock.h"
#include "data/ui/formfields.h"
#include "data/ui/prompt.h"
#include "masterdata/itemstore.h"
#include "purse/pursechoice.h"
#include "purse/pursetr.h"
#include "purse/transferstore.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

TransferDialog::TransferDialog(AppContext &context, const QString &fromPurse, QWidget *parent)
    : AppDialog(context, parent)
{
    setObjectName(QStringLiteral("TransferDialog"));
    setWindowTitle(PurseTr::tr("转账"));
    m_from = new QComboBox(this);
    m_from->setObjectName(QStringLiteral("from_purse_cmb"));
    m_to = new QComboBox(this);
    m_to->setObjectName(QStringLiteral("to_purse_cmb"));
    m_amount = FormFields::lineEdit(this, QStringLiteral("amt_edt"));
    m_date = FormFields::dateEdit(this, QStringLiteral("transfer_dtp"));
    m_fee = FormFields::lineEdit(this, QStringLiteral("fee_edt"));
    m_fee->setPlaceholderText(PurseTr::tr("没有手续费时不填"));
    m_feeCategory = new QComboBox(this);
    m_feeCategory->setObjectName(QStringLiteral("fee_item_cmb"));
    m_remark = FormFields::lineEdit(this, QStringLiteral("remark_edt"));
    for (QComboBox *list : {m_from, m_to, m_feeCategory})
        list->setMinimumWidth(220);

    auto *form = new QFormLayout;
    form->addRow(PurseTr::tr("转出账户："), m_from);
    form->addRow(PurseTr::tr("转入账户："), m_to);
    form->addRow(PurseTr::tr("转账金额："), m_amount);
    form->addRow(PurseTr::tr("转账日期："), m_date);
    form->addRow(PurseTr::tr("手续费："), m_fee);
    form->addRow(PurseTr::tr("手续费科目："), m_feeCategory);
    form->addRow(PurseTr::tr("备注："), m_remark);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The reset callback captures the purse given at construction, so a reset returns to that
    // preselection rather than to the purse currently picked.
    layout->addLayout(FormFields::editButtons(this, [this] { return save(); },
                                              [this, fromPurse] { fill(fromPurse); }));
    fill(fromPurse);
}

void TransferDialog::fill(const QString &fromPurse)
{
    Prompt &prompt = Prompt::instance();
    m_from->clear();
    m_to->clear();
    const Result<QList<Purse>> purses = PurseChoice(context()).offered();
    if (prompt.succeeded(purses)) {
        for (const Purse &purse : *purses) {
            m_from->addItem(purse.name, purse.code);
            m_to->addItem(purse.name, purse.code);
        }
    }
    // An empty or unknown purse code gives -1 from findData, which falls back to the first purse.
    const int from = m_from->findData(fromPurse);
    m_from->setCurrentIndex(from >= 0 ? from : 0);
    // The other end starts on another purse, so that only a deliberate choice makes them equal.
    m_to->setCurrentIndex(m_to->count() > 1 && m_from->currentIndex() == 0 ? 1 : 0);
    m_amount->setText(QStringLiteral("0"));
    m_date->setDate(AppClock::today());
    m_fee->clear();
    m_remark->clear();

    m_feeCategory->clear();
    const ItemStore items(context());
    // The "ZC" children of "0" are listed first, each followed by its own children, shown as
    // "big-->small" but carrying the small code; a big "A" with a small "B" gives the rows "A" and
    // "A-->B".
    const Result<ItemStore::CodeNames> bigs = items.children(QStringLiteral("ZC"), QStringLiteral("0"));
    if (!prompt.succeeded(bigs))
        return;
    for (const auto &[bigCode, bigName] : *bigs) {
        m_feeCategory->addItem(bigName, bigCode);
        const Result<ItemStore::CodeNames> smalls = items.children(QStringLiteral("ZC"), bigCode);
        // A failed read of one big item's children stops the list there and keeps the rows already
        // added.
        if (!prompt.succeeded(smalls))
            return;
        for (const auto &[smallCode, smallName] : *smalls)
            m_feeCategory->addItem(bigName + QStringLiteral("-->") + smallName, smallCode);
    }
}

bool TransferDialog::save()
{
    Transfer transfer;
    transfer.fromPurseCode = m_from->currentData().toString();
    transfer.toPurseCode = m_to->currentData().toString();
    // The amount is parsed whether or not it is blank; its range and the two purses being
    // different are left to TransferStore, whose message refuse shows.
    if (!Amounts::parse(m_amount->text(), &transfer.amount)) {
        refuse(PurseTr::tr("您输入的金额不是有效的数值，请重新输入！"), m_amount);
        return false;
    }
    // A blank fee skips parsing, so transfer.fee keeps the value a new Transfer starts with.
    if (!m_fee->text().trimmed().isEmpty() && !Amounts::parse(m_fee->text(), &transfer.fee)) {
        refuse(PurseTr::tr("手续费不是有效的金额，请重新输入！"), m_fee);
        return false;
    }
    transfer.date = m_date->date();
    transfer.feeCategoryCode = m_feeCategory->currentData().toString();
    transfer.remark = m_remark->text();
    const Result<QString> added = TransferStore(context()).add(transfer);
    if (!added) {
        // The store's failure text is shown with no field to focus.
        refuse(added.failure().text, nullptr);
        return false;
    }
    return true;
}
