#pragma once

#include "data/ui/appdialog.h"

class BackupListView;
class QLineEdit;

// "数据还原": brings a backup back as the ledger. The backups of the backup folder are offered
// newest first; any file may be chosen. What the restore replaces, it first keeps as a backup.
class Treset_frm : public AppDialog
{
    Q_OBJECT
public:
    explicit Treset_frm(AppContext &context, QWidget *parent = nullptr);

    void restoreChosen();
    BackupListView *backups() const { return m_backups; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString backupFolder() const;

    QLineEdit *m_file = nullptr;
    BackupListView *m_backups = nullptr;
};
