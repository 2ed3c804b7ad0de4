#pragma once

#include "data/ui/childwindow.h"

class DataGrid;
class QComboBox;
class QStandardItemModel;

// "资金账户明细": one purse's statement, oldest first, with the running balance after each
// line; another purse is picked in purse_cmb. Exported like any list.
class Tpursestatement_frm : public ChildWindow
{
    Q_OBJECT
public:
    explicit Tpursestatement_frm(AppContext &context, QWidget *parent = nullptr);

    // Opens the window in the main window (or brings it to the front) on that purse; nullptr
    // where no main window runs.
    static Tpursestatement_frm *open(const QString &purseCode);

    void init() override;
    void showPurse(const QString &purseCode);
    QString purse() const { return m_purse; }
    void refresh();

    DataGrid *grid() const { return m_grid; }

private:
    void fillPurses();

    QString m_purse;
    QComboBox *m_purses = nullptr;
    QStandardItemModel *m_model = nullptr;
    DataGrid *m_grid = nullptr;
};
