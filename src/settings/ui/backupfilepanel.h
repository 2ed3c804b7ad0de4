#pragma once

#include <QString>

class BackupListView;
class QDialog;
class QLineEdit;
class QPushButton;
class QToolButton;

// The body the backup and restore dialogs share: a read-only path with its "…" button above
// the list of backups, and the dialog's action beside 取消.
struct BackupFilePanel
{
    QLineEdit *path = nullptr;
    QToolButton *browse = nullptr;
    BackupListView *backups = nullptr;
    QPushButton *action = nullptr;
    QPushButton *cancel = nullptr;

    static BackupFilePanel build(QDialog *dialog, const QString &browseName,
                                 const QString &actionText, const QString &actionName);
};
