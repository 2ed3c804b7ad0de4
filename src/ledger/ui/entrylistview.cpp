#include "ledger/ui/entrylistview.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/ui/datagrid.h"
#include "data/ui/exporttoexcel.h"
#include "data/ui/prompt.h"
#include "data/ui/shell.h"
#include "data/ui/toolicons.h"
#include "data/ui/viewoperations.h"
#include "data/ui/wheelrouter.h"
#include "ledger/copyyesterday.h"
#include "ledger/entrylistmodel.h"
#include "ledger/entryreport.h"
#include "ledger/entrystore.h"
#include "ledger/ui/entryadddialog.h"
#include "ledger/ui/entryeditdialog.h"
#include "ledger/ui/entryrowdelegate.h"
#include "ledger/ui/insert_hint_frm.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A magnifier with a plus or a minus, for the text-size buttons.
QIcon zoomIcon(bool larger)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 70, 120), 2));
    painter.drawEllipse(QRectF(3, 3, 13, 13));
    painter.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
    painter.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
    if (larger)
        painter.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
    return QIcon(pixmap);
}

constexpr int kTextStep = 10;    // lines moved by previous and next in the text view (plus one)
constexpr int kZoomStep = 2;     // points added or taken by the text-size buttons
constexpr int kSmallestText = 4; // points

} // namespace

EntryListView::EntryListView(AppContext &context, EntryKind kind, Role role, QWidget *parent)
    : QWidget(parent), m_context(context), m_kind(kind), m_role(role),
      m_model(new EntryListModel(context, kind, this))
{
    setObjectName(QStringLiteral("EntryListView"));
    // A ledger list always shows the ledger as it stands, whoever wrote to it; a query window
    // keeps its result until it searches again.
    if (role == Role::LedgerList) {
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
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    const int widths[] = {80, 150, 110, 180, 90, 90, 100};
    for (int column = 0; column < int(std::size(widths)); ++column)
        m_grid->setColumnWidth(column, widths[column]);
    m_delegate = new EntryRowDelegate(m_grid);
    m_grid->setItemDelegate(m_delegate);
    m_grid->viewport()->installEventFilter(this);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->hide();

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->hide();

    buildToolBar();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_memo, 1);
    layout->addWidget(m_progress);

    connect(m_grid, &QTableView::doubleClicked, this, [this] { editCurrent(); });
    // Every re-run starts again on the first (newest) row, in the column the user was in.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_keptColumn = qMax(0, m_grid->currentIndex().column()); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_model->rowCount() > 0)
            m_grid->setCurrentIndex(m_model->index(0, m_keptColumn));
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                m_grid->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect
                                                              | QItemSelectionModel::Rows);
                m_grid->viewport()->update();
                // The wheel also moves the hidden grid of the text view; its buttons belong
                // to the text then.
                if (m_viewMode == QLatin1String("0"))
                    refreshButtonStates();
            });
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->addAction(m_gridAction);
    m_grid->addAction(m_textAction);
    WheelRouter::follow(this, [this](bool forward) { moveByWheel(forward); });
}

