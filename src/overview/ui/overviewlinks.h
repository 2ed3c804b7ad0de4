#pragma once

#include "data/entrykind.h"

#include <QDate>
#include <QString>

class ChildWindow;

// Where each figure of the overview leads: the window that holds what the figure sums,
// opened through the main window, showing that very thing. Without a main window (a window
// tested alone) nothing opens.
namespace OverviewLinks {

// The expenses of a top-level category (every category for an empty name) in those days.
ChildWindow *showExpenses(const QString &bigCategoryName, const QDate &begin, const QDate &end);
// The entries of one kind booked on a day.
ChildWindow *showEntriesOf(EntryKind kind, const QDate &day);
// The rule list with the rule selected.
ChildWindow *showRule(const QString &ruleNumber);
// The rule list with its wizard started, for a household without rules.
void setUpRules();
// The task list with the task selected.
ChildWindow *showTask(const QString &taskNumber);
// The statement of a purse.
ChildWindow *showPurse(const QString &purseCode);
// The warning results, brought forward.
ChildWindow *showWarnings();
// The list of that kind with its entry dialog.
void addEntry(EntryKind kind);
void importBill();

} // namespace OverviewLinks
