/*
 * Creates the shared widgets as children of the dialog and lays them out as its top-level layout:
 * the path row, then the backup list taking the spare height, then the buttons pushed to the
 * right. Callers supply the browse button's and the action's object names and the action's text.
 * They wire up the returned pointers themselves.
 */
#include "settings/ui/backupfilepanel.h"

#include "settings/ui/backuplistview.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

BackupFilePanel BackupFilePanel::build(QDialog *dialog, const QString &browseName,
                                       const QString &actionText, const QString &actionName)
{
    BackupFilePanel panel;
    panel.path = new QLineEdit(dialog);
    panel.path->setObjectName(QStringLiteral("file_edt"));
    // The field is read-only, so the folder changes only through the … button.
    panel.path->setReadOnly(true);
    panel.browse = new QToolButton(dialog);
    panel.browse->setObjectName(browseName);
    panel.browse->setText(QStringLiteral("…"));
    panel.action = new QPushButton(actionText, dialog);
    panel.action->setObjectName(actionName);
    panel.cancel = new QPushButton(QCoreApplication::translate("Settings", "取消"), dialog);
    panel.cancel->setObjectName(QStringLiteral("cancel_btn"));
    // The list is parented to the dialog, so the dialog owns it just like the buttons.
    panel.backups = new BackupListView(dialog);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QCoreApplication::translate("Settings", "备份到："), dialog));
    row->addWidget(panel.path, 1);
    row->addWidget(panel.browse);
    auto *buttons = new QHBoxLayout;
    // The stretch pushes the action and 取消 buttons to the right.
    buttons->addStretch(1);
    buttons->addWidget(panel.action);
    buttons->addWidget(panel.cancel);
    // Passing the dialog installs this as its layout. build must therefore run on a dialog that
    // has no layout yet, and only once per dialog.
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(row);
    layout->addWidget(panel.backups, 1);
    layout->addLayout(buttons);
    // A starting size for both backup dialogs; the layout can still enlarge it to fit.
    dialog->resize(620, 380);
    return panel;
}
