/*
 * Lists each purse with today's balance from PurseBalances, plus a bold total line, and drives the
 * purse dialogs from a toolbar. m_balances holds the rows in the same order as the model, so a
 * grid row index maps straight to a PurseBalance. The total row lies one past the end of
 * m_balances, which is how currentBalance() tells it apart. Each toolbar action that may change
 * data ends in refresh(), which rebuilds the model and re-selects the purse that was current.
 * Actions that need a purse row are gathered in m_rowActions and enabled only while one is
 * current.
 */
#include "purse/ui/purse_frm.h"

#include "data/amounts.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/changenotifier.h"
#include "data/exportvalue.h"
#include "data/ui/commandkeys.h"
#include "data/ui/datagrid.h"
#include "data/ui/exporttoexcel.h"
#include "data/ui/ledgerfollower.h"
#include "data/ui/prompt.h"
#include "data/ui/toolicons.h"
#include "purse/pursestore.h"
#include "purse/pursetr.h"
#include "purse/ui/balancecheckdialog.h"
#include "purse/ui/pursedialog.h"
#include "purse/ui/pursestatement_frm.h"
#include "purse/ui/transferdialog.h"

#include <QHeaderView>
#include "data/ui/closeframe.h"
#include <QProgressBar>
#include <QStandardItemModel>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The order must match the header labels set in the constructor and the item order built in
// refresh().
enum Column { NameColumn, KindColumn, TailColumn, BalanceColumn, StateColumn, ColumnCount };
// Role on the name cell that holds the purse code.
constexpr int codeRole = Qt::UserRole + 1;

// Keeps the unformatted number under ExportValue::role beside the formatted money text.
QStandardItem *amountItem(double amount)
{
    auto *item = new QStandardItem(Amounts::money(amount));
    item->setData(amount, ExportValue::role);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

Tpurse_frm::Tpurse_frm(AppContext &context, QWidget *parent) : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("Tpurse_frm"));
    setWindowTitle(PurseTr::tr("资金账户"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    layout->addWidget(bar);
    // Adds a named toolbar action wired to a member slot. It returns the action so callers can
    // bind keys to it or collect it in m_rowActions.
    const auto action = [&](const QString &text, const QString &name, const QIcon &icon,
                            void (Tpurse_frm::*run)()) {
        QAction *added = bar->addAction(icon, text);
        added->setObjectName(name);
        connect(added, &QAction::triggered, this, run);
        return added;
    };
    using CommandKeys::Command;
    CommandKeys::bind(action(PurseTr::tr("新增"), QStringLiteral("new_act"),
                             ToolIcons::standard(QStyle::SP_FileDialogNewFolder), &Tpurse_frm::addPurse),
                      Command::New, this);
    // Needs a purse row. It is bound to the grid's edit key further down, once the grid exists.
    QAction *edit = action(PurseTr::tr("修改"), QStringLiteral("edit_act"),
                           ToolIcons::standard(QStyle::SP_FileDialogDetailedView), &Tpurse_frm::editCurrent);
    m_rowActions << edit;
    // Kept so updateActions() can switch its label between 停用 and 启用.
    m_toggle = action(PurseTr::tr("停用"), QStringLiteral("toggle_act"),
                      ToolIcons::standard(QStyle::SP_MediaPause), &Tpurse_frm::toggleCurrent);
    m_rowActions << m_toggle;
    QAction *remove = action(PurseTr::tr("删除"), QStringLiteral("delete_act"), ToolIcons::deleteIcon(),
                             &Tpurse_frm::deleteCurrent);
    CommandKeys::bind(remove, Command::Delete, this);
    m_rowActions << remove;
    bar->addSeparator();
    // Not a row action, so it stays enabled with no row. TransferDialog is given currentPurse(),
    // which is empty on the total line.
    action(PurseTr::tr("转账"), QStringLiteral("transfer_act"),
           ToolIcons::standard(QStyle::SP_ArrowRight), &Tpurse_frm::transfer);
    m_rowActions << action(PurseTr::tr("明细"), QStringLiteral("statement_act"),
                           ToolIcons::standard(QStyle::SP_FileDialogContentsView), &Tpurse_frm::openStatement);
    m_rowActions << action(PurseTr::tr("核对余额"), QStringLiteral("check_act"),
                           ToolIcons::standard(QStyle::SP_DialogApplyButton), &Tpurse_frm::checkBalance);
    bar->addSeparator();
    CommandKeys::bind(action(PurseTr::tr("刷新"), QStringLiteral("refresh_act"),
                             ToolIcons::standard(QStyle::SP_BrowserReload), &Tpurse_frm::refresh),
                      Command::Refresh, this);
    // Hidden until an export uses it; it is placed under the grid further down.
    auto *progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("ProgressBar1"));
    progress->hide();
    QAction *exportRows = bar->addAction(ToolIcons::standard(QStyle::SP_DialogSaveButton), PurseTr::tr("导出"));
    exportRows->setObjectName(QStringLiteral("export_act"));
    CommandKeys::bind(exportRows, Command::Export, this);
    // m_grid is assigned further down, and the lambda reads it only when the action fires.
    connect(exportRows, &QAction::triggered, this, [this, progress] {
        SpreadsheetExport::ExportToExcel(this->context(), *m_grid,
                                         SpreadsheetExport::withTodaysDate(PurseTr::tr("资金账户导出_")),
                                         progress);
    });
    QAction *exit = bar->addAction(ToolIcons::standard(QStyle::SP_DialogCloseButton), PurseTr::tr("退出"));
    exit->setObjectName(QStringLiteral("exit_act"));
    connect(exit, &QAction::triggered, this, [this] { closeWithFrame(*this); });

    m_model = new QStandardItemModel(0, ColumnCount, this);
    m_model->setHorizontalHeaderLabels({PurseTr::tr("账户名称"), PurseTr::tr("类型"), PurseTr::tr("卡号尾号"),
                                        PurseTr::tr("今日余额"), PurseTr::tr("状态")});
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(NameColumn, 180);
    m_grid->setColumnWidth(BalanceColumn, 150);
    layout->addWidget(m_grid, 1);
    layout->addWidget(progress);
    // Waits for the grid because the binding needs it.
    CommandKeys::bindEdit(edit, this, m_grid);
    // A double click on the total line does nothing because currentPurse() is empty there.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (!currentPurse().isEmpty())
            openStatement();
    });
    // Keeps the enabled state of the row actions and the toggle label in step with the current
    // row.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Tpurse_frm::updateActions);

    // A booking anywhere (a list, an import, a scheduled task) moves a balance.
    new LedgerFollower(context.changes(), [this] { refresh(); }, this);
    // Adding, changing or deleting purses also rebuilds the list.
    connect(&context.changes(), &ChangeNotifier::pursesChanged, this, &Tpurse_frm::refresh);
}

