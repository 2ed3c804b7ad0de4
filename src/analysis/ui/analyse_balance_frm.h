#pragma once

#include "data/ui/childwindow.h"

class AnalysisChart;
class AnalysisChartBand;
class QComboBox;
class QMenu;
class QProgressBar;
class QTableView;
class SqlRowsModel;

// "财务收支平衡分析": each month of a year with the incomes and expenses of every account and
// their balance, as a table with a "合计" row and a chart of the incomes and expenses as bars
// and the balance as a line. The year picker offers the years with entries (and the current
// one, which the window opens on); the data is read when the window opens and when another
// year is picked. The grid's menu exports, the chart's saves the image.
class Tanalyse_balance_frm final : public ChildWindow
{
    Q_OBJECT
public:
    explicit Tanalyse_balance_frm(AppContext &context, QWidget *parent = nullptr);

    void init() override;

    // "导出数据" and "保存图形".
    void exportRows();
    void saveChart();

    SqlRowsModel &rows() const { return *m_rows; }
    QTableView *grid() const { return m_grid; }
    AnalysisChart *chart() const { return m_chart; }
    AnalysisChartBand *chartBand() const { return m_band; }
    QComboBox *yearPicker() const { return m_years; }
    // The year the table and chart show.
    int year() const;

private:
    void fillYears();
    void read();

    SqlRowsModel *m_rows = nullptr;
    QTableView *m_grid = nullptr;
    AnalysisChart *m_chart = nullptr;
    AnalysisChartBand *m_band = nullptr;
    QComboBox *m_years = nullptr;
    QMenu *m_gridMenu = nullptr;
    QMenu *m_chartMenu = nullptr;
    QProgressBar *m_progress = nullptr;
};
