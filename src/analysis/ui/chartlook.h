#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <Qt>

class QChart;
class QChartView;
class QString;

// What every chart of the program shares, so that a chart in another window reads like the
// analysis windows' charts: the sky-blue ground up to the view's edges, a bold title, no
// animation, and an amount axis of round steps written as people write sums ("1.5万").
namespace ChartLook {

inline const QColor ground(166, 202, 240);
inline const QColor averageGrey(70, 70, 70);
inline const QColor incomeGreen(89, 161, 79);
inline const QColor expenseOrange(242, 142, 43);
inline const QColor balanceBlue(31, 87, 160);
inline const QMargins margins(8, 2, 12, 2);

// A chart title's font: the base a fifth larger, bold.
QFont titleFont(const QFont &base);

// Gives the view and its chart the shared look; the mouse only asks for tool tips.
void dress(QChartView &view, const QString &title);

// An axis from low to high (and 0) attached to every series the chart holds so far.
void addAmountAxis(QChart &chart, double low, double high, Qt::Alignment side = Qt::AlignLeft);

} // namespace ChartLook
