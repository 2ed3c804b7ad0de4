/*
 * The window listing the entry tasks, built on RecordListWindow. addRecords fills it from
 * TaskStore::listRows, and the base window calls edit, remove and runRecords with the number from
 * a row. Renaming in place goes through itemChanged to rename, which writes a full update. Any
 * write of a task reaches fill through tasksChanged on a queued connection, so the list always
 * shows stored values, for example names with their spaces removed.
 */
#include "schedule/ui/autoer_frm.h"

#include "data/appcontext.h"
#include "data/messages.h"
#include "data/ui/prompt.h"
#include "data/ui/reportlist.h"
#include "schedule/ui/autoer_edit_frm.h"
#include "schedule/ui/schedulerunner.h"
#include "schedule/ui/taskwizard.h"

#include <QAction>
#include <QStyle>

namespace {
// The number's position in TaskListRow::columns.
constexpr int numberColumn = 1;
} // namespace

Tautoer_frm::Tautoer_frm(AppContext &context, QWidget *parent)
    : RecordListWindow(context,
                       {QStringLiteral("Tautoer_frm"),
                        tr("计划任务列表"),
                        {{tr("名称"), 200},
                         {tr("编号"), 0},
                         {tr("计划"), 180},
                         {tr("下次运行时间"), 110},
                         {tr("上次运行时间"), 110},
                         {tr("上次运行结果"), 0},
                         {tr("目前状态"), 0},
                         {tr("创建时间"), 150},
                         {tr("创建者"), 0}},
                        newTaskCaption(),
                        4,
                        tr("新建计划"),
                        true,
                        true},
                       parent),
      m_store(context)
{
    // A task's name is changed in place with F2.
    list()->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // itemChanged also fires while rows are being added, which is why rename checks filling()
    // first.
    connect(list(), &QTreeWidget::itemChanged, this, &Tautoer_frm::rename);
    // Queued: a rename is stored from inside the list's own edit, which a refill must not
    // pull the item away from.
    connect(&context.changes(), &ChangeNotifier::tasksChanged, this, &Tautoer_frm::fill,
            Qt::QueuedConnection);
}

QString Tautoer_frm::newTaskCaption()
{
    return tr("新建任务计划");
}

void Tautoer_frm::addRecords()
{
    // A failed read is reported and leaves the list without task rows.
    const Result<QList<TaskListRow>> rows = m_store.listRows();
    if (!Prompt::instance().succeeded(rows))
        return;
    const QIcon taskIcon = style()->standardIcon(QStyle::SP_BrowserReload);
    for (const TaskListRow &row : *rows) {
        QTreeWidgetItem *item = list()->addRow(row.columns(), taskIcon);
        // Marked editable so F2 can rename a task in place.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
}

void Tautoer_frm::startWizard()
{
    TaskWizard(context(), this).exec();
}

void Tautoer_frm::runRecords()
{
    runTasks();
}

// runEntryTasks returns false when nothing was due.
void Tautoer_frm::runTasks()
{
    // Asked for by hand, so a run that finds nothing to do says so.
    if (!ScheduleRunner::runEntryTasks(context()))
        Prompt::instance().info(Messages::systemTitle(), tr("没有到期的任务。"));
}

// Only the number is needed for a delete. The refill comes from the change notification.
void Tautoer_frm::remove(const QString &number)
{
    AutoTask doomed;
    doomed.number = number;
    Prompt::instance().succeeded(m_store.setAutoer(StoreOperation::Delete, doomed));
}

void Tautoer_frm::edit(const QString &number)
{
    const Result<AutoTask> loaded = m_store.load(number);
    if (!Prompt::instance().succeeded(loaded))
        return;
    // Kept as a member, and the dialog takes its own copy.
    m_task = *loaded;
    Tautoer_edit_frm dialog(context(), m_task, this);
    dialog.exec();
}

// Skips changes made while filling, changes to other columns and the new-task row. The task is
// reloaded so the update rewrites its other columns with stored values. A task that has vanished,
// with an empty number, is left alone.
void Tautoer_frm::rename(QTreeWidgetItem *item, int column)
{
    if (filling() || column != 0 || isNewRow(item))
        return;
    const Result<AutoTask> loaded = m_store.load(item->text(numberColumn));
    if (!Prompt::instance().succeeded(loaded) || loaded->number.isEmpty())
        return;
    if (item->text(0).trimmed().isEmpty()) {
        // A blank name is not written. A queued refill restores the stored name once the current
        // edit has finished.
        QMetaObject::invokeMethod(this, &Tautoer_frm::fill, Qt::QueuedConnection);
        return;
    }
    AutoTask renamed = *loaded;
    renamed.name = item->text(0);
    // The list refills from the stored name, spaces removed.
    Prompt::instance().succeeded(m_store.setAutoer(StoreOperation::Update, renamed));
}
