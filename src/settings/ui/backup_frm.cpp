/*
 * The backup dialog builds its body with BackupFilePanel and keeps only the path field and the
 * list. The folder is read from the settings each time the dialog is shown, and the browse button
 * changes it for this dialog only. Each backup attempt refreshes the list, so a new file shows up
 * at once.
 */
#include "settings/ui/backup_frm.h"

#include "data/appcontext.h"
#include "data/ledgerbackup.h"
#include "data/ui/prompt.h"
#include "settings/preferences.h"
#include "settings/ui/backupfilepanel.h"
#include "settings/ui/backuplistview.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

Tbackup_frm::Tbackup_frm(AppContext &context, QWidget *parent) : AppDialog(context, parent)
{
    setObjectName(QStringLiteral("Tbackup_frm"));
    setWindowTitle(tr("财务数据备份"));
    setModal(true);
    const BackupFilePanel panel =
        BackupFilePanel::build(this, QStringLiteral("folder_btn"), tr("备份"), QStringLiteral("backup_btn"));
    m_folder = panel.path;
    m_backups = panel.backups;
    // The backup button is the default, so Enter starts a backup.
    panel.action->setDefault(true);

    connect(panel.browse, &QToolButton::clicked, this, [this] {
        const QString folder = Prompt::instance().pickFolder(tr("数据库备份"), m_folder->text());
        // An empty pick leaves both the folder and the list as they were.
        if (!folder.isEmpty()) {
            m_folder->setText(folder);
            m_backups->showFolder(folder);
        }
    });
    connect(panel.action, &QPushButton::clicked, this, &Tbackup_frm::backUp);
    connect(panel.cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tbackup_frm::showEvent(QShowEvent *event)
{
    // The folder is reloaded on every show, so a folder changed in the settings dialog is picked
    // up here. A folder browsed in this dialog is never written back to the settings.
    m_folder->setText(Preferences::load(context().settings(), context().paths()).backupFolder);
    m_backups->showFolder(m_folder->text());
    AppDialog::showEvent(event);
}

void Tbackup_frm::backUp()
{
    Prompt &prompt = Prompt::instance();
    const Result<QString> copied = LedgerBackup::copyInto(context(), m_folder->text());
    if (copied)
        prompt.info(tr("提示"), tr("数据备份成功"));
    else
        prompt.error(tr("提示"), tr("数据备份失败") + QStringLiteral("\n") + copied.failure().text);
    // The list is refreshed whether or not the copy succeeded.
    m_backups->showFolder(m_folder->text());
}