EntryListView::~EntryListView() = default;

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
    QStyle *s = style();
    const bool ledger = m_role == Role::LedgerList;
    const bool income = m_kind == EntryKind::Income;

    if (ledger) {
        m_newButton = addButton(QStringLiteral("new_btn"), tr("新增"),
                                s->standardIcon(QStyle::SP_FileIcon), tr("新增"));
        auto *menu = new QMenu(m_newButton);
        QAction *add = menu->addAction(tr("新增"));
        add->setObjectName(QStringLiteral("N3"));
        QAction *copy = menu->addAction(tr("复制昨天的帐务"));
        copy->setObjectName(QStringLiteral("N4"));
        m_newButton->setMenu(menu);
        m_newButton->setPopupMode(QToolButton::MenuButtonPopup);
        connect(m_newButton, &QToolButton::clicked, this, [this] { addEntry(); });
        connect(add, &QAction::triggered, this, [this] { addEntry(); });
        connect(copy, &QAction::triggered, this, [this] { copyYesterday(); });
    }
    m_editButton = addButton(QStringLiteral("edit_btn"), tr("修改"),
                             s->standardIcon(QStyle::SP_FileDialogDetailedView), tr("编辑"));
    m_deleteButton = addButton(QStringLiteral("delete_btn"), tr("删除"),
                               ToolIcons::deleteIcon(), tr("删除"));
    if (ledger && !income) {
        QToolButton *importButton = addButton(QStringLiteral("importBill_btn"), tr("导入账单"),
                                              s->standardIcon(QStyle::SP_DialogOpenButton), tr("导入"));
        connect(importButton, &QToolButton::clicked, this, [] {
            if (Shell *shell = Shell::instance())
                shell->runDialog(DialogKind::ImportBill);
        });
    }
    if (ledger) {
        m_hintButton = addButton(QStringLiteral("save_btn"), income ? tr("录入提示") : tr("科目提示"),
                                 s->standardIcon(QStyle::SP_MessageBoxInformation), tr("提示"));
        connect(m_hintButton, &QToolButton::clicked, this, [this] { showHint(); });
    }
    QToolButton *refreshButton = addButton(QStringLiteral("refresh_btn"), tr("刷新"),
                                           s->standardIcon(QStyle::SP_BrowserReload), tr("刷新"));
    m_toolBar->addSeparator();
    m_firstButton = addButton(QStringLiteral("first_btn"), tr("第一条"),
                              s->standardIcon(QStyle::SP_MediaSkipBackward));
    m_priorButton = addButton(QStringLiteral("prior_btn"), tr("上一条"),
                              s->standardIcon(QStyle::SP_MediaSeekBackward));
    m_nextButton = addButton(QStringLiteral("next_btn"), tr("下一条"),
                             s->standardIcon(QStyle::SP_MediaSeekForward));
    m_lastButton = addButton(QStringLiteral("last_btn"), tr("最后一条"),
                             s->standardIcon(QStyle::SP_MediaSkipForward));
    m_toolBar->addSeparator();

    QToolButton *viewButton = addButton(QStringLiteral("view_btn"), tr("查看模式"),
                                        s->standardIcon(QStyle::SP_FileDialogListView), tr("察看"));
    auto *viewMenu = new QMenu(viewButton);
    m_gridAction = viewMenu->addAction(tr("表格查看"));
    m_gridAction->setObjectName(QStringLiteral("N1"));
    m_textAction = viewMenu->addAction(tr("文本查看"));
    m_textAction->setObjectName(QStringLiteral("N2"));
    viewButton->setMenu(viewMenu);
    viewButton->setPopupMode(QToolButton::MenuButtonPopup);
    QToolButton *exportButton = addButton(QStringLiteral("exp_btn"), tr("数据导出"),
                                          s->standardIcon(QStyle::SP_DialogSaveButton), tr("导出"));
    m_zoomInButton = addButton(QStringLiteral("more_btn"), tr("放大"), zoomIcon(true), tr("放大"));
    m_zoomOutButton = addButton(QStringLiteral("small_btn"), tr("缩小"), zoomIcon(false), tr("缩小"));
    m_toolBar->addSeparator();
    QToolButton *exitButton = addButton(QStringLiteral("exit_btn"), tr("退出"),
                                        s->standardIcon(QStyle::SP_DialogCloseButton), tr("退出"));

    connect(m_editButton, &QToolButton::clicked, this, [this] { editCurrent(); });
    connect(m_deleteButton, &QToolButton::clicked, this, [this] { deleteCurrent(); });
    connect(refreshButton, &QToolButton::clicked, this, [this] { refresh(); });
    connect(m_firstButton, &QToolButton::clicked, this, [this] { navigate(QStringLiteral("1")); });
    connect(m_priorButton, &QToolButton::clicked, this, [this] { navigate(QStringLiteral("2")); });
    connect(m_nextButton, &QToolButton::clicked, this, [this] { navigate(QStringLiteral("4")); });
    connect(m_lastButton, &QToolButton::clicked, this, [this] { navigate(QStringLiteral("3")); });
    connect(viewButton, &QToolButton::clicked, this, [this] { showGridView(); });
    connect(m_gridAction, &QAction::triggered, this, [this] { showGridView(); });
    connect(m_textAction, &QAction::triggered, this, [this] { showTextView(); });
    connect(exportButton, &QToolButton::clicked, this, [this] { exportRows(); });
    connect(m_zoomInButton, &QToolButton::clicked, this, [this] { zoomIn(); });
    connect(m_zoomOutButton, &QToolButton::clicked, this, [this] { zoomOut(); });
    connect(exitButton, &QToolButton::clicked, this, &EntryListView::closeRequested);
}

