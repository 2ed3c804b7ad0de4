#pragma once

#include "data/ui/appdialog.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

// "转账": money from one purse of the account to another, with an optional fee booked as an
// expense of the purse it left. A refused transfer (the same purse at both ends, an amount
// of 0 or less) shows the store's message and writes nothing; the dialog stays open.
class TransferDialog : public AppDialog
{
    Q_OBJECT
public:
    // The purse the money leaves is preselected when given.
    explicit TransferDialog(AppContext &context, const QString &fromPurse = QString(),
                            QWidget *parent = nullptr);

    // Checks and stores; true when the transfer was written.
    bool save();

private:
    void fill(const QString &fromPurse);

    QComboBox *m_from = nullptr;
    QComboBox *m_to = nullptr;
    QLineEdit *m_amount = nullptr;
    QDateEdit *m_date = nullptr;
    QLineEdit *m_fee = nullptr;
    QComboBox *m_feeCategory = nullptr;
    QLineEdit *m_remark = nullptr;
};
