#pragma once

#include "data/ui/appdialog.h"
#include "purse/pursebalances.h"

class QLineEdit;

// "核对余额": shows what the book says a purse holds today and takes what it really holds;
// the difference is booked as an adjustment and said so, an equal balance books nothing.
class BalanceCheckDialog : public AppDialog
{
    Q_OBJECT
public:
    BalanceCheckDialog(AppContext &context, const PurseBalance &purse, QWidget *parent = nullptr);

    // True when the check went through (also when nothing needed booking).
    bool save();

private:
    PurseBalance m_purse;
    QLineEdit *m_real = nullptr;
};