void EntryListView::setStatement(const SqlStatement &statement)
{
    m_model->setStatement(statement);
}

void EntryListView::open()
{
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
    ViewOperations::recordMove(QStringLiteral("1"), m_grid, 0, QStringLiteral("-1"),
                               m_firstButton, m_priorButton, m_nextButton, m_lastButton);
}

void EntryListView::moveGrid(const QString &operation)
{
    ViewOperations::recordMove(QStringLiteral("1"), m_grid, 0, operation, m_firstButton,
                               m_priorButton, m_nextButton, m_lastButton);
}

void EntryListView::scrollMemoToTop()
{
    m_memo->verticalScrollBar()->setValue(0);
    m_memo->horizontalScrollBar()->setValue(0);
    m_memo->moveCursor(QTextCursor::Start);
}

void EntryListView::rebuildReport()
{
    // The report is a snapshot of the list as it stands now.
    Prompt::instance().succeeded(m_model->refresh());
    m_memo->setPlainText(EntryReport::build(*m_model, EntryKinds::word(m_kind)));
    scrollMemoToTop();
    m_textPending = false;
}

void EntryListView::addEntry()
{
    if (m_role != Role::LedgerList)
        return;
    EntryAddDialog::create(m_context, m_kind, this)->exec();
}

void EntryListView::copyYesterday()
{
    if (m_role != Role::LedgerList)
        return;
    Prompt &prompt = Prompt::instance();
    CopyYesterday copy(m_context);
    const Result<bool> copiedToday = copy.copiedToday(m_kind);
    if (!copiedToday) {
        prompt.report(copiedToday.failure());
        return;
    }
    if (*copiedToday) {
        prompt.info(Messages::systemTitle(), tr("已经将昨天的数据复制过了，请确认！"));
        return;
    }
    if (!prompt.ask(Messages::systemTitle(), tr("您确定要将昨天全部的帐务复制到今天的帐务里面吗?")))
        return;
    const Result<CopyYesterday::Outcome> copied =
        copy.copyFinace(m_kind == EntryKind::Payout ? QStringLiteral("1") : QStringLiteral("0"));
    if (!copied) {
        prompt.report(copied.failure()); // nothing was copied
        return;
    }
    switch (*copied) {
    case CopyYesterday::Outcome::Copied:
        prompt.info(Messages::systemTitle(),
                    tr("已成功复制") + QString::number(copy.foundCount()) + tr("条帐务数据!"));
        break;
    case CopyYesterday::Outcome::NothingToCopy:
        prompt.info(Messages::systemTitle(),
                    tr("昨天没有任何的帐务数据，在使用复制前请确保前一天有数据存在。"));
        break;
    }
}

void EntryListView::showHint()
{
    if (m_role != Role::LedgerList)
        return;
    Tinsert_hint_frm hint(m_context, this);
    hint.setHintType(m_kind == EntryKind::Payout ? QStringLiteral("1") : QStringLiteral("0"));
    hint.exec();
}

