#pragma once

#include "billimport/bankbill.h"
#include "data/ui/appdialog.h"

class QComboBox;

// "指定账单的列": which column of a bank's bill holds the date, the amount and the rest, with
// the first rows shown to decide by. Asked once per header; the program remembers it.
class Tbank_mapping_frm : public AppDialog
{
    Q_OBJECT
public:
    Tbank_mapping_frm(AppContext &context, const BillTable &rows, int headerRow,
                      const BankMapping &proposed, QWidget *parent = nullptr);

    BankMapping mapping() const;
    // Accepts when date and amount are given.
    void confirm();

private:
    QComboBox *addColumnList(const QString &name, const QStringList &header, int chosen,
                             bool optional);

    QComboBox *m_date = nullptr;
    QComboBox *m_amount = nullptr;
    QComboBox *m_outAmount = nullptr;
    QComboBox *m_direction = nullptr;
    QComboBox *m_counterparty = nullptr;
    QComboBox *m_note = nullptr;
};
