#include "schedule/ui/autoer_frm.h"

#include "data/appcontext.h"
#include "data/messages.h"
#include "data/ui/namedaction.h"
#include "data/ui/prompt.h"
#include "data/ui/reportlist.h"
#include "schedule/ui/autoer_edit_frm.h"
#include "schedule/ui/schedulerunner.h"
#include "schedule/ui/taskwizard.h"

#include <QMenu>
#include <QVBoxLayout>

namespace {

constexpr int numberColumn = 1;

} // namespace

Tautoer_frm::Tautoer_frm(AppContext &context, QWidget *parent)
    : ChildWindow(context, parent), m_store(context)
{
    setObjectName(QStringLiteral("Tautoer_frm"));
    setWindowTitle(tr("计划任务列表"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new ReportList(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setColumns({{tr("名称"), 200},
                        {tr("编号"), 0},
                        {tr("计划"), 180},
                        {tr("下次运行时间"), 110},
                        {tr("上次运行时间"), 110},
                        {tr("上次运行结果"), 0},
                        {tr("目前状态"), 0},
                        {tr("创建时间"), 150},
                        {tr("创建者"), 0}});
    // A task's name is changed in place with F2.
    m_list->setEditTriggers(QAbstractItemView::EditKeyPressed);
    layout->addWidget(m_list);

    m_taskMenu = new QMenu(this);
    connect(addNamedAction(m_taskMenu, tr("运行"), QStringLiteral("run_act")), &QAction::triggered, this,
            &Tautoer_frm::runTasks);
    connect(addNamedAction(m_taskMenu, tr("刷新"), QStringLiteral("refresh_task_act")),
            &QAction::triggered, this, &Tautoer_frm::fill);
    m_taskMenu->addSeparator();
    connect(addNamedAction(m_taskMenu, tr("删除"), QStringLiteral("delete_act")), &QAction::triggered,
            this, &Tautoer_frm::deleteSelected);
    QAction *renameAction = addNamedAction(m_taskMenu, tr("重命名"), QStringLiteral("rename_act"));
    renameAction->setShortcut(Qt::Key_F2);
    renameAction->setEnabled(false);
    m_taskMenu->addSeparator();
    QAction *properties = addNamedAction(m_taskMenu, tr("属性"), QStringLiteral("properties_act"));
    m_taskMenu->setDefaultAction(properties);
    connect(properties, &QAction::triggered, this, &Tautoer_frm::openSelected);

    m_listMenu = new QMenu(this);
    QAction *newTask = addNamedAction(m_listMenu, tr("新建计划"), QStringLiteral("new_act"));
    m_listMenu->setDefaultAction(newTask);
    connect(newTask, &QAction::triggered, this, &Tautoer_frm::startWizard);
    connect(addNamedAction(m_listMenu, tr("刷新"), QStringLiteral("refresh_act")), &QAction::triggered,
            this, &Tautoer_frm::fill);

    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        menuForSelection()->popup(m_list->viewport()->mapToGlobal(position));
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &Tautoer_frm::openSelected);
    connect(m_list, &QTreeWidget::itemChanged, this, &Tautoer_frm::rename);
    // Queued: a rename is stored from inside the list's own edit, which a refill must not
    // pull the item away from.
    connect(&context.changes(), &ChangeNotifier::tasksChanged, this, &Tautoer_frm::fill,
            Qt::QueuedConnection);
}

QString Tautoer_frm::newTaskCaption()
{
    return tr("新建任务计划");
}

void Tautoer_frm::init()
{
    fill();
}

void Tautoer_frm::fill()
{
    m_filling = true;
    m_list->clear();
    const Result<QList<TaskListRow>> rows = m_store.listRows();
    if (Prompt::instance().succeeded(rows)) {
        const QIcon taskIcon = style()->standardIcon(QStyle::SP_BrowserReload);
        for (const TaskListRow &row : *rows) {
            QTreeWidgetItem *item = m_list->addRow(row.columns(), taskIcon);
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
    }
    m_list->addRow({newTaskCaption(), {}, {}, {}, {}},
                   style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    m_filling = false;
}

QTreeWidgetItem *Tautoer_frm::selectedItem() const
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QMenu *Tautoer_frm::menuForSelection() const
{
    const QTreeWidgetItem *item = selectedItem();
    return item && item->text(0) != newTaskCaption() ? m_taskMenu : m_listMenu;
}

void Tautoer_frm::startWizard()
{
    TaskWizard(context(), this).exec();
}

void Tautoer_frm::runTasks()
{
    // Asked for by hand, so a run that finds nothing to do says so.
    if (!ScheduleRunner::runEntryTasks(context()))
        Prompt::instance().info(Messages::systemTitle(), tr("没有到期的任务。"));
}

void Tautoer_frm::deleteSelected()
{
    const QTreeWidgetItem *item = selectedItem();
    if (!item || item->text(0) == newTaskCaption())
        return;
    if (!Prompt::instance().ask(Messages::systemTitle(), tr("您确定要删除该任务吗？")))
        return;
    AutoTask doomed;
    doomed.number = item->text(numberColumn);
    Prompt::instance().succeeded(m_store.setAutoer(QStringLiteral("2"), doomed));
}

void Tautoer_frm::openSelected()
{
    const QTreeWidgetItem *item = selectedItem();
    if (!item)
        return;
    if (item->text(0) == newTaskCaption()) {
        startWizard();
        return;
    }
    const Result<AutoTask> loaded = m_store.load(item->text(numberColumn));
    if (!Prompt::instance().succeeded(loaded))
        return;
    m_task = *loaded;
    Tautoer_edit_frm dialog(context(), m_task, this);
    dialog.exec();
}

void Tautoer_frm::rename(QTreeWidgetItem *item, int column)
{
    if (m_filling || column != 0 || item->text(0) == newTaskCaption())
        return;
    const Result<AutoTask> loaded = m_store.load(item->text(numberColumn));
    if (!Prompt::instance().succeeded(loaded) || loaded->number.isEmpty())
        return;
    if (item->text(0).trimmed().isEmpty()) {
        QMetaObject::invokeMethod(this, &Tautoer_frm::fill, Qt::QueuedConnection);
        return;
    }
    AutoTask renamed = *loaded;
    renamed.name = item->text(0);
    // The list refills from the stored name, spaces removed.
    Prompt::instance().succeeded(m_store.setAutoer(QStringLiteral("1"), renamed));
}
