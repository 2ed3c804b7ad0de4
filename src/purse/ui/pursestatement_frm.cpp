/*
 * Shows one purse's statement. A combo of purses from PurseStore chooses the purse, PurseStatement
 * supplies the rows with a running balance, and each row's signed amount goes into either the
 * income or the expense column. m_purse holds the purse shown and is what refresh() reads; the
 * combo only mirrors it. Wherever the code sets the combo itself, it does so under a
 * QSignalBlocker, so only a user's pick reaches showPurse() through currentIndexChanged. open()
 * gets its window from the Shell's openWindow() and points it at the given purse. Ledger changes
 * reload the rows; purse changes also refill the combo first.
 */
#include "purse/ui/pursestatement_frm.h"

#include "data/amounts.h"
#include "data/appcontext.h"
#include "data/changenotifier.h"
#include "data/exportvalue.h"
#include "data/ui/datagrid.h"
#include "data/ui/exporttoexcel.h"
#include "data/ui/ledgerfollower.h"
#include "data/ui/prompt.h"
#include "data/ui/shell.h"
#include "data/ui/toolicons.h"
#include "purse/pursestatement.h"
#include "purse/pursestore.h"
#include "purse/pursetr.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include "data/ui/closeframe.h"
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// With shown false the cell is blank and carries no export value either.
QStandardItem *amountItem(double amount, bool shown = true)
{
    auto *item = new QStandardItem(shown ? Amounts::money(amount) : QString());
    if (shown)
        item->setData(amount, ExportValue::role);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

Tpursestatement_frm::Tpursestatement_frm(AppContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("Tpursestatement_frm"));
    setWindowTitle(PurseTr::tr("资金账户明细"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    layout->addWidget(bar);
    bar->addWidget(new QLabel(PurseTr::tr(" 资金账户："), bar));
    m_purses = new QComboBox(bar);
    m_purses->setObjectName(QStringLiteral("purse_cmb"));
    m_purses->setMinimumWidth(180);
    bar->addWidget(m_purses);
    // Only a user's pick gets here, because the code's own changes to the combo are blocked.
    connect(m_purses, &QComboBox::currentIndexChanged, this,
            [this] { showPurse(m_purses->currentData().toString()); });
    bar->addSeparator();
    QAction *refreshRows = bar->addAction(ToolIcons::standard(QStyle::SP_BrowserReload), PurseTr::tr("刷新"));
    refreshRows->setObjectName(QStringLiteral("refresh_act"));
    connect(refreshRows, &QAction::triggered, this, &Tpursestatement_frm::refresh);
    auto *progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("ProgressBar1"));
    progress->hide();
    QAction *exportRows = bar->addAction(ToolIcons::standard(QStyle::SP_DialogSaveButton), PurseTr::tr("导出"));
    exportRows->setObjectName(QStringLiteral("export_act"));
    connect(exportRows, &QAction::triggered, this, [this, progress] {
        SpreadsheetExport::ExportToExcel(
            this->context(), *m_grid,
            SpreadsheetExport::withTodaysDate(PurseTr::tr("%1明细导出_").arg(m_purses->currentText())),
            progress);
    });
    QAction *exit = bar->addAction(ToolIcons::standard(QStyle::SP_DialogCloseButton), PurseTr::tr("退出"));
    exit->setObjectName(QStringLiteral("exit_act"));
    connect(exit, &QAction::triggered, this, [this] { closeWithFrame(*this); });

    m_model = new QStandardItemModel(this);
    m_model->setHorizontalHeaderLabels({PurseTr::tr("日期"), PurseTr::tr("类型"), PurseTr::tr("编号"),
                                        PurseTr::tr("科目/对方账户"), PurseTr::tr("收入"), PurseTr::tr("支出"),
                                        PurseTr::tr("余额"), PurseTr::tr("备注")});
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Column 3 is 科目/对方账户, the widest text.
    m_grid->setColumnWidth(3, 200);
    layout->addWidget(m_grid, 1);
    layout->addWidget(progress);

    new LedgerFollower(context.changes(), [this] { refresh(); }, this);
    // A purse may have been renamed or removed, so the combo is rebuilt before the rows.
    connect(&context.changes(), &ChangeNotifier::pursesChanged, this, [this] {
        fillPurses();
        refresh();
    });
}

Tpursestatement_frm *Tpursestatement_frm::open(const QString &purseCode)
{
    Shell *shell = Shell::instance();
    // Without a shell, nothing is opened and nullptr is returned.
    if (!shell)
        return nullptr;
    // If the window returned is not a statement window, the cast gives nullptr and no purse is
    // shown.
    auto *window = qobject_cast<Tpursestatement_frm *>(shell->openWindow(WindowKind::PurseStatement));
    if (window)
        window->showPurse(purseCode);
    return window;
}

void Tpursestatement_frm::init()
{
    fillPurses();
    // Keeps a purse already set through showPurse(); otherwise it shows the first purse in the
    // list.
    if (m_purse.isEmpty() && m_purses->count() > 0)
        showPurse(m_purses->itemData(0).toString());
}

void Tpursestatement_frm::fillPurses()
{
    // Blocks the combo's signals so clearing and refilling it does not run showPurse() and change
    // m_purse.
    const QSignalBlocker blocker(m_purses);
    m_purses->clear();
    const Result<QList<Purse>> purses = PurseStore(context()).list();
    // If the purses cannot be listed, the combo stays empty.
    if (!Prompt::instance().succeeded(purses))
        return;
    for (const Purse &purse : *purses)
        m_purses->addItem(purse.name, purse.code);
    // If m_purse is no longer listed, findData gives -1 and the combo shows nothing, while m_purse
    // keeps its value.
    m_purses->setCurrentIndex(m_purses->findData(m_purse));
}

void Tpursestatement_frm::showPurse(const QString &purseCode)
{
    m_purse = purseCode;
    // Fills the combo here when showPurse() comes before init() has filled it.
    if (m_purses->count() == 0)
        fillPurses();
    const QSignalBlocker blocker(m_purses);
    // Blocked so that moving the combo does not call showPurse() again.
    m_purses->setCurrentIndex(m_purses->findData(purseCode));
    refresh();
}

void Tpursestatement_frm::refresh()
{
    // Cleared first, so an empty m_purse or a failed query leaves an empty grid.
    m_model->removeRows(0, m_model->rowCount());
    if (m_purse.isEmpty())
        return;
    const Result<QList<StatementRow>> rows = PurseStatement(context()).rows(m_purse);
    if (!Prompt::instance().succeeded(rows))
        return;
    for (const StatementRow &row : *rows) {
        auto *date = new QStandardItem(row.date.toString(Qt::ISODate));
        date->setData(row.date, ExportValue::role);
        // The opening is where the balance starts, neither money in nor out.
        const bool moved = row.kind != StatementRow::Kind::Opening;
        // A positive amount goes under 收入 and a negative one, sign removed, under 支出: -50 shows as
        // 50 under 支出 with 收入 blank. A zero amount goes under 收入, and the opening row fills only
        // the balance.
        m_model->appendRow({date, new QStandardItem(StatementRow::kindText(row.kind)),
                            new QStandardItem(row.number), new QStandardItem(row.detail),
                            amountItem(row.amount, moved && row.amount >= 0),
                            amountItem(-row.amount, moved && row.amount < 0),
                            amountItem(row.balance), new QStandardItem(row.remark)});
    }
    // Scrolls to the last row, where the running balance ends.
    m_grid->scrollToBottom();
}
