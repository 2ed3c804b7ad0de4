#pragma once

#include "data/entrykind.h"
#include "data/sqlstatement.h"

#include <QWidget>

class AppContext;
class EntryListCommands;
class EntryListModel;
class EntryRowDelegate;
struct EntryRow;
class QAction;
class QPlainTextEdit;
class QProgressBar;
class QTableView;
class QToolBar;
class QToolButton;

// The body of every window that lists entries: toolbar, grid (DBGrid1) and text report
// (Memo1), navigation, row colours, edit, delete, export, text size and the mouse wheel.
// Configured by kind (expenses or incomes) and by the statement it shows, so the ledger list
// windows and the query windows share it. A ledger list adds the commands that make entries
// (new, copy of yesterday, hint); a query window puts its condition panel above it, calls
// setStatement() with the statement it built and rerunQuery() to search. The commands on the
// entries live in EntryListCommands; this class keeps what is shown and where.
class EntryListView : public QWidget
{
    Q_OBJECT
public:
    enum class Role {
        LedgerList, // the list window of its kind; new, copy and hint commands
        Query,      // a query window; the edit dialog it opens is marked as opened from it
    };
    // A step of the navigation buttons and the mouse wheel.
    enum class Move { First, Prior, Next, Last };

    EntryListView(AppContext &context, EntryKind kind, Role role, QWidget *parent = nullptr);
    ~EntryListView() override;

    EntryKind kind() const { return m_kind; }
    Role role() const { return m_role; }
    EntryListModel &model() const { return *m_model; }
    QTableView *grid() const { return m_grid; }
    QPlainTextEdit *memo() const { return m_memo; }
    QToolBar *toolBar() const { return m_toolBar; }
    QProgressBar *progressBar() const { return m_progress; }
    EntryListCommands &commands() const { return *m_commands; }
    // "0" grid, "1" text; any other value (the setting missing) counts as text.
    QString viewMode() const { return m_viewMode; }
    // The values of the row last opened for editing.
    const EntryRow &editedRow() const;

    void setStatement(const SqlStatement &statement);

    // Runs the statement and shows the grid or the text as the setting [viewModule] says.
    void open();
    // Runs the statement again; the grid starts again on its first row.
    // The text report is a snapshot and is not rebuilt here.
    void rerunQuery();

    // What the view shows.
    void refresh();
    void showGridView();
    void showTextView();
    void navigate(Move move);
    void zoomIn();
    void zoomOut();
    // In the grid view, sets the navigation buttons for the current row (after a dialog that
    // may have moved it); the text view keeps its buttons.
    void followCurrentRow();

    // Moves the grid's current row one step (forward: to the next row).
    void moveByWheel(bool forward);
    // Makes this view the owner of the mouse wheel, as activating its window does.
    void claimWheel();

signals:
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolBar();
    QToolButton *addButton(const QString &name, const QString &hint, const QIcon &icon,
                           const QString &caption = QString());
    void refreshButtonStates();
    void moveGrid(Move move);
    void scrollMemoToTop();
    void rebuildReport();

    AppContext &m_context;
    EntryKind m_kind;
    Role m_role;
    EntryListModel *m_model = nullptr;
    EntryRowDelegate *m_delegate = nullptr;
    EntryListCommands *m_commands = nullptr;

    QToolBar *m_toolBar = nullptr;
    QToolButton *m_newButton = nullptr;
    QToolButton *m_editButton = nullptr;
    QToolButton *m_deleteButton = nullptr;
    QToolButton *m_hintButton = nullptr;
    QToolButton *m_firstButton = nullptr;
    QToolButton *m_priorButton = nullptr;
    QToolButton *m_nextButton = nullptr;
    QToolButton *m_lastButton = nullptr;
    QToolButton *m_zoomInButton = nullptr;
    QToolButton *m_zoomOutButton = nullptr;
    QAction *m_gridAction = nullptr;
    QAction *m_textAction = nullptr;

    QTableView *m_grid = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QProgressBar *m_progress = nullptr;

    QString m_viewMode = QStringLiteral("0");
    bool m_textPending = true;
    bool m_gridFirstVisit = true;
    int m_keptColumn = 0; // the grid's current column across a re-run
};
