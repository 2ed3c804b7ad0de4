#pragma once

#include "analysis/pieshares.h"

#include <QChartView>
#include <QList>
#include <QPointF>
#include <QStringList>

class QCategoryAxis;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;

// The chart of an analysis window, under the window's title on a sky-blue ground: a red line
// of month totals with their average dashed; a pie of the largest rows, the small ones
// joined as "其他", with a legend beside it that names each slice with its amount and share;
// or a year's balance, incomes and expenses as two bars per month and the balance as a line.
// Its labels never run into one another at any size, and the mouse tells the figures under
// it in a tool tip; otherwise the mouse changes nothing.
class AnalysisChart : public QChartView
{
    Q_OBJECT
public:
    explicit AnalysisChart(const QString &title, QWidget *parent = nullptr);

    // One point per month, in order, and the average of the months with a total as a dashed
    // line; a month without entries (NaN) is drawn at 0. name tells what the line counts
    // (the grid's column title). No months, nothing drawn.
    void showLine(const QString &name, const QStringList &months, const QList<double> &totals);
    // The rows with an amount above 0 as slices (PieShares).
    void showPie(const QStringList &names, const QList<double> &amounts);
    // The months ("yyyy-MM") of one year with their incomes, expenses and balances.
    void showBalance(int year, const QStringList &months, const QList<double> &incomes,
                     const QList<double> &expenses, const QList<double> &balances);

    // The slices the pie draws, in drawing order (clockwise from twelve o'clock).
    const QList<PieShares::Slice> &pieSlices() const { return m_slices; }
    // The labels the month axis shows at its present width.
    QStringList monthLabels() const;
    // What the tool tip tells with the mouse at a point of the view; empty over nothing.
    QString tipAt(const QPoint &position) const;
    // The chart drawn anew for printing: at least 1600 pixels wide, and not flatter than a
    // wide screen, with its texts in proportion.
    QImage picture() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    enum class Kind { None, Line, Pie, Balance };
    struct Content
    {
        Kind kind = Kind::None;
        QString name;                // what the line counts
        QStringList labels;          // months, or the rows' names
        QList<QList<double>> values; // one list per series
        int year = 0;
    };

    void draw();
    void clear();
    void drawLine();
    void drawPie();
    void drawBalance();
    void addAmountAxis(double low, double high);
    // Places what depends on the chart's size: month labels, the pie and its legend.
    void arrange();
    void arrangeMonths();
    void arrangePie();
    QPointF chartPoint(const QPoint &position) const;
    int monthAt(const QPoint &position) const;
    int sliceAt(const QPoint &position) const;

    Content m_content;
    QList<PieShares::Slice> m_slices;
    QCategoryAxis *m_monthAxis = nullptr;
    QList<QGraphicsSimpleTextItem *> m_shareMarks;
    // The pie's legend, a table of one row per slice: colour, name, amount, share.
    struct LegendRow
    {
        QGraphicsRectItem *swatch;
        QGraphicsSimpleTextItem *name;
        QGraphicsSimpleTextItem *amount;
        QGraphicsSimpleTextItem *share;
    };
    QList<LegendRow> m_legendRows;
    struct LegendColumns
    {
        double em = 0; // the font's height, the unit of the spaces
        double name = 0;
        double amount = 0;
        double share = 0;
        double width() const;
    };
    LegendColumns legendColumns() const;
    void placeLegend(const QPointF &topLeft);
    QPointF m_pieCentre;
    double m_pieRadius = 0;
    bool m_arranging = false;
};