void EntryListView::editCurrent()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || m_model->rowCount() == 0) {
        Prompt::instance().info(Messages::systemTitle(), tr("没有要修改的记录！"));
        return;
    }
    m_editedRow = m_model->entry(current.row());
    EntryEditDialog::create(m_context, m_kind, m_editedRow,
                            m_role == Role::LedgerList ? EntryEditDialog::Source::LedgerList
                                                       : EntryEditDialog::Source::Query,
                            this)
        ->exec();
    if (m_viewMode == QLatin1String("0"))
        refreshButtonStates();
}

void EntryListView::deleteCurrent()
{
    Prompt &prompt = Prompt::instance();
    const QModelIndex current = m_grid->currentIndex();
    if (m_model->rowCount() == 0 || !current.isValid()) {
        prompt.info(Messages::systemTitle(), tr("没有要删除的记录！"));
        return;
    }
    if (!prompt.ask(Messages::systemTitle(), tr("你确认要永久删除这条帐务记录吗？")))
        return;
    const QString number = m_model->entry(current.row()).number;
    const Result<bool> deleted = EntryStore(m_context).write(
        m_kind, QStringLiteral("2"), number, AppClock::today(), QString(), 0, QString(),
        QString(), QString());
    // A ledger list hears of a delete from the change notifier and re-runs then.
    if (!deleted || !*deleted || m_role == Role::Query)
        rerunQuery();
    if (!deleted)
        prompt.report(deleted.failure());
    else if (*deleted)
        prompt.info(Messages::systemTitle(), tr("删除成功"));
}

void EntryListView::refresh()
{
    if (m_viewMode != QLatin1String("0")) {
        rebuildReport();
        return;
    }
    rerunQuery();
}

void EntryListView::showGridView()
{
    m_viewMode = QStringLiteral("0");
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
    for (QToolButton *button : {m_firstButton, m_priorButton, m_nextButton, m_lastButton})
        button->setEnabled(true);
    ViewOperations::viewInit(m_viewMode, m_memo, m_grid, m_editButton, m_deleteButton,
                             m_hintButton, m_zoomInButton, m_zoomOutButton);
    if (m_textPending)
        rebuildReport();
}

void EntryListView::navigate(const QString &operation)
{
    if (m_viewMode == QLatin1String("0"))
        moveGrid(operation);
    else
        ViewOperations::recordMove(QStringLiteral("2"), m_memo, kTextStep, operation,
                                   m_firstButton, m_priorButton, m_nextButton, m_lastButton);
}

void EntryListView::exportRows()
{
    SpreadsheetExport::ExportToExcel(
        m_context, *m_grid,
        SpreadsheetExport::withTodaysDate(EntryKinds::word(m_kind) + tr("数据导出_")), m_progress);
}

void EntryListView::zoomIn()
{
    QFont font = m_memo->font();
    font.setPointSize(font.pointSize() + kZoomStep);
    m_memo->setFont(font);
}

void EntryListView::zoomOut()
{
    QFont font = m_memo->font();
    font.setPointSize(qMax(kSmallestText, font.pointSize() - kZoomStep));
    m_memo->setFont(font);
}

void EntryListView::moveByWheel(bool forward)
{
    const QString operation = forward ? QStringLiteral("4") : QStringLiteral("2");
    if (m_viewMode == QLatin1String("0")) {
        moveGrid(operation);
        return;
    }
    // In the text view the hidden grid moves; the buttons stay as the text view set them.
    const int count = m_model->rowCount();
    if (count == 0)
        return;
    const QModelIndex current = m_grid->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const int target = qBound(0, row + (forward ? 1 : -1), count - 1);
    m_grid->setCurrentIndex(m_model->index(target, qMax(0, current.column())));
}

void EntryListView::claimWheel()
{
    WheelRouter::claim(this);
}
