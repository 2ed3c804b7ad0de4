#pragma once

#include "data/ui/recordlistwindow.h"
#include "schedule/autotask.h"
#include "schedule/taskstore.h"

// "计划任务列表": the entry tasks of every account, always ending in "新建任务计划". Tasks are
// run, deleted, renamed in place (F2) and edited from here; new ones are made with the task
// wizard. The list refills whenever a task is written, from here, the wizard or the engine.
class Tautoer_frm : public RecordListWindow
{
    Q_OBJECT
public:
    explicit Tautoer_frm(AppContext &context, QWidget *parent = nullptr);

    void startWizard() override;
    void runTasks();

    static QString newTaskCaption();

protected:
    void addRecords() override;
    void runRecords() override;
    void remove(const QString &number) override;
    void edit(const QString &number) override;

private:
    void rename(QTreeWidgetItem *item, int column);

    TaskStore m_store;
    AutoTask m_task; // the task being edited
};
