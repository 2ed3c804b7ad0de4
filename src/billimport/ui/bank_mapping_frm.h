#pragma once

#include "billimport/bankbill.h"
#include "data/ui/appdialog.h"

class QCheckBox;
class QComboBox;

// "指定账单的列": which column of a bank's bill holds the date, the amount and the rest, with
// the first rows shown to decide by. It opens on the guess from the column names, a card
// statement's "正数为支出" included, for the user to confirm or correct; asked once per
// header, the program remembers it, with the purse ("资金账户") the statement is of.
class Tbank_mapping_frm : public AppDialog
{
    Q_OBJECT
public:
    Tbank_mapping_frm(AppContext &context, const BillTable &rows, int headerRow,
                      const BankMapping &proposed, QWidget *parent = nullptr);

    BankMapping mapping() const;
    // The purse the statement is of; empty: none.
    QString purseCode() const;
    // Accepts when date and amount are given.
    void confirm();

private:
    QComboBox *addColumnList(const QString &name, const QStringList &header, int chosen,
                             bool optional);

    QComboBox *m_date = nullptr;
    QComboBox *m_postingDate = nullptr;
    QComboBox *m_time = nullptr;
    QComboBox *m_amount = nullptr;
    QComboBox *m_outAmount = nullptr;
    QComboBox *m_direction = nullptr;
    QComboBox *m_counterparty = nullptr;
    QComboBox *m_note = nullptr;
    QComboBox *m_status = nullptr;
    QCheckBox *m_card = nullptr;
    QComboBox *m_purse = nullptr;
};
