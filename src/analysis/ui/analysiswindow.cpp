/*
 * Builds one analysis window from its setup: filter bar, toolbar, result grid, an optional chart
 * band, and a hidden progress bar. In `analyse()` the bar's filter is stored in `m_analysed` and
 * turned into a statement by the query. That statement is set on the rows model and refreshed; the
 * grid follows through its table model, and `showChart()` redraws from the same rows. `m_analysed`
 * and the rows' statement stay those of the table on show. `showDetails()` and `followLedger()`
 * work from them and never from the bar as edited since. `init()` fills the bar from the query's
 * opening filter and runs the first analysis.
 */
#include "analysis/ui/analysiswindow.h"

#include "analysis/ui/analysischart.h"
#include "analysis/ui/analysischartband.h"
#include "analysis/ui/analysisfilterbar.h"
#include "analysis/ui/analysisgrid.h"
#include "data/appcontext.h"
#include "data/ui/chartimage.h"
#include "data/ui/datagrid.h"
#include "data/ui/exporttoexcel.h"
#include "data/ui/ledgerfollower.h"
#include "data/ui/prompt.h"
#include "data/ui/shell.h"
#include "data/ui/sqlrowsmodel.h"
#include "query/ui/entryquerywindow.h"

#include <QProgressBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

AnalysisWindow::AnalysisWindow(AppContext &context, EntryKind kind, AnalysisDimension dimension,
                               QWidget *parent)
    : ChildWindow(context, parent),
      m_setup(AnalysisWindowSetup::of(kind, dimension)),
      m_query(context, kind, dimension)
{
    setObjectName(m_setup.className);
    setWindowTitle(m_setup.caption);
    resize(1254, 500);

    m_filterBar = new AnalysisFilterBar(m_query, this);
    m_filterBar->setObjectName(QStringLiteral("Panel1"));
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setIconSize(QSize(16, 16));
    // Icons come from the current style, so they follow the platform's look.
    QStyle *look = style();
    auto *start = addButton(QStringLiteral("ToolButton1"), tr("开始分析"),
                            look->standardIcon(QStyle::SP_MediaPlay));
    m_toolBar->addSeparator();
    auto *refresh = addButton(QStringLiteral("ToolButton3"), tr("刷新"),
                              look->standardIcon(QStyle::SP_BrowserReload));
    m_toolBar->addSeparator();
    auto *details = addButton(QStringLiteral("ToolButton4"), tr("查看明细"),
                              look->standardIcon(QStyle::SP_FileDialogContentsView));
    m_toolBar->addSeparator();
    auto *exportButton = addButton(QStringLiteral("ToolButton5"), tr("导出结果"),
                                   look->standardIcon(QStyle::SP_DialogSaveButton));
    m_toolBar->addSeparator();
    auto *chartButton = addButton(QStringLiteral("ToolButton10"), tr("保存图形"),
                                  look->standardIcon(QStyle::SP_FileDialogDetailedView));

    // One rows model feeds both the grid and the chart.
    m_rows = new SqlRowsModel(context.data(), this);
    // The grid exists before the band, which takes it as its lower pane.
    m_grid = AnalysisGrid::create(m_rows, m_setup.columns, this);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_filterBar);
    layout->addWidget(m_toolBar);
    // Only the composite windows have an empty chart title, so they get the grid alone.
    if (m_setup.hasChart()) {
        m_chart = new AnalysisChart(m_setup.chartTitle, this);
        m_band = new AnalysisChartBand(m_chart, m_grid, this);
        // The class name is the settings key, so each kind of window keeps its own chart height.
        m_band->keepHeightIn(context.settings(), m_setup.className);
        // Stretch 1 gives all spare height to the band or grid; the bars above and the progress
        // bar keep their own heights.
        layout->addWidget(m_band, 1);
    } else {
        layout->addWidget(m_grid, 1);
    }
    layout->addWidget(m_progress);

    connect(start, &QToolButton::clicked, this, &AnalysisWindow::analyse);
    // Both buttons run the same analysis, so "刷新" also applies any edits made in the bar.
    connect(refresh, &QToolButton::clicked, this, &AnalysisWindow::analyse);
    connect(details, &QToolButton::clicked, this, &AnalysisWindow::showDetails);
    connect(exportButton, &QToolButton::clicked, this, &AnalysisWindow::exportResult);
    if (m_chart)
        connect(chartButton, &QToolButton::clicked, this, &AnalysisWindow::saveChart);
    else
        chartButton->setEnabled(false); // nothing to draw: a table only
    // The follower gets the window as its parent and the entry kind; its callback reruns the shown
    // statement through `followLedger()`.
    new LedgerFollower(context.changes(), [this] { followLedger(); }, this, kind);
}