// With no purses, row 0 is the total line, so the row actions stay disabled.
void Tpurse_frm::init()
{
    refresh();
    m_grid->setCurrentIndex(m_model->index(0, 0));
}

void Tpurse_frm::refresh()
{
    // Read before the model is cleared, because removing the rows loses the current index.
    const QString kept = currentPurse();
    const Result<QList<PurseBalance>> balances = PurseBalances(context()).asOf(AppClock::today());
    // Replaced before the model is rebuilt, so the list and the model rows stay in the same order.
    m_balances = Prompt::instance().valueOr(balances);
    m_model->removeRows(0, m_model->rowCount());
    for (const PurseBalance &row : std::as_const(m_balances)) {
        QList<QStandardItem *> items = {
            new QStandardItem(row.purse.name), new QStandardItem(PurseKinds::text(row.purse.kind)),
            new QStandardItem(row.purse.cardTail), amountItem(row.balance),
            new QStandardItem(row.purse.enabled ? PurseTr::tr("启用") : PurseTr::tr("停用"))};
        // Selection goes through m_balances; the code is also kept on the name cell under
        // codeRole.
        items.first()->setData(row.purse.code, codeRole);
        // A stopped purse is still listed, only greyed out.
        if (!row.purse.enabled) {
            for (QStandardItem *item : items)
                item->setForeground(QColor(128, 128, 128));
        }
        m_model->appendRow(items);
    }
    // Net worth is taken over the listed rows, and every cell of the line is marked with
    // totalRowRole.
    QList<QStandardItem *> total = {new QStandardItem(PurseTr::tr("合计")), new QStandardItem,
                                    new QStandardItem, amountItem(PurseBalances::netWorth(m_balances)),
                                    new QStandardItem};
    QFont bold = m_grid->font();
    bold.setBold(true);
    for (QStandardItem *item : total) {
        item->setFont(bold);
        item->setData(true, ExportValue::totalRowRole);
    }
    m_model->appendRow(total);
    // If the kept purse is gone, selectPurse() finds nothing and the current index stays wherever
    // the rebuild left it.
    if (!kept.isEmpty())
        selectPurse(kept);
    // Called directly so the actions match the rebuilt rows without relying on the selection
    // signal.
    updateActions();
}

