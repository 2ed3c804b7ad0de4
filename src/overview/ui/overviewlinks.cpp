/*
 * Opens the window behind each overview figure through the Shell singleton. Depending on the
 * figure, this is a payout or income query already filled and searched, or a record list with a
 * record selected or its wizard started. It can also be a purse statement, the warning results, an
 * entry list with its add command run, or the bill import dialog. When the shell is missing, or a
 * window is not of the expected type, the helpers return null or stop.
 */
#include "overview/ui/overviewlinks.h"

#include "data/ui/recordlistwindow.h"
#include "data/ui/shell.h"
#include "ledger/ui/entrylistcommands.h"
#include "ledger/ui/entrylistview.h"
#include "ledger/ui/entrylistwindow.h"
#include "purse/ui/pursestatement_frm.h"
#include "query/ui/entryquerywindow.h"

namespace {

// The choice value meaning all, passed to the query's selection fields.
const QString every = QStringLiteral("全部");

WindowKind queryOf(EntryKind kind)
{
    return kind == EntryKind::Payout ? WindowKind::PayoutQuery : WindowKind::IncomeQuery;
}

// An empty category name queries every top-level category; the window comes back with its search
// already run.
ChildWindow *search(EntryKind kind, const QString &bigName, const QDate &begin, const QDate &end)
{
    Shell *shell = Shell::instance();
    if (!shell)
        return nullptr;
    auto *window = qobject_cast<EntryQueryWindow *>(shell->openWindow(queryOf(kind)));
    if (!window)
        return nullptr;
    window->initQuery(bigName.isEmpty() ? every : bigName, every, QString(), every, 0, 0, end,
                      begin);
    window->search();
    return window;
}

// The window is returned even when it is not a RecordListWindow; only then is no record selected.
ChildWindow *selectIn(WindowKind kind, const QString &number)
{
    Shell *shell = Shell::instance();
    if (!shell)
        return nullptr;
    ChildWindow *window = shell->openWindow(kind);
    if (auto *records = qobject_cast<RecordListWindow *>(window))
        records->selectRecord(number);
    return window;
}

} // namespace

ChildWindow *OverviewLinks::showExpenses(const QString &bigCategoryName, const QDate &begin,
                                         const QDate &end)
{
    return search(EntryKind::Payout, bigCategoryName, begin, end);
}

ChildWindow *OverviewLinks::showEntriesOf(EntryKind kind, const QDate &day)
{
    return search(kind, QString(), day, day);
}

ChildWindow *OverviewLinks::showRule(const QString &ruleNumber)
{
    return selectIn(WindowKind::WarningRules, ruleNumber);
}

void OverviewLinks::setUpRules()
{
    Shell *shell = Shell::instance();
    if (!shell)
        return;
    if (auto *rules = qobject_cast<RecordListWindow *>(shell->openWindow(WindowKind::WarningRules)))
        rules->startWizard();
}

ChildWindow *OverviewLinks::showTask(const QString &taskNumber)
{
    return selectIn(WindowKind::TaskList, taskNumber);
}

// The only link here that does not look up the shell itself; opening is left to
// Tpursestatement_frm::open.
ChildWindow *OverviewLinks::showPurse(const QString &purseCode)
{
    return Tpursestatement_frm::open(purseCode);
}

ChildWindow *OverviewLinks::showWarnings()
{
    Shell *shell = Shell::instance();
    return shell ? shell->openWindow(WindowKind::WarningResults) : nullptr;
}

void OverviewLinks::addEntry(EntryKind kind)
{
    Shell *shell = Shell::instance();
    if (!shell)
        return;
    // Payout opens the payout list; any other kind opens the income list.
    const WindowKind list = kind == EntryKind::Payout ? WindowKind::PayoutList : WindowKind::IncomeList;
    if (auto *window = qobject_cast<EntryListWindow *>(shell->openWindow(list)))
        window->view()->commands().addEntry();
}

void OverviewLinks::importBill()
{
    if (Shell *shell = Shell::instance())
        shell->runDialog(DialogKind::ImportBill);
}
