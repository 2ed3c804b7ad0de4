#pragma once

#include "data/ui/childwindow.h"
#include "purse/pursebalances.h"

class DataGrid;
class QAction;
class QStandardItemModel;

// "资金账户": the purses of the logged-in account with their kind, card tail and balance
// today, and a last line "合计" with the net worth. Purses are added, edited, stopped and
// started again, and deleted while nothing is booked in them; money is moved between them
// ("转账"), a purse's statement is opened (double click), and its real balance is checked
// ("核对余额"). Follows every change of entries and purses.
class Tpurse_frm : public ChildWindow
{
    Q_OBJECT
public:
    explicit Tpurse_frm(AppContext &context, QWidget *parent = nullptr);

    void init() override;
    void refresh();

    DataGrid *grid() const { return m_grid; }
    // The purse of the current row; empty on the total line or with no row.
    QString currentPurse() const;
    bool selectPurse(const QString &code);

    void addPurse();
    void editCurrent();
    void toggleCurrent();
    void deleteCurrent();
    void transfer();
    void openStatement();
    void checkBalance();

private:
    const PurseBalance *currentBalance() const;
    void updateActions();

    QList<PurseBalance> m_balances;
    QStandardItemModel *m_model = nullptr;
    DataGrid *m_grid = nullptr;
    QAction *m_toggle = nullptr;
    QList<QAction *> m_rowActions;
};
