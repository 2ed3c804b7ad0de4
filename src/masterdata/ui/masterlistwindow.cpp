/*
 * Base window for master-data lists: a tool bar, an optional search panel above a grid in a
 * splitter, and a progress bar used by exports. Subclasses pass captions for the edit and export
 * buttons, hand statements to runList(), and override addNew(), editCurrent(), deleteCurrent(),
 * keyColumn() and exportPrefix(); the tool bar, double clicks and the wheel call these.
 * rerunList() and locate() put the cursor on a row by its key after a refresh. Moves of the
 * current row end in refreshButtonStates(), so the four navigation buttons follow the cursor.
 */
#include "masterdata/ui/masterlistwindow.h"

#include "data/appcontext.h"
#include "data/ui/datagrid.h"
#include "data/ui/exporttoexcel.h"
#include "data/ui/hotspotsplitter.h"
#include "data/ui/prompt.h"
#include "data/ui/sqlrowsmodel.h"
#include "data/ui/toolicons.h"
#include "data/ui/viewoperations.h"
#include "data/ui/wheelrouter.h"

#include <QHeaderView>
#include "data/ui/closeframe.h"
#include <QProgressBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The height the search panel folds to; togglePanel() switches between it and m_expandedHeight.
constexpr int collapsedHeight = 10;
} // namespace

