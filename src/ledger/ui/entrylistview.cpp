/*
 * Shows the entries of one kind either as a grid or as a text report in a read-only memo, under a
 * toolbar of commands and record moves. An EntryListModel feeds the grid. An EntryListCommands
 * object, a child of this view, carries out edit, delete, export and the report, and reads the
 * view back. m_viewMode holds "0" for the grid and "1" for the text; it is taken from the settings
 * when open runs and changed by the view menu, and navigation, the wheel and the button states all
 * branch on it. Every model reset puts the current cell back on the first row.
 */
#include "ledger/ui/entrylistview.h"

#include "data/appcontext.h"
#include "data/ui/datagrid.h"
#include "data/ui/prompt.h"
#include "data/ui/shell.h"
#include "data/ui/toolicons.h"
#include "data/ui/viewoperations.h"
#include "data/ui/wheelrouter.h"
#include "ledger/entrylistmodel.h"
#include "ledger/ui/entrylistcommands.h"
#include "ledger/ui/entryrowdelegate.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTextStep = 10;    // lines moved by previous and next in the text view (plus one)
constexpr int kZoomStep = 2;     // points added or taken by the text-size buttons
constexpr int kSmallestText = 4; // points

// The operation codes of the shared record move.
QString operationCode(EntryListView::Move move)
{
    switch (move) {
    case EntryListView::Move::First: return QStringLiteral("1");
    case EntryListView::Move::Prior: return QStringLiteral("2");
    case EntryListView::Move::Last: return QStringLiteral("3");
    case EntryListView::Move::Next: return QStringLiteral("4");
    }
    return QStringLiteral("-1");
}

} // namespace

EntryListView::EntryListView(AppContext &context, EntryKind kind, Role role, QWidget *parent)
    : QWidget(parent), m_context(context), m_kind(kind), m_role(role),
      m_model(new EntryListModel(context, kind, this))
{
    // Built in the body, after m_kind and m_model are set, because the commands read the view's
    // kind when they are constructed.
    m_commands = new EntryListCommands(context, *this);
    setObjectName(QStringLiteral("EntryListView"));
    // A ledger list always shows the ledger as it stands, whoever wrote to it; a query window
    // keeps its result until it searches again.
    if (role == Role::LedgerList) {
        // Only changes of this list's own kind re-run it.
        connect(&context.changes(), &ChangeNotifier::entriesChanged, this,
                [this](EntryKind changedKind) {
                    if (changedKind == m_kind)
                        rerunQuery();
                });
    }

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    // One line per row, of one height: the grid never measures its rows' contents.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // For example, a font 15 pixels high gives rows 23 pixels high.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    // The first seven logical columns get these widths; the purse column gets its width
    // separately.
    const int widths[] = {80, 150, 110, 180, 90, 90, 100};
    for (int column = 0; column < int(std::size(widths)); ++column)
        m_grid->setColumnWidth(column, widths[column]);
    m_grid->setColumnWidth(EntryListModel::PurseColumn, 90);
    // The purse stands beside the amount; the remark stays last and takes the rest.
    m_grid->horizontalHeader()->moveSection(EntryListModel::PurseColumn,
                                            EntryListModel::AmountColumn + 1);
    m_delegate = new EntryRowDelegate(m_grid);
    m_grid->setItemDelegate(m_delegate);
    // Watching the viewport lets eventFilter update the delegate's colour before each repaint of
    // the grid.
    m_grid->viewport()->installEventFilter(this);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->setUndoRedoEnabled(false); // the report is rewritten in place, never undone
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The grid starts visible; open or the view menu decides which of the two stays shown.
    m_memo->hide();

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->hide();

    // Built before the layout and before the context menu below, both of which use the toolbar,
    // its buttons and its two view actions.
    buildToolBar();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_memo, 1);
    layout->addWidget(m_progress);

    connect(m_grid, &QTableView::doubleClicked, m_commands, &EntryListCommands::editCurrent);
    // Every re-run starts again on the first (newest) row, in the column the user was in.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_keptColumn = qMax(0, m_grid->currentIndex().column()); });
    // An empty result leaves no current row.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_model->rowCount() > 0)
            m_grid->setCurrentIndex(m_model->index(0, m_keptColumn));
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // The whole row is selected and repainted at once, so the highlight follows the
                // current cell.
                m_grid->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect
                                                              | QItemSelectionModel::Rows);
                m_grid->viewport()->update();
                // The wheel also moves the hidden grid of the text view; its buttons belong
                // to the text then.
                if (m_viewMode == QLatin1String("0"))
                    refreshButtonStates();
            });
    // A right click on the grid offers the same grid and text actions as the view menu.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->addAction(m_gridAction);
    m_grid->addAction(m_textAction);
    WheelRouter::follow(this, [this](bool forward) { moveByWheel(forward); });
}

