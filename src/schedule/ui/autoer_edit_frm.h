#pragma once

#include "data/ui/appdialog.h"
#include "schedule/autotask.h"
#include "schedule/taskstore.h"

class QDateEdit;
class QLabel;
class QLineEdit;

// "自动录入编辑": changes a task's name, amount and dates. Category and schedule are shown,
// not changed; the last run stays where it was, so the next run is still counted from it.
class Tautoer_edit_frm : public AppDialog
{
    Q_OBJECT
public:
    Tautoer_edit_frm(AppContext &context, const AutoTask &task, QWidget *parent = nullptr);

    // Checks the entries and saves them; false (dialog stays open) after a refused check.
    bool save();
    void fill();

protected:
    void showEvent(QShowEvent *event) override;

private:
    const AutoTask m_task; // a copy: callers pass what a store just loaded
    TaskStore m_store;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_category = nullptr;
    QDateEdit *m_begin = nullptr;
    QDateEdit *m_end = nullptr;
    QLineEdit *m_amount = nullptr;
    QLineEdit *m_unit = nullptr;
    QLineEdit *m_cycle = nullptr;
    QLabel *m_cycleUnit = nullptr;
    QWidget *m_dayBlocks = nullptr;
    QLineEdit *m_runDays = nullptr;
    QLineEdit *m_pauseDays = nullptr;
};