MasterListWindow::MasterListWindow(AppContext &context, const Captions &captions,
                                   QWidget *parent)
    : ChildWindow(context, parent)
{
    m_model = new SqlRowsModel(context.data(), this);
    m_model->setTodayColumn(QStringLiteral("create_date"), QColor(152, 25, 223));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    layout->addWidget(m_toolBar);

    m_newButton = addButton(QStringLiteral("new_btn"), tr("新增"), tr("新增"),
                            style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    auto *edit = addButton(QStringLiteral("edit_btn"), captions.edit, captions.edit,
                           style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    auto *remove = addButton(QStringLiteral("delete_btn"), tr("删除"), tr("删除"),
                             ToolIcons::deleteIcon());
    auto *refreshButton = addButton(QStringLiteral("refresh_btn"), tr("刷新"), tr("刷新"),
                                    style()->standardIcon(QStyle::SP_BrowserReload));
    m_toolBar->addSeparator();
    // An empty caption makes addButton() show the icon only, with the name kept as the tooltip.
    m_firstButton = addButton(QStringLiteral("first_btn"), tr("第一条"), QString(),
                              style()->standardIcon(QStyle::SP_MediaSkipBackward));
    m_priorButton = addButton(QStringLiteral("prior_btn"), tr("上一条"), QString(),
                              style()->standardIcon(QStyle::SP_MediaSeekBackward));
    m_nextButton = addButton(QStringLiteral("next_btn"), tr("下一条"), QString(),
                             style()->standardIcon(QStyle::SP_MediaSeekForward));
    m_lastButton = addButton(QStringLiteral("last_btn"), tr("最后一条"), QString(),
                             style()->standardIcon(QStyle::SP_MediaSkipForward));
    m_toolBar->addSeparator();
    auto *exportButton = addButton(QStringLiteral("ToolButton1"), captions.exportRows,
                                   captions.exportRows,
                                   style()->standardIcon(QStyle::SP_DialogSaveButton));
    auto *exit = addButton(QStringLiteral("exit_btn"), tr("退出"), tr("退出"),
                           style()->standardIcon(QStyle::SP_DialogCloseButton));

    m_splitter = new HotSpotSplitter(Qt::Vertical, this);
    m_splitter->setToolTip(tr("点击收拢"));
    layout->addWidget(m_splitter, 1);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(false);
    // Each row is the font height plus 8 pixels tall.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    // The current row is always blue, also while the grid has no focus.
    QPalette palette = m_grid->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, QColor(0, 0, 255));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    m_grid->setPalette(palette);
    m_splitter->addWidget(m_grid);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->hide();
    layout->addWidget(m_progress);

    connect(m_newButton, &QToolButton::clicked, this, [this] { addNew(); });
    connect(edit, &QToolButton::clicked, this, [this] { editCurrent(); });
    connect(remove, &QToolButton::clicked, this, [this] { deleteCurrent(); });
    connect(refreshButton, &QToolButton::clicked, this, [this] { refresh(); });
    // Each navigation button passes its own operation code to recordMove; the wheel reuses "4" and
    // "2".
    connect(m_firstButton, &QToolButton::clicked, this, [this] { navigate(QStringLiteral("1")); });
    connect(m_priorButton, &QToolButton::clicked, this, [this] { navigate(QStringLiteral("2")); });
    connect(m_nextButton, &QToolButton::clicked, this, [this] { navigate(QStringLiteral("4")); });
    connect(m_lastButton, &QToolButton::clicked, this, [this] { navigate(QStringLiteral("3")); });
    connect(exportButton, &QToolButton::clicked, this, &MasterListWindow::exportRows);
    connect(exit, &QToolButton::clicked, this, [this] { closeWithFrame(*this); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { editCurrent(); });
    // Any change of the current row, including one made with the keyboard, updates the navigation
    // buttons.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MasterListWindow::refreshButtonStates);
    connect(m_splitter, &HotSpotSplitter::hotSpotClicked, this, &MasterListWindow::togglePanel);
    // WheelRouter reports each wheel step to moveByWheel() as either forward or back.
    WheelRouter::follow(this, [this](bool forward) { moveByWheel(forward); });
}

MasterListWindow::~MasterListWindow() = default;

QToolButton *MasterListWindow::addButton(const QString &name, const QString &hint,
                                         const QString &caption, const QIcon &icon)
{
    auto *button = new QToolButton(m_toolBar);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setText(caption);
    button->setIcon(icon);
    button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                 : Qt::ToolButtonTextUnderIcon);
    m_toolBar->addWidget(button);
    return button;
}

void MasterListWindow::setSearchPanel(QWidget *panel, int expandedHeight)
{
    m_panel = panel;
    m_expandedHeight = expandedHeight;
    // The panel may shrink to a sliver when collapsed; its fields are simply cut off.
    panel->setMinimumHeight(1);
    // Index 0 puts the panel above the grid, and the stretch factors give any extra height to the
    // grid only.
    m_splitter->insertWidget(0, panel);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // The panel starts at its expanded height, and the grid is asked for a far larger share so
    // that it fills the rest.
    m_splitter->setSizes({expandedHeight, 10000});
}

void MasterListWindow::togglePanel()
{
    if (!m_panel)
        return;
    // splitterControler receives the current state and a target height: the expanded height when
    // the panel is collapsed, collapsedHeight otherwise. Its return value becomes the new state.
    m_collapsed = ViewOperations::splitterControler(
        m_panel, m_collapsed, m_collapsed ? m_expandedHeight : collapsedHeight, m_splitter);
}

int MasterListWindow::currentRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    // Returns -1 when there is no current index, or when the index lies beyond the rows, as after
    // a refresh that shrank the model.
    return current.isValid() && current.row() < m_model->rowCount() ? current.row() : -1;
}

void MasterListWindow::runList(const SqlStatement &statement)
{
    m_model->setStatement(statement);
    // A failed refresh is reported through Prompt. showRow(0) still runs, and on an empty list it
    // only updates the buttons.
    Prompt::instance().succeeded(m_model->refresh());
    showRow(0);
}

void MasterListWindow::rerunList()
{
    const int row = currentRow();
    // The current row's key is remembered so the same record can be found after the refresh, even
    // if rows shift.
    const QString key = row >= 0 ? m_model->value(row, keyColumn()).toString() : QString();
    Prompt::instance().succeeded(m_model->refresh());
    // No key means there was no current row, so the target is the first row.
    int target = key.isEmpty() ? 0 : m_model->rowWith(keyColumn(), key);
    if (target < 0)
        target = qMin(qMax(row, 0), m_model->rowCount() - 1);
    showRow(target);
}