const PurseBalance *Tpurse_frm::currentBalance() const
{
    const QModelIndex current = m_grid->currentIndex();
    // Any row past m_balances is the total line: with 3 purses, row 3 gives nullptr.
    if (!current.isValid() || current.row() >= m_balances.size())
        return nullptr;
    // Points into m_balances, so it is valid only until the next refresh() replaces the list.
    return &m_balances.at(current.row());
}

QString Tpurse_frm::currentPurse() const
{
    const PurseBalance *row = currentBalance();
    return row ? row->purse.code : QString();
}

bool Tpurse_frm::selectPurse(const QString &code)
{
    // Runs a linear search; an index in m_balances is also the model row.
    for (int row = 0; row < m_balances.size(); ++row) {
        if (m_balances[row].purse.code == code) {
            m_grid->setCurrentIndex(m_model->index(row, 0));
            return true;
        }
    }
    return false;
}

void Tpurse_frm::updateActions()
{
    const PurseBalance *row = currentBalance();
    for (QAction *action : std::as_const(m_rowActions))
        action->setEnabled(row != nullptr);
    // Reads 启用 only for a stopped purse; otherwise, including with no row, it reads 停用.
    m_toggle->setText(row && !row->purse.enabled ? PurseTr::tr("启用") : PurseTr::tr("停用"));
}

void Tpurse_frm::addPurse()
{
    Purse purse;
    // The empty code makes the dialog add a purse, with today as its default opening date.
    purse.openingDate = AppClock::today();
    PurseDialog dialog(context(), purse, this);
    if (dialog.exec() == QDialog::Accepted) {
        refresh();
        // savedCode() is the code the store returned for the new purse.
        selectPurse(dialog.savedCode());
    }
}

void Tpurse_frm::editCurrent()
{
    const PurseBalance *row = currentBalance();
    if (!row)
        return;
    PurseDialog dialog(context(), row->purse, this);
    if (dialog.exec() == QDialog::Accepted)
        refresh();
}

void Tpurse_frm::toggleCurrent()
{
    const PurseBalance *row = currentBalance();
    if (!row)
        return;
    // Flips the enabled flag. Prompt::succeeded shows any failure, and the list is refreshed
    // either way.
    Prompt::instance().succeeded(PurseStore(context()).setEnabled(row->purse.code, !row->purse.enabled));
    refresh();
}

void Tpurse_frm::deleteCurrent()
{
    const PurseBalance *row = currentBalance();
    Prompt &prompt = Prompt::instance();
    // With no purse row, including the total line, the user is told instead of nothing happening.
    if (!row) {
        prompt.info(Messages::systemTitle(), PurseTr::tr("没有要删除的记录！"));
        return;
    }
    if (!prompt.ask(Messages::systemTitle(),
                    PurseTr::tr("你确认要删除资金账户“%1”吗？").arg(row->purse.name)))
        return;
    // A refusal from the store is shown as a warning and the list is left untouched.
    const Result<> removed = PurseStore(context()).remove(row->purse.code);
    if (!removed) {
        prompt.warn(Messages::systemTitle(), removed.failure().text);
        return;
    }
    // Refreshes before the message so the deleted row is already gone when it appears.
    refresh();
    prompt.info(Messages::systemTitle(), PurseTr::tr("删除成功"));
}

void Tpurse_frm::transfer()
{
    TransferDialog dialog(context(), currentPurse(), this);
    if (dialog.exec() == QDialog::Accepted)
        refresh();
}

void Tpurse_frm::openStatement()
{
    const QString code = currentPurse();
    if (!code.isEmpty())
        Tpursestatement_frm::open(code);
}

void Tpurse_frm::checkBalance()
{
    const PurseBalance *row = currentBalance();
    if (!row)
        return;
    // The dialog gets its own copy of the row's balance.
    BalanceCheckDialog dialog(context(), *row, this);
    if (dialog.exec() == QDialog::Accepted)
        refresh();
}
