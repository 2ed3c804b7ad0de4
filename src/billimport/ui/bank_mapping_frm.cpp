/*
 * A dialog for the user to check or correct which column of an unrecognised bank statement holds
 * each field. Up to six non-empty rows below the header are shown as a sample. Each field has a
 * combo box whose item data is a 0-based column index, or -1 for none. A check box marks a
 * credit-card statement and a combo box picks the purse the whole statement is booked in.
 * mapping() and purseCode() read those choices back; confirm() accepts only once a date and an
 * amount column are set.
 */
#include "billimport/ui/bank_mapping_frm.h"

#include "billimport/billmemory.h"
#include "data/ui/prompt.h"
#include "purse/pursestore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int sampleRows = 6;

} // namespace

Tbank_mapping_frm::Tbank_mapping_frm(AppContext &context, const BillTable &rows, int headerRow,
                                     const BankMapping &proposed, QWidget *parent)
    : AppDialog(context, parent)
{
    setObjectName(QStringLiteral("Tbank_mapping_frm"));
    setWindowTitle(tr("指定账单的列"));
    setModal(true);
    // An out-of-range headerRow yields an empty list, and so a grid and combo boxes without
    // columns.
    const QStringList header = rows.value(headerRow);

    auto *intro = new QLabel(tr("这份账单不是支付宝或微信支付的账单。下面是按列名猜测的各列内容，请核对或改正，"
                                "程序会记住它，下次导入同样格式的账单时不再询问。"),
                             this);
    intro->setWordWrap(true);
    // The grid is as wide as the header; cells of longer rows are left out below.
    auto *sample = new QTableWidget(0, int(header.size()), this);
    sample->setObjectName(QStringLiteral("sample_grid"));
    sample->setHorizontalHeaderLabels(header);
    sample->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sample->verticalHeader()->hide();
    // Empty rows are skipped and do not count towards sampleRows.
    for (int i = headerRow + 1; i < rows.size() && sample->rowCount() < sampleRows; ++i) {
        if (rows[i].isEmpty())
            continue;
        const int row = sample->rowCount();
        sample->insertRow(row);
        for (int column = 0; column < rows[i].size() && column < header.size(); ++column)
            sample->setItem(row, column, new QTableWidgetItem(rows[i][column]));
    }

    // Date and amount are created with optional false: their placeholder "（请选择）" still carries -1,
    // which confirm() then refuses.
    m_date = addColumnList(QStringLiteral("date_cmb"), header, proposed.date, false);
    m_postingDate = addColumnList(QStringLiteral("postingDate_cmb"), header, proposed.postingDate, true);
    m_time = addColumnList(QStringLiteral("time_cmb"), header, proposed.time, true);
    m_amount = addColumnList(QStringLiteral("amount_cmb"), header, proposed.amount, false);
    m_outAmount = addColumnList(QStringLiteral("outAmount_cmb"), header, proposed.outAmount, true);
    m_direction = addColumnList(QStringLiteral("direction_cmb"), header, proposed.direction, true);
    m_counterparty = addColumnList(QStringLiteral("counterparty_cmb"), header, proposed.counterparty, true);
    m_note = addColumnList(QStringLiteral("note_cmb"), header, proposed.note, true);
    m_status = addColumnList(QStringLiteral("status_cmb"), header, proposed.status, true);
    m_card = new QCheckBox(tr("正数为支出"), this);
    m_card->setObjectName(QStringLiteral("card_chk"));
    m_card->setChecked(proposed.card);
    m_card->setToolTip(tr("信用卡账单：正数是消费，负数是退款或还款；还款是自己账户之间的转账，记为转账。"));
    // The statement is one card's or account's: every row of it is booked in that purse.
    m_purse = new QComboBox(this);
    m_purse->setObjectName(QStringLiteral("purse_cmb"));
    m_purse->addItem(tr("未指定"), QString());
    // Purses are listed only when both loads succeed; otherwise the list holds only "未指定".
    const Result<QList<Purse>> purses = PurseStore(context).list();
    const Result<QHash<QString, QString>> chosen = BillMemory(context).purseChoices(BillMemory::bankScope());
    if (Prompt::instance().succeeded(purses) && Prompt::instance().succeeded(chosen)) {
        for (const Purse &purse : *purses) {
            // Only enabled purses are offered, so a remembered purse that is now disabled is not
            // found below and the choice falls back to "未指定".
            if (purse.enabled)
                m_purse->addItem(purse.name, purse.code);
        }
        // The purse remembered for this exact header, under the bank scope, is preselected.
        // findData() returns -1 when there is none, and qMax turns that into index 0, "未指定".
        m_purse->setCurrentIndex(qMax(0, m_purse->findData(chosen->value(BankBill::headerKey(header)))));
    }
    auto *form = new QFormLayout;
    form->addRow(tr("日期："), m_date);
    form->addRow(tr("日期为空时用（记账日）："), m_postingDate);
    form->addRow(tr("时间（另起一列时）："), m_time);
    form->addRow(tr("金额（或收入金额）："), m_amount);
    form->addRow(tr("支出金额（另起一列时）："), m_outAmount);
    form->addRow(tr("收/支（借/贷）："), m_direction);
    form->addRow(tr("交易对方："), m_counterparty);
    form->addRow(tr("摘要或备注："), m_note);
    form->addRow(tr("交易状态："), m_status);
    form->addRow(tr("信用卡账单："), m_card);
    form->addRow(tr("资金账户："), m_purse);
    auto *hint = new QLabel(tr("既没有收/支列也没有支出金额列时，按金额的正负分收支：信用卡账单正数为支出，"
                               "其他账单负数为支出。交易失败、已撤销、已冲正的交易不导入。"),
                            this);
    hint->setWordWrap(true);

    auto *ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("ok_btn"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("cancel_btn"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(sample, 1);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    resize(760, 620);

    // OK goes through confirm() rather than straight to accept(), so the required columns are
    // checked first.
    connect(ok, &QPushButton::clicked, this, &Tbank_mapping_frm::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QComboBox *Tbank_mapping_frm::addColumnList(const QString &name, const QStringList &header,
                                            int chosen, bool optional)
{
    auto *list = new QComboBox(this);
    list->setObjectName(name);
    // The placeholder's data -1 is what mapping() reports for a field left without a column.
    list->addItem(optional ? tr("（无）") : tr("（请选择）"), -1);
    for (int column = 0; column < header.size(); ++column)
        list->addItem(header[column].isEmpty() ? tr("第%1列").arg(column + 1) : header[column], column);
    // A proposed column not in the list, such as -1 or one past the header, selects the
    // placeholder.
    list->setCurrentIndex(qMax(0, list->findData(chosen)));
    return list;
}

BankMapping Tbank_mapping_frm::mapping() const
{
    BankMapping mapping;
    mapping.date = m_date->currentData().toInt();
    mapping.postingDate = m_postingDate->currentData().toInt();
    mapping.time = m_time->currentData().toInt();
    mapping.amount = m_amount->currentData().toInt();
    mapping.outAmount = m_outAmount->currentData().toInt();
    mapping.direction = m_direction->currentData().toInt();
    mapping.counterparty = m_counterparty->currentData().toInt();
    mapping.note = m_note->currentData().toInt();
    mapping.status = m_status->currentData().toInt();
    mapping.card = m_card->isChecked();
    return mapping;
}

QString Tbank_mapping_frm::purseCode() const
{
    // Empty when "未指定" is chosen or no purse could be listed.
    return m_purse->currentData().toString();
}

void Tbank_mapping_frm::confirm()
{
    // Only date and amount are required. On a missing one, refuse() is called with the message and
    // the combo at fault, and the method returns without accept().
    if (mapping().date < 0) {
        refuse(tr("请指定日期所在的列。"), m_date);
        return;
    }
    if (mapping().amount < 0) {
        refuse(tr("请指定金额所在的列。"), m_amount);
        return;
    }
    accept();
}
