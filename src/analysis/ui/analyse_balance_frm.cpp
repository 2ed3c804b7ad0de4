/*
 * Shows each month of a chosen year with the incomes, expenses and balance of every account, as a
 * grid and a chart. One SqlRowsModel feeds the grid directly, and read() copies its columns into
 * the chart. init() must run first: it fills the year picker, which read() takes its year from.
 * After that, choosing a year or a ledger change reads again. Context menus on the grid and the
 * chart export the rows or save the picture.
 */
#include "analysis/ui/analyse_balance_frm.h"

#include "analysis/analysisstatements.h"
#include "analysis/balanceyears.h"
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

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {
// Pops the menu up where the widget's (a scroll area's) context menu was asked for.
void popUpOver(QAbstractScrollArea *area, QMenu *menu)
{
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(area, &QWidget::customContextMenuRequested, menu,
                     [area, menu](const QPoint &at) {
                         // A scroll area reports the requested position in its viewport's
                         // coordinates, so it is mapped from the viewport, not from the area.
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
    // The model that read() fills and reads back row by row for the chart; the grid shows the same
    // rows.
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
    // The height is kept under the window's object name, which must already be set above.
    m_band->keepHeightIn(context.settings(), objectName());
    m_years = new QComboBox(this);
    m_years->setObjectName(QStringLiteral("year_cmb"));
    m_years->setMinimumWidth(90);
    // activated fires only on a user's choice, not on setCurrentIndex in fillYears, so init()
    // calls read() itself.
    connect(m_years, &QComboBox::activated, this, &Tanalyse_balance_frm::read);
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
    auto *yearBar = new QHBoxLayout;
    yearBar->setContentsMargins(6, 4, 6, 4);
    auto *yearLabel = new QLabel(tr("年份："), this);
    yearLabel->setBuddy(m_years);
    yearBar->addWidget(yearLabel);
    yearBar->addWidget(m_years);
    yearBar->addStretch(1);
    layout->addLayout(yearBar);
    layout->addWidget(m_band, 1);
    layout->addWidget(m_progress);
    // Only the rows are read again here; the year list stays as fillYears() last made it.
    new LedgerFollower(context.changes(), [this] { read(); }, this);
}

void Tanalyse_balance_frm::init()
{
    fillYears();
    read();
}

void Tanalyse_balance_frm::fillYears()
{
    // The current year is offered (and shown first) also before anything is booked in it.
    const int current = AppClock::today().year();
    // The current year is appended last, so the list is sorted again. For example, [2023, 2021]
    // plus 2025 gives 2025, 2023, 2021.
    QList<int> years = Prompt::instance().valueOr(BalanceYears::of(context().data()));
    if (!years.contains(current))
        years << current;
    std::sort(years.begin(), years.end(), std::greater<int>());
    m_years->clear();
    for (const int year : years)
        m_years->addItem(QString::number(year), year);
    // The current year is always in the list by now, so findData finds it.
    m_years->setCurrentIndex(m_years->findData(current));
}

int Tanalyse_balance_frm::year() const
{
    // With no item chosen the data is invalid and reads as 0.
    return m_years->currentData().toInt();
}

void Tanalyse_balance_frm::read()
{
    const int shown = year();
    m_rows->setStatement(AnalysisStatements::balance(shown));
    Prompt::instance().succeeded(m_rows->refresh());
    QStringList months;
    QList<double> incomes;
    QList<double> expenses;
    QList<double> balances;
    // Rows come one per month in month order, and each list gets one value per row, so the four
    // lists stay aligned index by index. The statement turns months without entries into 0, not
    // empty.
    for (int row = 0; row < m_rows->rowCount(); ++row) {
        months << m_rows->value(row, QStringLiteral("year_month")).toString();
        incomes << m_rows->value(row, QStringLiteral("sum_income_amt")).toDouble();
        expenses << m_rows->value(row, QStringLiteral("sum_payout_amt")).toDouble();
        balances << m_rows->value(row, QStringLiteral("balance_amt")).toDouble();
    }
    m_chart->showBalance(shown, months, incomes, expenses, balances);
}

void Tanalyse_balance_frm::exportRows()
{
    // Exports the grid as it is shown, into a file named with today's date, and shows its progress
    // in the bar below the band.
    SpreadsheetExport::ExportToExcel(context(), *m_grid,
                                     SpreadsheetExport::withTodaysDate(tr("收支平衡分析数据导出_")),
                                     m_progress);
}

void Tanalyse_balance_frm::saveChart()
{
    // The picture is handed over as a function returning it, not as a ready image.
    ChartImage::saveAnalyChart(context(), [this] { return m_chart->picture(); },
                               SpreadsheetExport::withTodaysDate(tr("收支平衡图形分析结果_")));
}
