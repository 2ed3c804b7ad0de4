#include "settings/ui/reset_frm.h"

#include "data/appcontext.h"
#include "data/ledgerrestore.h"
#include "data/ui/prompt.h"
#include "settings/preferences.h"
#include "settings/ui/backuplistview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

Treset_frm::Treset_frm(AppContext &context, QWidget *parent) : AppDialog(context, parent)
{
    setObjectName(QStringLiteral("Treset_frm"));
    setWindowTitle(tr("数据还原"));
    setModal(true);
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("file_edt"));
    m_file->setReadOnly(true);
    auto *browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("file_btn"));
    browse->setText(QStringLiteral("…"));
    auto *restoreButton = new QPushButton(tr("还原"), this);
    restoreButton->setObjectName(QStringLiteral("restore_btn"));
    auto *cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("cancel_btn"));
    m_backups = new BackupListView(this);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("备份到："), this));
    row->addWidget(m_file, 1);
    row->addWidget(browse);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(restoreButton);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_backups, 1);
    layout->addLayout(buttons);
    resize(620, 380);

    connect(browse, &QToolButton::clicked, this, [this] {
        const QString file = Prompt::instance().openFile(tr("数据还原"), backupFolder(),
                                                         tr("帐本文件 (*.mdb)"));
        if (!file.isEmpty())
            m_file->setText(file);
    });
    connect(m_backups, &BackupListView::chosen, m_file, &QLineEdit::setText);
    connect(restoreButton, &QPushButton::clicked, this, &Treset_frm::restoreChosen);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString Treset_frm::backupFolder() const
{
    return Preferences::load(context().settings(), context().paths()).backupFolder;
}

void Treset_frm::showEvent(QShowEvent *event)
{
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
    if (!prompt.ask(QString(), tr("一旦还原，之前的数据将丢失，为了保证数据的安全性，请在还原前先备份已有数据！")
                                   + QStringLiteral("\r") + QString(20, QLatin1Char(' '))
                                   + tr("您确认要还原吗？")))
        return;
    QString keptAs;
    const Result<> restored = LedgerRestore::restore(context(), chosen, backupFolder(), &keptAs);
    if (!restored) {
        prompt.error(tr("提示"), tr("数据还原失败") + QStringLiteral("\n") + restored.failure().text);
        return;
    }
    prompt.info(tr("提示"), tr("数据还原成功") + QStringLiteral("\n")
                                + tr("还原前的帐本已备份为：%1").arg(keptAs));
    accept();
}
