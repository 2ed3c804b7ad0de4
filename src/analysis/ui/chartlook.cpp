/*
 * Gives every chart one shared look. dress prepares a view and its chart with the ground colour, a
 * bold title, fixed margins, no animation and a mouse that only tracks, and addAmountAxis adds a
 * category axis whose ticks and labels come from AxisScale. addAmountAxis attaches its axis only
 * to series the chart already holds, so it is called after the series are added.
 */
#include "analysis/ui/chartlook.h"

#include "analysis/axisscale.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegend>

QFont ChartLook::titleFont(const QFont &base)
{
    QFont heading = base;
    heading.setPointSizeF(base.pointSizeF() * 1.2);
    heading.setBold(true);
    return heading;
}

void ChartLook::dress(QChartView &view, const QString &title)
{
    view.setInteractive(false);
    view.setMouseTracking(true);
    view.viewport()->setMouseTracking(true);
    view.setRenderHint(QPainter::Antialiasing);
    // The ground reaches the view's edges, also in a saved image.
    view.setFrameShape(QFrame::NoFrame);
    view.setBackgroundBrush(ground);
    QChart *chart = view.chart();
    chart->setTitle(title);
    chart->setTitleFont(titleFont(chart->titleFont()));
    chart->setBackgroundBrush(ground);
    chart->setBackgroundRoundness(0);
    chart->setMargins(margins);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->legend()->setBackgroundVisible(false);
}

void ChartLook::addAmountAxis(QChart &chart, double low, double high, Qt::Alignment side)
{
    // Labels of one unit ("1.5万"), at round steps, one grid line each.
    const AxisScale scale = AxisScale::of(low, high);
    auto *amounts = new QCategoryAxis;
    amounts->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // The first category starts at the scale's floor, and with labels on values each label sits at
    // its tick instead of the middle of a band.
    amounts->setStartValue(scale.min());
    amounts->setRange(scale.min(), scale.max());
    for (const double tick : scale.ticks())
        amounts->append(scale.label(tick), tick);
    chart.addAxis(amounts, side);
    // A series added after this call gets no amount axis.
    const QList<QAbstractSeries *> series = chart.series();
    for (QAbstractSeries *one : series)
        one->attachAxis(amounts);
}
