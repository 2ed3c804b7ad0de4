#pragma once

#include "analysis/analysisfilter.h"
#include "analysis/analysisquery.h"
#include "analysis/ui/analysiswindowsetup.h"
#include "data/ui/childwindow.h"

class AnalysisChart;
class AnalysisChartBand;
class AnalysisFilterBar;
class QProgressBar;
class QTableView;
class QToolBar;
class QToolButton;
class SqlRowsModel;

// The analysis window frame: the filter bar with its toolbar ("开始分析", "刷新", "查看明细",
// "导出结果", "保存图形"), the chart on a foldable band and the grid. One class serves every
// kind of entries and every dimension; the window classes only choose theirs.
class AnalysisWindow : public ChildWindow
{
    Q_OBJECT
public:
    AnalysisWindow(AppContext &context, EntryKind kind, AnalysisDimension dimension,
                   QWidget *parent = nullptr);

    // The start-up month and "全部" everywhere, analysed at once.
    void init() override;

    // "开始分析" and "刷新": the table and the chart for the filter bar as it stands.
    void analyse();
    // "查看明细": the entries behind the table in the query window of their kind, with its
    // conditions set to the same span, category and member.
    void showDetails();
    // "导出结果"
    void exportResult();
    // "保存图形"
    void saveChart();

    const AnalysisWindowSetup &setup() const { return m_setup; }
    AnalysisFilterBar *filterBar() const { return m_filterBar; }
    // The result rows as the statement gave them, every column.
    SqlRowsModel &rows() const { return *m_rows; }
    QTableView *grid() const { return m_grid; }
    AnalysisChart *chart() const { return m_chart; }         // none in the composite windows
    AnalysisChartBand *chartBand() const { return m_band; }  // likewise
    // The filter the table shows.
    const AnalysisFilter &analysed() const { return m_analysed; }

private:
    QToolButton *addButton(const QString &name, const QString &caption, const QIcon &icon);
    void showChart();
    // The table and chart again for the filter they show, after the ledger changed.
    void followLedger();

    AnalysisWindowSetup m_setup;
    AnalysisQuery m_query;
    AnalysisFilter m_analysed;
    AnalysisFilterBar *m_filterBar = nullptr;
    QToolBar *m_toolBar = nullptr;
    SqlRowsModel *m_rows = nullptr;
    QTableView *m_grid = nullptr;
    AnalysisChart *m_chart = nullptr;
    AnalysisChartBand *m_band = nullptr;
    QProgressBar *m_progress = nullptr;
};