QToolButton *AnalysisWindow::addButton(const QString &name, const QString &caption,
                                       const QIcon &icon)
{
    auto *button = new QToolButton(m_toolBar);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(icon);
    // The button is set up itself, since a widget added to a toolbar does not take the toolbar's
    // button style.
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    m_toolBar->addWidget(button);
    return button;
}

void AnalysisWindow::init()
{
    m_filterBar->fill(m_query.opening());
    // Analysing at once reads the bar back, so the first table matches exactly what the bar shows.
    analyse();
}

void AnalysisWindow::analyse()
{
    // Stored before the statement is built, so it also records a filter that fails; the rows then
    // empty out and `showDetails()` finds nothing.
    m_analysed = m_filterBar->filter();
    const Result<SqlStatement> statement = m_query.connectSqlStr(m_analysed);
    Prompt &prompt = Prompt::instance();
    if (prompt.succeeded(statement)) {
        m_rows->setStatement(*statement);
        // A failed refresh goes through the prompt, and the chart is redrawn from whatever rows
        // are left.
        prompt.succeeded(m_rows->refresh());
    } else {
        // Without a statement the rows empty out: no table or chart is left standing for
        // a filter that could not be read.
        m_rows->setStatement(SqlStatement());
        [[maybe_unused]] const Result<> emptied = m_rows->refresh();
    }
    // Redrawn on every path, so a failed filter also clears the chart.
    showChart();
}

void AnalysisWindow::followLedger()
{
    // The filter the table shows, not a half-edited filter bar: nothing is applied behind
    // the user's back.
    if (m_rows->statement().isEmpty())
        return;
    Prompt::instance().succeeded(m_rows->refresh());
    showChart();
}

void AnalysisWindow::showChart()
{
    if (!m_chart)
        return;
    QStringList labels;
    QList<double> values;
    // By date the chart is a line over months. Every other dimension gives a pie labelled by
    // `item_name`, which the member dimension also uses for its names.
    const bool byDate = m_setup.dimension == AnalysisDimension::ByDate;
    const QString labelColumn = byDate ? QStringLiteral("mo") : QStringLiteral("item_name");
    for (int row = 0; row < m_rows->rowCount(); ++row) {
        labels << m_rows->value(row, labelColumn).toString();
        // A month without entries has no total (NaN), which is not a total of 0.
        const QVariant total = m_rows->value(row, QStringLiteral("sum_amt"));
        values << (total.isNull() ? qQNaN() : total.toDouble());
    }
    if (byDate)
        m_chart->showLine(m_setup.columns.value(1).title, labels, values);
    else
        m_chart->showPie(labels, values);
}

void AnalysisWindow::showDetails()
{
    Prompt &prompt = Prompt::instance();
    // An empty table opens no query window.
    if (m_rows->rowCount() == 0) {
        prompt.info(Messages::systemTitle(), tr("没有明细可以查看!"));
        return;
    }
    // The entries of the table shown, also when the filter bar was changed since.
    const Result<AnalysisStatements::Entries> entries = m_query.entries(m_analysed);
    Shell *shell = Shell::instance();
    // A failed lookup or a missing shell leaves the user where they are.
    if (!prompt.succeeded(entries) || !shell)
        return;
    // Income entries open the income query window; every other kind opens the payout one.
    const WindowKind queryKind = m_setup.kind == EntryKind::Payout ? WindowKind::PayoutQuery
                                                                   : WindowKind::IncomeQuery;
    auto *window = qobject_cast<EntryQueryWindow *>(shell->openWindow(queryKind));
    if (!window)
        return;
    const SqlStatement statement =
        window->connectSqlStr(entries->itemCode, entries->firstDay, entries->lastDay, 0, 0,
                              entries->memberCode, QString());
    // The query window shows its own statement together with the conditions of the analysed
    // filter, so its fields match the table's span and names.
    window->showFound(statement, AnalysisQuery::detailConditions(m_analysed));
}

void AnalysisWindow::exportResult()
{
    // The grid is exported as shown, total row included, under the prefix plus today's date, with
    // the progress bar showing progress.
    SpreadsheetExport::ExportToExcel(context(), *m_grid,
                                     SpreadsheetExport::withTodaysDate(m_setup.exportPrefix),
                                     m_progress);
}

void AnalysisWindow::saveChart()
{
    if (m_chart)
        ChartImage::saveAnalyChart(context(), [this] { return m_chart->picture(); },
                                   SpreadsheetExport::withTodaysDate(m_setup.chartPrefix));
}
