#pragma once

#include "data/ui/appdialog.h"

class BackupListView;
class QLineEdit;

// "财务数据备份": copies the ledger into a folder of the user's choice, and shows what the
// folder holds already.
class Tbackup_frm : public AppDialog
{
    Q_OBJECT
public:
    explicit Tbackup_frm(AppContext &context, QWidget *parent = nullptr);

    void backUp();
    BackupListView *backups() const { return m_backups; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_folder = nullptr;
    BackupListView *m_backups = nullptr;
};
