/*
 * A tree list and a summary label built over BackupCatalog. showFolder reads the folder afresh,
 * keeps the files in m_files in the catalog's newest-first order, and rebuilds both the rows and
 * the summary from them. Each row stores the file's full path as user data in column 0. The chosen
 * signal sends that path whenever the current row changes.
 */
#include "settings/ui/backuplistview.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

BackupListView::BackupListView(QWidget *parent) : QWidget(parent)
{
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("backup_lst"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({tr("备份文件"), tr("时间"), tr("大小"), tr("状态")});
    // The name column takes the spare width, and the other three fit their contents.
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        m_list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // Without this, the last column would stretch too, and the status column would not stay fitted
    // to its text.
    m_list->header()->setStretchLastSection(false);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("last_backup_lbl"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_summary);
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // The item is null when the list is cleared or left empty, and then nothing is emitted.
        if (item)
            emit chosen(item->data(0, Qt::UserRole).toString());
    });
}

void BackupListView::showFolder(const QString &folder)
{
    // Each call reads the folder again, so files added or removed since the last call show up.
    m_files = BackupCatalog::list(folder);
    m_list->clear();
    const QLocale locale;
    // std::as_const keeps the loop from detaching the member list.
    for (const BackupFile &file : std::as_const(m_files)) {
        auto *item = new QTreeWidgetItem(
            m_list, {file.name, file.modified.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                     locale.formattedDataSize(file.bytes), file.sound ? tr("完好") : tr("已损坏")});
        item->setData(0, Qt::UserRole, file.path);
        // Broken files show their status in dark red.
        if (!file.sound)
            item->setForeground(3, QColor(176, 0, 0));
    }
    m_summary->setText(summary());
}

QString BackupListView::summary() const
{
    // Reads m_files, so it reflects the last showFolder call. Before any call, it reports that
    // there is no good backup.
    if (const BackupFile *good = BackupCatalog::lastGood(m_files))
        return tr("最近一次完好的备份：%1").arg(good->modified.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    return tr("这个文件夹里还没有完好的备份。");
}