EntryListView::~EntryListView() = default;

const EntryRow &EntryListView::editedRow() const
{
    return m_commands->editedRow();
}

QToolButton *EntryListView::addButton(const QString &name, const QString &hint, const QIcon &icon,
                                      const QString &caption)
{
    auto *button = new QToolButton(m_toolBar);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setAutoRaise(true);
    // The income list labels its main buttons; the other lists show images only.
    const bool labelled = !caption.isEmpty() && m_kind == EntryKind::Income
                          && m_role == Role::LedgerList;
    button->setText(labelled ? caption : hint);
    button->setToolButtonStyle(labelled ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    m_toolBar->addWidget(button);
    return button;
}

void EntryListView::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setIconSize(QSize(24, 24));
    const bool ledger = m_role == Role::LedgerList;
    const bool income = m_kind == EntryKind::Income;

    if (ledger) {
        m_newButton = addButton(QStringLiteral("new_btn"), tr("新增"),
                                ToolIcons::standard(QStyle::SP_FileIcon), tr("新增"));
        auto *menu = new QMenu(m_newButton);
        QAction *add = menu->addAction(tr("新增"));
        add->setObjectName(QStringLiteral("N3"));
        QAction *copy = menu->addAction(tr("复制昨天的帐务"));
        copy->setObjectName(QStringLiteral("N4"));
        m_newButton->setMenu(menu);
        // Clicking the button itself adds an entry; its arrow opens the menu with add and
        // copy-yesterday.
        m_newButton->setPopupMode(QToolButton::MenuButtonPopup);
        connect(m_newButton, &QToolButton::clicked, m_commands, &EntryListCommands::addEntry);
        connect(add, &QAction::triggered, m_commands, &EntryListCommands::addEntry);
        connect(copy, &QAction::triggered, m_commands, &EntryListCommands::copyYesterday);
    }
    m_editButton = addButton(QStringLiteral("edit_btn"), tr("修改"),
                             ToolIcons::standard(QStyle::SP_FileDialogDetailedView), tr("编辑"));
    m_deleteButton = addButton(QStringLiteral("delete_btn"), tr("删除"),
                               ToolIcons::deleteIcon(), tr("删除"));
    // Only payout ledger lists get the bill import, which runs through the shell when a shell
    // exists.
    if (ledger && !income) {
        QToolButton *importButton = addButton(QStringLiteral("importBill_btn"), tr("导入账单"),
                                              ToolIcons::standard(QStyle::SP_DialogOpenButton), tr("导入"));
        connect(importButton, &QToolButton::clicked, this, [] {
            if (Shell *shell = Shell::instance())
                shell->runDialog(DialogKind::ImportBill);
        });
    }
    if (ledger) {
        // The hint text differs by kind; the command itself picks the hint type from the kind as
        // well.
        m_hintButton = addButton(QStringLiteral("save_btn"), income ? tr("录入提示") : tr("科目提示"),
                                 ToolIcons::standard(QStyle::SP_MessageBoxInformation), tr("提示"));
        connect(m_hintButton, &QToolButton::clicked, m_commands, &EntryListCommands::showHint);
    }
    QToolButton *refreshButton = addButton(QStringLiteral("refresh_btn"), tr("刷新"),
                                           ToolIcons::standard(QStyle::SP_BrowserReload), tr("刷新"));
    m_toolBar->addSeparator();
    m_firstButton = addButton(QStringLiteral("first_btn"), tr("第一条"),
                              ToolIcons::standard(QStyle::SP_MediaSkipBackward));
    m_priorButton = addButton(QStringLiteral("prior_btn"), tr("上一条"),
                              ToolIcons::standard(QStyle::SP_MediaSeekBackward));
    m_nextButton = addButton(QStringLiteral("next_btn"), tr("下一条"),
                             ToolIcons::standard(QStyle::SP_MediaSeekForward));
    m_lastButton = addButton(QStringLiteral("last_btn"), tr("最后一条"),
                             ToolIcons::standard(QStyle::SP_MediaSkipForward));
    m_toolBar->addSeparator();

    // Clicking the view button itself switches to the grid; its menu offers the grid or the text.
    QToolButton *viewButton = addButton(QStringLiteral("view_btn"), tr("查看模式"),
                                        ToolIcons::standard(QStyle::SP_FileDialogListView), tr("察看"));
    auto *viewMenu = new QMenu(viewButton);
    m_gridAction = viewMenu->addAction(tr("表格查看"));
    m_gridAction->setObjectName(QStringLiteral("N1"));
    m_textAction = viewMenu->addAction(tr("文本查看"));
    m_textAction->setObjectName(QStringLiteral("N2"));
    viewButton->setMenu(viewMenu);
    viewButton->setPopupMode(QToolButton::MenuButtonPopup);
    QToolButton *exportButton = addButton(QStringLiteral("exp_btn"), tr("数据导出"),
                                          ToolIcons::standard(QStyle::SP_DialogSaveButton), tr("导出"));
    m_zoomInButton = addButton(QStringLiteral("more_btn"), tr("放大"), ToolIcons::zoomIcon(true), tr("放大"));
    m_zoomOutButton = addButton(QStringLiteral("small_btn"), tr("缩小"), ToolIcons::zoomIcon(false), tr("缩小"));
    m_toolBar->addSeparator();
    QToolButton *exitButton = addButton(QStringLiteral("exit_btn"), tr("退出"),
                                        ToolIcons::standard(QStyle::SP_DialogCloseButton), tr("退出"));

    connect(m_editButton, &QToolButton::clicked, m_commands, &EntryListCommands::editCurrent);
    connect(m_deleteButton, &QToolButton::clicked, m_commands, &EntryListCommands::deleteCurrent);
    connect(refreshButton, &QToolButton::clicked, this, [this] { refresh(); });
    connect(m_firstButton, &QToolButton::clicked, this, [this] { navigate(Move::First); });
    connect(m_priorButton, &QToolButton::clicked, this, [this] { navigate(Move::Prior); });
    connect(m_nextButton, &QToolButton::clicked, this, [this] { navigate(Move::Next); });
    connect(m_lastButton, &QToolButton::clicked, this, [this] { navigate(Move::Last); });
    connect(viewButton, &QToolButton::clicked, this, [this] { showGridView(); });
    connect(m_gridAction, &QAction::triggered, this, [this] { showGridView(); });
    connect(m_textAction, &QAction::triggered, this, [this] { showTextView(); });
    connect(exportButton, &QToolButton::clicked, m_commands, &EntryListCommands::exportRows);
    connect(m_zoomInButton, &QToolButton::clicked, this, [this] { zoomIn(); });
    connect(m_zoomOutButton, &QToolButton::clicked, this, [this] { zoomOut(); });
    // Exit only emits closeRequested; whatever holds the view does the closing.
    connect(exitButton, &QToolButton::clicked, this, &EntryListView::closeRequested);
}

