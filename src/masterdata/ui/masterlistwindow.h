#pragma once

#include "data/result.h"
#include "data/ui/childwindow.h"

#include <functional>

class HotSpotSplitter;
class QProgressBar;
class QTableView;
class QToolBar;
class QIcon;
class QToolButton;
class SqlRowsModel;
struct SqlStatement;

// The frame the category and family-member windows share: a toolbar (new, edit, delete,
// refresh, the four navigation buttons, export, exit), a collapsible search panel above the
// grid DBGrid1, today's rows in their colour and the current row in blue, and the mouse wheel
// moving the current row while the window is active.
class MasterListWindow : public ChildWindow
{
    Q_OBJECT
public:
    SqlRowsModel &model() const { return *m_model; }
    QTableView *grid() const { return m_grid; }
    bool isPanelCollapsed() const { return m_collapsed; }

    // Moves the current row one step (forward: to the next row), as the wheel does.
    void moveByWheel(bool forward);
    // Makes this window the owner of the mouse wheel, as activating it does.
    void claimWheel();

protected:
    struct Captions
    {
        QString edit;
        QString exportRows;
    };

    MasterListWindow(AppContext &context, const Captions &captions, QWidget *parent);
    ~MasterListWindow() override;

    // Puts the search panel above the grid; the hot spot collapses it to 10 pixels and
    // expands it to its full height again.
    void setSearchPanel(QWidget *panel, int expandedHeight);
    QToolButton *newButton() const { return m_newButton; }

    // Runs a new statement (a search or another filter) and starts on its first row: the
    // old row number would point at an unrelated row of a different list.
    void runList(const SqlStatement &statement);
    // Runs the list again and keeps the current row on the row with the same key when it is
    // still listed, else on the nearest row.
    void rerunList();
    // Makes the first row whose column is value (or, with prefix, begins with value) the
    // current row; false when there is none.
    bool locate(const QString &column, const QString &value, bool prefix = false);
    int currentRow() const;
    void refreshButtonStates();

    // The delete command: "没有要删除的记录！" for an empty list; a blocker message stops it;
    // after a Yes to deleteQuestion() the row is deleted, the list runs again from its first
    // row and, when the delete succeeded, "删除成功" is shown.
    void deleteWith(const std::function<Result<QString>(const QString &)> &blocker,
                    const std::function<Result<bool>(const QString &)> &remove);

    virtual QString keyColumn() const = 0;
    virtual QString exportPrefix() const = 0;
    virtual void addNew() = 0;
    virtual void editCurrent() = 0;
    virtual void deleteCurrent() = 0;
    virtual void refresh();
    virtual QString deleteQuestion(int row) const;

private:
    QToolButton *addButton(const QString &name, const QString &hint, const QString &caption,
                           const QIcon &icon);
    void navigate(const QString &operation);
    void togglePanel();
    void exportRows();

    SqlRowsModel *m_model = nullptr;
    QToolBar *m_toolBar = nullptr;
    QToolButton *m_newButton = nullptr;
    QToolButton *m_firstButton = nullptr;
    QToolButton *m_priorButton = nullptr;
    QToolButton *m_nextButton = nullptr;
    QToolButton *m_lastButton = nullptr;
    HotSpotSplitter *m_splitter = nullptr;
    QWidget *m_panel = nullptr;
    QTableView *m_grid = nullptr;
    void showRow(int row);

    QProgressBar *m_progress = nullptr;
    int m_expandedHeight = 43;
    bool m_collapsed = false;
};
