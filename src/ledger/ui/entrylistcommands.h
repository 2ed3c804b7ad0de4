#pragma once

#include "data/entrykind.h"
#include "ledger/entryrow.h"

#include <QObject>
#include <QString>

class AppContext;
class EntryListView;
class QPlainTextEdit;

// What the user does to the entries of a list or query window: add, copy yesterday's, the
// entry hint, edit, delete, export, and the text report. The view it serves decides what is
// shown and where the current row is; these commands read that and re-run its list.
class EntryListCommands : public QObject
{
    Q_OBJECT
public:
    EntryListCommands(AppContext &context, EntryListView &view);

    // The values of the row last opened for editing, which the edit dialog reads.
    const EntryRow &editedRow() const { return m_editedRow; }

    // Only a ledger list adds, copies and gives hints; a query window ignores these.
    void addEntry();
    void copyYesterday();
    void showHint();

    void editCurrent();
    void deleteCurrent();
    void exportRows();

    // Re-runs the list and writes its text report into the memo. Only the lines that differ
    // from the report shown are replaced: a memo lays out every line it is given, and a
    // refresh usually changes a few entries of thousands.
    void writeReport(QPlainTextEdit &memo);

private:
    AppContext &m_context;
    EntryListView &m_view;
    EntryKind m_kind;
    EntryRow m_editedRow;
    QString m_report; // the report as last written into the memo
};