void EntryListView::setStatement(const SqlStatement &statement)
{
    m_model->setStatement(statement);
}

void EntryListView::open()
{
    // The model is re-run before the view mode is read, so the button states or the report start
    // from fresh rows.
    rerunQuery();
    m_viewMode = m_context.settings().GetIniValue(QStringLiteral("viewModule"),
                                                  QStringLiteral("viewModule"));
    if (m_viewMode == QLatin1String("0")) {
        ViewOperations::viewInit(m_viewMode, m_memo, m_grid, m_editButton, m_deleteButton,
                                 m_hintButton, m_zoomInButton, m_zoomOutButton);
        refreshButtonStates();
    } else if (m_viewMode == QLatin1String("1")) {
        ViewOperations::viewInit(m_viewMode, m_memo, m_grid, m_editButton, m_deleteButton,
                                 m_hintButton, m_zoomInButton, m_zoomOutButton);
        rebuildReport();
    } else {
        // No usable setting: the empty text lies over the grid until a view is chosen.
        m_grid->hide();
        m_memo->show();
    }
}

void EntryListView::rerunQuery()
{
    // Only the grid's button states follow the re-run here; the text report is not rewritten.
    Prompt::instance().succeeded(m_model->refresh());
    if (m_viewMode == QLatin1String("0"))
        refreshButtonStates();
}

bool EntryListView::eventFilter(QObject *watched, QEvent *event)
{
    // The colour setting is read again for every repaint of the grid (once, not per cell),
    // so that a colour chosen in the settings shows at once.
    if (watched == m_grid->viewport() && event->type() == QEvent::Paint)
        m_delegate->setTodayColor(ViewOperations::colorFromSetting(m_context.settings().GetIniValue(
            QStringLiteral("Color"), QStringLiteral("todayColor"))));
    return QWidget::eventFilter(watched, event);
}

void EntryListView::refreshButtonStates()
{
    // Called after re-runs and row changes to bring the four move buttons in line with the grid's
    // current row; it passes no move.
    ViewOperations::recordMove(QStringLiteral("1"), m_grid, 0, QStringLiteral("-1"),
                               m_firstButton, m_priorButton, m_nextButton, m_lastButton);
}

