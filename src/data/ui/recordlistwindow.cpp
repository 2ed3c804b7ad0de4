/*
 * Builds the list window and its two context menus, the record menu and the list menu. fill()
 * clears the list, lets the subclass add one row per record, then appends the new row. Each action
 * looks at the selected item. The new row is told apart from records by its caption in column 0,
 * and a record by the number in column 1, which is what remove() and edit() receive.
 */
#include "data/ui/recordlistwindow.h"

#include "data/messages.h"
#include "data/ui/commandkeys.h"
#include "data/ui/namedaction.h"
#include "data/ui/prompt.h"
#include "data/ui/reportlist.h"

#include <QMenu>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The column that holds a record's number, the key passed to remove(), edit() and selectRecord().
constexpr int numberColumn = 1;
} // namespace

RecordListWindow::RecordListWindow(AppContext &context, const Config &config, QWidget *parent)
    : ChildWindow(context, parent), m_config(config)
{
    setObjectName(config.objectName);
    setWindowTitle(config.title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new ReportList(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setColumns(config.columns);
    layout->addWidget(m_list);

    m_recordMenu = new QMenu(this);
    connect(addNamedAction(m_recordMenu, tr("运行"), QStringLiteral("run_act")),
            &QAction::triggered, this, &RecordListWindow::runRecords);
    if (config.refreshOnRecord) {
        // The record menu gets its own "刷新" only when the Config asks for it.
        connect(addNamedAction(m_recordMenu, tr("刷新"), QStringLiteral("refresh_task_act")),
                &QAction::triggered, this, &RecordListWindow::fill);
    }
    m_recordMenu->addSeparator();
    using CommandKeys::Command;
    QAction *remove = addNamedAction(m_recordMenu, tr("删除"), QStringLiteral("delete_act"));
    CommandKeys::bind(remove, Command::Delete, this);
    connect(remove, &QAction::triggered, this, &RecordListWindow::deleteSelected);
    m_rename = addNamedAction(m_recordMenu, tr("重命名"), QStringLiteral("rename_act"));
    // Stays disabled here; a kind that renames in place enables it through renameAction().
    m_rename->setEnabled(false);
    m_recordMenu->addSeparator();
    QAction *properties = addNamedAction(m_recordMenu, tr("属性"), QStringLiteral("properties_act"));
    // The default action is shown in bold in the menu.
    m_recordMenu->setDefaultAction(properties);
    CommandKeys::bindEdit(properties, this, m_list, !config.renamesWithF2);
    // When F2 renames, the last argument to bindEdit is false, and the F2 shortcut goes to "重命名"
    // instead.
    if (config.renamesWithF2)
        m_rename->setShortcut(Qt::Key_F2);
    connect(properties, &QAction::triggered, this, &RecordListWindow::openSelected);

    m_listMenu = new QMenu(this);
    QAction *newRecord = addNamedAction(m_listMenu, config.newAction, QStringLiteral("new_act"));
    m_listMenu->setDefaultAction(newRecord);
    CommandKeys::bind(newRecord, Command::New, this);
    connect(newRecord, &QAction::triggered, this, &RecordListWindow::startWizard);
    QAction *refresh = addNamedAction(m_listMenu, tr("刷新"), QStringLiteral("refresh_act"));
    CommandKeys::bind(refresh, Command::Refresh, this);
    connect(refresh, &QAction::triggered, this, &RecordListWindow::fill);

    // The requested position is in viewport coordinates, so it is mapped from the viewport to
    // global before the menu pops up.
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        menuForSelection()->popup(m_list->viewport()->mapToGlobal(position));
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &RecordListWindow::openSelected);
}

void RecordListWindow::init()
{
    fill();
}

void RecordListWindow::fill()
{
    // Set while the list is rebuilt so that subclasses, through filling(), can ignore item signals
    // the rebuild raises.
    m_filling = true;
    m_list->clear();
    addRecords();
    // QStringList(n) holds n empty strings. With newRowSubItems 3 the row has 4 cells, and only
    // the first gets the caption.
    QStringList newRow(m_config.newRowSubItems + 1);
    newRow.first() = m_config.newRow;
    m_list->addRow(newRow, style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    m_filling = false;
}

bool RecordListWindow::isNewRow(const QTreeWidgetItem *item) const
{
    // Any row whose first cell equals the new-row caption is treated as the new row, even a record
    // with that caption.
    return item->text(0) == m_config.newRow;
}

QTreeWidgetItem *RecordListWindow::selectedItem() const
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    // With several rows selected, only the first in selectedItems() is used.
    return selected.isEmpty() ? nullptr : selected.first();
}

QMenu *RecordListWindow::menuForSelection() const
{
    const QTreeWidgetItem *item = selectedItem();
    // Nothing selected, or the new row selected, gives the list menu.
    return item && !isNewRow(item) ? m_recordMenu : m_listMenu;
}

void RecordListWindow::deleteSelected()
{
    const QTreeWidgetItem *item = selectedItem();
    // The new row and an empty selection cannot be deleted.
    if (!item || isNewRow(item))
        return;
    // A No answer, or the silent prompt's default answer of No, deletes nothing.
    if (!Prompt::instance().ask(Messages::systemTitle(), tr("您确定要删除该任务吗？")))
        return;
    remove(item->text(numberColumn));
}

void RecordListWindow::openSelected()
{
    const QTreeWidgetItem *item = selectedItem();
    // An empty selection does nothing, even for a double-click.
    if (!item)
        return;
    if (isNewRow(item))
        startWizard();
    else
        edit(item->text(numberColumn));
}

bool RecordListWindow::selectRecord(const QString &number)
{
    // Searches top-level rows only and selects the first record whose number matches.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_list->topLevelItem(i);
        if (!isNewRow(item) && item->text(numberColumn) == number) {
            m_list->setCurrentItem(item);
            m_list->scrollToItem(item);
            return true;
        }
    }
    return false;
}
