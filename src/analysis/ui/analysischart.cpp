#include "analysis/ui/analysischart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {
const QColor skyBlue(166, 202, 240);
// Month labels wider than this many would overlap one another.
constexpr int mostAxisLabels = 12;
} // namespace

AnalysisChart::AnalysisChart(const QString &title, QWidget *parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("DBChart1"));
    setInteractive(false);
    setRenderHint(QPainter::Antialiasing);
    // The ground reaches the view's edges, also in a saved image.
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(skyBlue);
    QChart *shown = chart();
    shown->setTitle(title);
    QFont titleFont = shown->titleFont();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    titleFont.setBold(true);
    shown->setTitleFont(titleFont);
    shown->setBackgroundBrush(skyBlue);
    shown->setBackgroundRoundness(0);
    // Room on the right for the last month's label, centred on the plot's edge.
    shown->setMargins(QMargins(8, 4, 28, 4));
    shown->setAnimationOptions(QChart::NoAnimation);
}

void AnalysisChart::clear()
{
    QChart *shown = chart();
    shown->removeAllSeries();
    const QList<QAbstractAxis *> axes = shown->axes();
    for (QAbstractAxis *axis : axes) {
        shown->removeAxis(axis);
        delete axis;
    }
}

void AnalysisChart::showLine(const QStringList &labels, const QList<double> &values)
{
    clear();
    QChart *shown = chart();
    shown->legend()->hide();
    shown->setPlotAreaBackgroundBrush(Qt::white);
    shown->setPlotAreaBackgroundVisible(true);
    if (labels.isEmpty())
        return;

    auto *series = new QLineSeries;
    series->setName(QStringLiteral("Series1"));
    series->setPen(QPen(Qt::red, 2));
    // A line of one month would be drawn as nothing at all.
    series->setPointsVisible(labels.size() == 1);
    double low = 0;
    double high = 0;
    for (int i = 0; i < labels.size(); ++i) {
        const double value = i < values.size() && std::isfinite(values[i]) ? values[i] : 0;
        series->append(i, value);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    shown->addSeries(series);

    // Every month would crowd the axis over years: a label every `step` months, on the
    // Januaries when the span is long.
    auto *months = new QCategoryAxis;
    months->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    int step = std::max(1, int((labels.size() + mostAxisLabels - 1) / mostAxisLabels));
    int first = 0;
    if (step > 12) {
        step = (step + 11) / 12 * 12;
        first = int(std::find_if(labels.cbegin(), labels.cend(),
                                 [](const QString &m) { return m.endsWith(QLatin1String("-01")); })
                    - labels.cbegin())
                % step;
    }
    for (int i = first; i < labels.size(); i += step)
        months->append(labels[i], i);
    const double last = labels.size() - 1;
    months->setRange(last > 0 ? 0 : -0.5, last > 0 ? last : 0.5);
    shown->addAxis(months, Qt::AlignBottom);
    series->attachAxis(months);

    auto *amounts = new QValueAxis;
    amounts->setRange(low, high > low ? high : low + 1);
    amounts->applyNiceNumbers();
    amounts->setLabelFormat(high - low >= 10 ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
    shown->addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(amounts);
}

void AnalysisChart::showPie(const QStringList &labels, const QList<double> &values)
{
    clear();
    QChart *shown = chart();
    shown->setPlotAreaBackgroundVisible(false);
    // The labels name every slice, the grid below lists them all: a legend would only repeat
    // them in less room than they need.
    shown->legend()->hide();
    auto *series = new QPieSeries;
    series->setName(QStringLiteral("Series1"));
    series->setPieSize(0.62);

    // Largest and smallest slices take turns round the pie, so that the labels of the small
    // ones are not piled up on one another beside the largest.
    QList<int> shownRows;
    for (int i = 0; i < labels.size() && i < values.size(); ++i) {
        if (values[i] > 0)
            shownRows << i;
    }
    std::sort(shownRows.begin(), shownRows.end(),
              [&values](int a, int b) { return values[a] > values[b]; });
    QList<int> order;
    for (qsizetype front = 0, back = shownRows.size() - 1; front <= back; ++front, --back) {
        order << shownRows[front];
        if (front != back)
            order << shownRows[back];
    }
    for (int i = 0; i < order.size(); ++i) {
        QPieSlice *slice = series->append(labels[order[i]], values[order[i]]);
        slice->setColor(QColor::fromHsv((i * 137) % 360, 150, 235));
        slice->setBorderColor(Qt::white);
    }
    // Percentages are known once every slice is in.
    const QList<QPieSlice *> slices = series->slices();
    for (QPieSlice *slice : slices) {
        slice->setLabel(QStringLiteral("%1 %2%").arg(slice->label()).arg(
            slice->percentage() * 100, 0, 'f', 2));
        slice->setLabelVisible(true);
        slice->setLabelArmLengthFactor(0.25);
    }
    shown->addSeries(series);
}
