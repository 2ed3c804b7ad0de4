#pragma once

#include "data/ui/appdialog.h"
#include "purse/purse.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

// Adds a purse ("新增资金账户") or changes one ("编辑资金账户"): name, kind, card tail,
// opening balance and date, enabled, order. The store's refusal is shown and the dialog
// stays open with what was typed.
class PurseDialog : public AppDialog
{
    Q_OBJECT
public:
    // An empty code adds a new purse.
    PurseDialog(AppContext &context, const Purse &purse, QWidget *parent = nullptr);

    // Checks and stores; true when stored. savedCode() then names the purse.
    bool save();
    QString savedCode() const { return m_purse.code; }

private:
    Purse m_purse;
    QLineEdit *m_name = nullptr;
    QComboBox *m_kind = nullptr;
    QLineEdit *m_tail = nullptr;
    QLineEdit *m_opening = nullptr;
    QDateEdit *m_openingDate = nullptr;
    QCheckBox *m_enabled = nullptr;
    QSpinBox *m_order = nullptr;
};