void EntryListView::followCurrentRow()
{
    if (m_viewMode == QLatin1String("0"))
        refreshButtonStates();
}

void EntryListView::moveGrid(Move move)
{
    // Mode "1" with the grid and a step of 0 moves the grid's current row by the given move.
    ViewOperations::recordMove(QStringLiteral("1"), m_grid, 0, operationCode(move), m_firstButton,
                               m_priorButton, m_nextButton, m_lastButton);
}

void EntryListView::scrollMemoToTop()
{
    // Both scroll bars and the cursor go to the start, so a rewritten report is shown from its
    // top-left corner.
    m_memo->verticalScrollBar()->setValue(0);
    m_memo->horizontalScrollBar()->setValue(0);
    m_memo->moveCursor(QTextCursor::Start);
}

void EntryListView::rebuildReport()
{
    m_commands->writeReport(*m_memo);
    scrollMemoToTop();
    m_textPending = false;
}

void EntryListView::refresh()
{
    // Outside the grid, including when no view mode was set at open, refresh rewrites the report,
    // and writeReport re-runs the model itself.
    if (m_viewMode != QLatin1String("0")) {
        rebuildReport();
        return;
    }
    rerunQuery();
}

void EntryListView::showGridView()
{
    m_viewMode = QStringLiteral("0");
    // On the first switch to the grid, the current cell goes to the first row, in the column that
    // is already current.
    if (m_gridFirstVisit) {
        if (m_model->rowCount() > 0)
            m_grid->setCurrentIndex(m_model->index(0, qMax(0, m_grid->currentIndex().column())));
        m_gridFirstVisit = false;
    }
    ViewOperations::viewInit(m_viewMode, m_memo, m_grid, m_editButton, m_deleteButton,
                             m_hintButton, m_zoomInButton, m_zoomOutButton);
    // The text view left all four navigation buttons enabled; the grid's row decides again.
    refreshButtonStates();
}

void EntryListView::showTextView()
{
    m_viewMode = QStringLiteral("1");
    // In the text view all four moves stay enabled, since they scroll the memo rather than follow
    // a row.
    for (QToolButton *button : {m_firstButton, m_priorButton, m_nextButton, m_lastButton})
        button->setEnabled(true);
    ViewOperations::viewInit(m_viewMode, m_memo, m_grid, m_editButton, m_deleteButton,
                             m_hintButton, m_zoomInButton, m_zoomOutButton);
    // The report is rebuilt only when it is marked as stale; otherwise the memo keeps what it
    // shows.
    if (m_textPending)
        rebuildReport();
}

void EntryListView::navigate(Move move)
{
    if (m_viewMode == QLatin1String("0"))
        moveGrid(move);
    else
        ViewOperations::recordMove(QStringLiteral("2"), m_memo, kTextStep, operationCode(move),
                                   m_firstButton, m_priorButton, m_nextButton, m_lastButton);
}

void EntryListView::zoomIn()
{
    QFont font = m_memo->font();
    // Each press adds two points, for example from 10 to 12.
    font.setPointSize(font.pointSize() + kZoomStep);
    m_memo->setFont(font);
}

void EntryListView::zoomOut()
{
    QFont font = m_memo->font();
    // Shrinking stops at four points: from 5 it goes to max(4, 3) = 4.
    font.setPointSize(qMax(kSmallestText, font.pointSize() - kZoomStep));
    m_memo->setFont(font);
}

void EntryListView::moveByWheel(bool forward)
{
    if (m_viewMode == QLatin1String("0")) {
        // In the grid the wheel acts as a record move, so the buttons update just as with the
        // prior and next buttons.
        moveGrid(forward ? Move::Next : Move::Prior);
        return;
    }
    // In the text view the hidden grid moves; the buttons stay as the text view set them.
    const int count = m_model->rowCount();
    if (count == 0)
        return;
    const QModelIndex current = m_grid->currentIndex();
    // Without a current cell, the move counts from row 0.
    const int row = current.isValid() ? current.row() : 0;
    // The target is clamped. With 10 rows, moving forward from row 9 stays on row 9, and moving
    // back from row 0 stays on row 0.
    const int target = qBound(0, row + (forward ? 1 : -1), count - 1);
    // Moving the current index fires currentRowChanged, whose handler leaves the buttons alone
    // while the text view is shown.
    m_grid->setCurrentIndex(m_model->index(target, qMax(0, current.column())));
}

void EntryListView::claimWheel()
{
    WheelRouter::claim(this);
}
