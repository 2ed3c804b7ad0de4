#include "analysis/ui/analyse_balance_frm.h"

#include "analysis/analysisstatements.h"
#include "analysis/ui/analysischart.h"
#include "analysis/ui/analysischartband.h"
#include "analysis/ui/analysisgrid.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/ui/chartimage.h"
#include "data/ui/datagrid.h"
#include "data/ui/exporttoexcel.h"
#include "data/ui/ledgerfollower.h"
#include "data/ui/namedaction.h"
#include "data/ui/prompt.h"
#include "data/ui/sqlrowsmodel.h"

#include <QMenu>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
// Pops the menu up where the widget's (a scroll area's) context menu was asked for.
void popUpOver(QAbstractScrollArea *area, QMenu *menu)
{
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(area, &QWidget::customContextMenuRequested, menu,
                     [area, menu](const QPoint &at) {
                         menu->popup(area->viewport()->mapToGlobal(at));
                     });
}
} // namespace

Tanalyse_balance_frm::Tanalyse_balance_frm(AppContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("Tanalyse_balance_frm"));
    setWindowTitle(tr("财务收支平衡分析"));
    resize(1254, 500);

    using Format = AnalysisTableModel::Format;
    m_rows = new SqlRowsModel(context.data(), this);
    auto *grid = AnalysisGrid::create(
        m_rows,
        {{QStringLiteral("year_month"), tr("统计月份"), Format::Text, 100},
         {QStringLiteral("sum_income_amt"), tr("月收入"), Format::Total, 140},
         {QStringLiteral("sum_payout_amt"), tr("月支出"), Format::Total, 140},
         {QStringLiteral("balance_amt"), tr("月节余"), Format::Total, 140}},
        this);
    m_grid = grid;
    m_chart = new AnalysisChart(tr("家庭财务收支平衡分析结果"), this);
    m_band = new AnalysisChartBand(m_chart, m_grid, this);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setVisible(false);

    m_gridMenu = new QMenu(this);
    m_gridMenu->setObjectName(QStringLiteral("PopupMenu1"));
    connect(addNamedAction(m_gridMenu, tr("导出数据"), QStringLiteral("N1")), &QAction::triggered,
            this, &Tanalyse_balance_frm::exportRows);
    popUpOver(grid, m_gridMenu);
    m_chartMenu = new QMenu(this);
    m_chartMenu->setObjectName(QStringLiteral("PopupMenu2"));
    connect(addNamedAction(m_chartMenu, tr("保存图形"), QStringLiteral("N2")), &QAction::triggered,
            this, &Tanalyse_balance_frm::saveChart);
    popUpOver(m_chart, m_chartMenu);
    // The band's strip asks for the chart's menu too.
    m_band->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_band, &QWidget::customContextMenuRequested, m_chartMenu,
            [this](const QPoint &at) { m_chartMenu->popup(m_band->mapToGlobal(at)); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_band, 1);
    layout->addWidget(m_progress);
    new LedgerFollower(context.changes(), [this] { read(); }, this);
}

void Tanalyse_balance_frm::init()
{
    read();
}

void Tanalyse_balance_frm::read()
{
    // The year of the moment the statement runs.
    m_rows->setStatement(AnalysisStatements::balance(AppClock::today().year()));
    Prompt::instance().succeeded(m_rows->refresh());
    QStringList months;
    QList<double> balances;
    for (int row = 0; row < m_rows->rowCount(); ++row) {
        months << m_rows->value(row, QStringLiteral("year_month")).toString();
        balances << m_rows->value(row, QStringLiteral("balance_amt")).toDouble();
    }
    m_chart->showLine(months, balances);
}

void Tanalyse_balance_frm::exportRows()
{
    SpreadsheetExport::ExportToExcel(context(), *m_grid,
                                     SpreadsheetExport::withTodaysDate(tr("收支平衡分析数据导出_")),
                                     m_progress);
}

void Tanalyse_balance_frm::saveChart()
{
    ChartImage::saveAnalyChart(context(), *m_chart,
                               SpreadsheetExport::withTodaysDate(tr("收支平衡图形分析结果_")));
}
