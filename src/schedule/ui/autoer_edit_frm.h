#pragma once

#include "data/ui/recordeditdialog.h"
#include "schedule/autotask.h"
#include "schedule/taskstore.h"
#include "schedule/ui/taskpursefield.h"

class QLabel;
class QLineEdit;

// "自动录入编辑": changes a task's name, amount, dates and purse. Category and schedule are shown,
// not changed; the last run stays where it was, so the next run is still counted from it.
class Tautoer_edit_frm : public RecordEditDialog
{
    Q_OBJECT
public:
    Tautoer_edit_frm(AppContext &context, const AutoTask &task, QWidget *parent = nullptr);

protected:
    Values record() const override;
    void fillWay() override;
    QString amountProblem(const QString &text, double *amount) const override;
    void store(const Values &entered) override;

private:
    const AutoTask m_task; // a copy: callers pass what a store just loaded
    TaskStore m_store;
    TaskPurseField m_purse;
    QLineEdit *m_unit = nullptr;
    QLineEdit *m_cycle = nullptr;
    QLabel *m_cycleUnit = nullptr;
    QWidget *m_dayBlocks = nullptr;
    QLineEdit *m_runDays = nullptr;
    QLineEdit *m_pauseDays = nullptr;
};
