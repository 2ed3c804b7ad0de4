#pragma once

#include "data/ui/childwindow.h"
#include "schedule/autotask.h"
#include "schedule/taskstore.h"

class QMenu;
class QTreeWidgetItem;
class ReportList;

// "计划任务列表": the entry tasks of every account, always ending in "新建任务计划". Tasks are
// run, deleted, renamed in place (F2) and edited from here; new ones are made with the task
// wizard. The list refills whenever a task is written, from here, the wizard or the engine.
class Tautoer_frm : public ChildWindow
{
    Q_OBJECT
public:
    explicit Tautoer_frm(AppContext &context, QWidget *parent = nullptr);

    void init() override;
    void fill();

    ReportList *list() const { return m_list; }
    QMenu *menuForSelection() const;

    void startWizard();
    void runTasks();
    void deleteSelected();
    // "属性" and double-click: the wizard on the new row, the edit dialog on a task.
    void openSelected();

    static QString newTaskCaption();

private:
    QTreeWidgetItem *selectedItem() const;
    void rename(QTreeWidgetItem *item, int column);

    TaskStore m_store;
    AutoTask m_task; // the task being edited
    ReportList *m_list = nullptr;
    QMenu *m_taskMenu = nullptr;
    QMenu *m_listMenu = nullptr;
    bool m_filling = false;
};
