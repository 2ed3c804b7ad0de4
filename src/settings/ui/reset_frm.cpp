/*
 * Restores a chosen backup file as the ledger from a modal dialog built on a backup file panel.
 * The path field is filled either by browsing or by picking from the backup list, which is
 * refilled from the preferences' backup folder each time the dialog is shown. The restore button
 * runs restoreChosen, which checks the path, asks for confirmation and hands the file to
 * LedgerRestore.
 */
#include "settings/ui/reset_frm.h"

#include "data/appcontext.h"
#include "data/ledgerrestore.h"
#include "data/ui/prompt.h"
#include "settings/preferences.h"
#include "settings/ui/backupfilepanel.h"
#include "settings/ui/backuplistview.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

Treset_frm::Treset_frm(AppContext &context, QWidget *parent) : AppDialog(context, parent)
{
    setObjectName(QStringLiteral("Treset_frm"));
    setWindowTitle(tr("数据还原"));
    setModal(true);
    const BackupFilePanel panel =
        BackupFilePanel::build(this, QStringLiteral("file_btn"), tr("还原"), QStringLiteral("restore_btn"));
    m_file = panel.path;
    m_backups = panel.backups;

    connect(panel.browse, &QToolButton::clicked, this, [this] {
        const QString file = Prompt::instance().openFile(tr("数据还原"), backupFolder(),
                                                         tr("帐本文件 (*.mdb)"));
        // A cancelled file dialog returns an empty name, which leaves the current path in place.
        if (!file.isEmpty())
            m_file->setText(file);
    });
    connect(m_backups, &BackupListView::chosen, m_file, &QLineEdit::setText);
    connect(panel.action, &QPushButton::clicked, this, &Treset_frm::restoreChosen);
    connect(panel.cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString Treset_frm::backupFolder() const
{
    // The preferences are read afresh on every call, so browsing, listing and restoring all use
    // the folder as currently saved, even if it changed after construction.
    return Preferences::load(context().settings(), context().paths()).backupFolder;
}

void Treset_frm::showEvent(QShowEvent *event)
{
    // Refilling the list before the base class shows the dialog keeps it current with the folder
    // at each opening.
    m_backups->showFolder(backupFolder());
    AppDialog::showEvent(event);
}

void Treset_frm::restoreChosen()
{
    Prompt &prompt = Prompt::instance();
    const QString chosen = m_file->text();
    if (chosen.isEmpty()) {
        prompt.info(Messages::systemTitle(), tr("请选择要还原的数据文件"));
        return;
    }
    // The warning and the question are joined by a carriage return and twenty spaces; declining
    // leaves everything untouched.
    if (!prompt.ask(QString(), tr("一旦还原，之前的数据将丢失，为了保证数据的安全性，请在还原前先备份已有数据！")
                                   + QStringLiteral("\r") + QString(20, QLatin1Char(' '))
                                   + tr("您确认要还原吗？")))
        return;
    QString keptAs;
    // keptAs receives where the replaced ledger was kept and is reported on success; on failure
    // the failure's text is shown and the dialog stays open.
    const Result<> restored = LedgerRestore::restore(context(), chosen, backupFolder(), &keptAs);
    if (!restored) {
        prompt.error(tr("提示"), tr("数据还原失败") + QStringLiteral("\n") + restored.failure().text);
        return;
    }
    prompt.info(tr("提示"), tr("数据还原成功") + QStringLiteral("\n")
                                + tr("还原前的帐本已备份为：%1").arg(keptAs));
    // Accepting only after a successful restore lets the caller tell a restore from a cancel by
    // the dialog's result.
    accept();
}
