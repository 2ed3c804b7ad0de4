#include "settings/ui/backup_frm.h"

#include "data/appcontext.h"
#include "data/ledgerbackup.h"
#include "data/ui/prompt.h"
#include "settings/preferences.h"
#include "settings/ui/backuplistview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

Tbackup_frm::Tbackup_frm(AppContext &context, QWidget *parent) : AppDialog(context, parent)
{
    setObjectName(QStringLiteral("Tbackup_frm"));
    setWindowTitle(tr("财务数据备份"));
    setModal(true);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("file_edt"));
    m_folder->setReadOnly(true);
    auto *browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("folder_btn"));
    browse->setText(QStringLiteral("…"));
    auto *backUpButton = new QPushButton(tr("备份"), this);
    backUpButton->setObjectName(QStringLiteral("backup_btn"));
    backUpButton->setDefault(true);
    auto *cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("cancel_btn"));
    m_backups = new BackupListView(this);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("备份到："), this));
    row->addWidget(m_folder, 1);
    row->addWidget(browse);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(backUpButton);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_backups, 1);
    layout->addLayout(buttons);
    resize(620, 380);

    connect(browse, &QToolButton::clicked, this, [this] {
        const QString folder = Prompt::instance().pickFolder(tr("数据库备份"), m_folder->text());
        if (!folder.isEmpty()) {
            m_folder->setText(folder);
            m_backups->showFolder(folder);
        }
    });
    connect(backUpButton, &QPushButton::clicked, this, &Tbackup_frm::backUp);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tbackup_frm::showEvent(QShowEvent *event)
{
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
    m_backups->showFolder(m_folder->text());
}