void MasterListWindow::showRow(int row)
{
    if (row >= 0 && row < m_model->rowCount()) {
        // Keeps the current column; when there is no current index its column is -1, so 0 is used.
        m_grid->setCurrentIndex(m_model->index(row, qMax(0, m_grid->currentIndex().column())));
        m_grid->scrollTo(m_grid->currentIndex());
    }
    refreshButtonStates();
}

bool MasterListWindow::locate(const QString &column, const QString &value, bool prefix)
{
    // prefix uses the model's locate(), otherwise the exact rowWith(). On no match this returns
    // false and leaves the cursor alone.
    const int row = prefix ? m_model->locate(column, value) : m_model->rowWith(column, value);
    if (row < 0)
        return false;
    m_grid->setCurrentIndex(m_model->index(row, qMax(0, m_grid->currentIndex().column())));
    m_grid->scrollTo(m_grid->currentIndex());
    refreshButtonStates();
    return true;
}

void MasterListWindow::refreshButtonStates()
{
    // This is the same call navigate() makes, with "-1" in place of a move code.
    ViewOperations::recordMove(QStringLiteral("1"), m_grid, 0, QStringLiteral("-1"), m_firstButton,
                               m_priorButton, m_nextButton, m_lastButton);
}

void MasterListWindow::navigate(const QString &operation)
{
    ViewOperations::recordMove(QStringLiteral("1"), m_grid, 0, operation, m_firstButton,
                               m_priorButton, m_nextButton, m_lastButton);
}

void MasterListWindow::moveByWheel(bool forward)
{
    // A forward step acts like the next button ("4"), a backward step like the prior button ("2").
    navigate(forward ? QStringLiteral("4") : QStringLiteral("2"));
}

void MasterListWindow::refresh()
{
    rerunList();
}

void MasterListWindow::deleteWith(const std::function<Result<QString>(const QString &)> &blocker,
                                  const std::function<Result<bool>(const QString &)> &remove)
{
    Prompt &prompt = Prompt::instance();
    const int row = currentRow();
    // The steps run in a fixed order: current row, blocker check, question, removal. Any refusal
    // before the removal leaves the data untouched.
    if (row < 0) {
        prompt.info(Messages::systemTitle(), tr("没有要删除的记录！"));
        return;
    }
    const QString key = m_model->value(row, keyColumn()).toString();
    // The blocker returns a reason text. A failed call stops here through succeeded(); a non-empty
    // text is shown as a warning and nothing is deleted.
    const Result<QString> blocked = blocker(key);
    if (!prompt.succeeded(blocked))
        return;
    if (!blocked->isEmpty()) {
        prompt.warn(Messages::systemTitle(), *blocked);
        return;
    }
    // The question comes from the overridable deleteQuestion(); Titem_frm, for one, names the
    // category in it.
    if (!prompt.ask(Messages::systemTitle(), deleteQuestion(row)))
        return;
    const Result<bool> deleted = remove(key);
    // The list is refreshed and the cursor returns to the first row even when the removal failed
    // or returned false.
    prompt.succeeded(m_model->refresh());
    showRow(0);
    // Success is only claimed for a delete.
    if (prompt.succeeded(deleted) && *deleted)
        prompt.info(Messages::systemTitle(), tr("删除成功"));
}

QString MasterListWindow::deleteQuestion(int) const
{
    // The generic question, used by subclasses that don't override deleteQuestion().
    return tr("你确认要永久删除这条帐务记录吗？");
}

void MasterListWindow::exportRows()
{
    // The file name is exportPrefix() with today's date added by withTodaysDate, and the progress
    // bar is handed to the export.
    SpreadsheetExport::ExportToExcel(context(), *m_grid,
                                     SpreadsheetExport::withTodaysDate(exportPrefix()), m_progress);
}

void MasterListWindow::claimWheel()
{
    WheelRouter::claim(this);
}
