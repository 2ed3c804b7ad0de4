/*
 * Draws one of three figures into a QChartView: a line of month totals with a dashed average, a
 * pie of shares with a hand-laid legend, or a year's bars of incomes and expenses with a balance
 * line. Each show call stores its data in m_content and calls draw(), which clears every series,
 * axis and hand-placed scene item, runs the kind's draw method and then arrange(). arrange()
 * re-places what depends on size (month labels, pie size, percentages and legend) on each resize
 * and plot-area change, guarded against re-entry. The stored slices, pie centre, radius and month
 * axis then serve the tool-tip hit tests. picture() replays m_content into an offscreen copy and
 * renders it larger.
 */
#include "analysis/ui/analysischart.h"

#include "analysis/analysisamounts.h"
#include "analysis/analysisstatements.h"
#include "analysis/analysistr.h"
#include "analysis/ui/chartlook.h"
#include "analysis/monthmarks.h"
#include "data/amounts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

using ChartLook::averageGrey;
using ChartLook::balanceBlue;
using ChartLook::expenseOrange;
using ChartLook::incomeGreen;
const QColor lineRed(Qt::red);
// Slices in turn; "其他" is grey.
const QColor sliceColours[] = {{78, 121, 167},  {242, 142, 43},  {225, 87, 89},
                               {118, 183, 178}, {89, 161, 79},   {237, 201, 72},
                               {176, 122, 161}, {255, 157, 167}, {156, 117, 95}};
// Given to any slice that joins more than one row (rows > 1), which is how drawPie tells the
// joined slice apart.
const QColor otherGrey(186, 176, 172);
// At 0.9 and a 400-pixel-high plot area the pie is 360 pixels across; arrangePie never lets it
// fall below 10.
constexpr double pieFill = 0.9; // of the height the pie may take
// Shares, fractions of 1, are multiplied by it to give angles.
constexpr double fullTurn = 6.283185307179586; // radians

// The printed picture: wide enough to print well, its texts as large in proportion as on a
// screen of printScale times fewer pixels.
constexpr int printWidth = 1600;
// With these values the copy is laid out 1000 logical pixels wide and rendered into 1600 pixels.
constexpr double printScale = 1.6;

// Gives 0 for an index past the list's end and for NaN or infinite values, so short lists and
// months without entries sit on the zero line.
double valueAt(const QList<double> &values, int i)
{
    return i < values.size() && std::isfinite(values[i]) ? values[i] : 0;
}

bool isDark(const QColor &colour)
{
    return colour.redF() * 0.299 + colour.greenF() * 0.587 + colour.blueF() * 0.114 < 0.55;
}

// Reads characters 5 and 6 of a "yyyy-MM" label as the month, so a label ending in "-03" gives
// "3月" (toInt drops the zero); anything not numeric there is returned unchanged.
QString monthName(const QString &yearMonth)
{
    bool ok = false;
    const int month = yearMonth.mid(5, 2).toInt(&ok);
    return ok ? AnalysisTr::tr("%1月").arg(month) : yearMonth;
}

} // namespace

AnalysisChart::AnalysisChart(const QString &title, QWidget *parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("DBChart1"));
    // No rubber band, no dragging: the mouse only asks for tool tips.
    ChartLook::dress(*this, title);
    // Re-arranging on each plot-area change keeps labels, pie and legend matched to the area the
    // chart settles on, not only to widget resizes.
    connect(chart(), &QChart::plotAreaChanged, this, [this] { arrange(); });
}

// Each show call replaces the whole content and redraws at once; values holds one list per drawn
// series, read back by index.
void AnalysisChart::showLine(const QString &name, const QStringList &months,
                             const QList<double> &totals)
{
    m_content = {Kind::Line, name, months, {totals}, 0};
    draw();
}

void AnalysisChart::showPie(const QStringList &names, const QList<double> &amounts)
{
    m_content = {Kind::Pie, QString(), names, {amounts}, 0};
    draw();
}

void AnalysisChart::showBalance(int year, const QStringList &months, const QList<double> &incomes,
                                const QList<double> &expenses, const QList<double> &balances)
{
    // The lists go in as incomes, expenses, balances; drawBalance and tipAt read them as indexes
    // 0, 1 and 2.
    m_content = {Kind::Balance, QString(), months, {incomes, expenses, balances}, year};
    draw();
}

// Removes everything an earlier draw added, so each draw starts from an empty chart.
void AnalysisChart::clear()
{
    QChart *shown = chart();
    shown->removeAllSeries();
    // removeAxis only detaches an axis from the chart, so each one is deleted here.
    const QList<QAbstractAxis *> axes = shown->axes();
    for (QAbstractAxis *axis : axes) {
        shown->removeAxis(axis);
        delete axis;
    }
    // The month axis was among those deleted; nulling it keeps arrangeMonths and monthLabels from
    // touching it.
    m_monthAxis = nullptr;
    // The percentages and legend items are plain scene items, not series, so removeAllSeries
    // leaves them and they are deleted by hand.
    qDeleteAll(m_shareMarks);
    m_shareMarks.clear();
    for (const LegendRow &row : std::as_const(m_legendRows)) {
        delete row.swatch;
        delete row.name;
        delete row.amount;
        delete row.share;
    }
    m_legendRows.clear();
    // A zero radius makes sliceAt answer -1 until arrangePie lays a pie out again.
    m_slices.clear();
    m_pieRadius = 0;
    // arrangePie widens the side margins; they are reset so a line or balance chart gets the
    // standard ones.
    shown->setMargins(ChartLook::margins);
}

void AnalysisChart::draw()
{
    clear();
    QChart *shown = chart();
    // Hidden by default: only the line and balance charts show the chart's legend, the pie uses
    // its own.
    shown->legend()->hide();
    shown->setPlotAreaBackgroundBrush(Qt::white);
    // The white plot background only behind axes; the pie, whose plot area arrangePie reshapes,
    // stands on the chart's ground.
    shown->setPlotAreaBackgroundVisible(m_content.kind != Kind::Pie);
    // No labels: the chart stays cleared and arrange is skipped.
    if (m_content.labels.isEmpty())
        return;
    switch (m_content.kind) {
    case Kind::Line: drawLine(); break;
    case Kind::Pie: drawPie(); break;
    case Kind::Balance: drawBalance(); break;
    case Kind::None: break;
    }
    // Run once here so positions are right before the first resize or plot-area change arrives.
    arrange();
}

void AnalysisChart::addAmountAxis(double low, double high)
{
    ChartLook::addAmountAxis(*chart(), low, high);
}

void AnalysisChart::drawLine()
{
    QChart *shown = chart();
    const QStringList &months = m_content.labels;
    const QList<double> &totals = m_content.values.value(0);
    auto *series = new QLineSeries;
    series->setName(m_content.name);
    series->setObjectName(QStringLiteral("Series1"));
    series->setPen(QPen(lineRed, 2));
    // A line of one month would be drawn as nothing at all.
    series->setPointsVisible(months.size() == 1);
    double low = 0;
    double high = 0;
    double sum = 0;
    int booked = 0;
    // low and high start at 0, so the amount axis always includes zero: totals 50 and 80 give the
    // range 0..80.
    for (int i = 0; i < months.size(); ++i) {
        const double value = valueAt(totals, i);
        series->append(i, value);
        low = std::min(low, value);
        high = std::max(high, value);
        // NaN months and months past the list's end are drawn at 0 but left out of the average:
        // totals 100, NaN, 200 give an average of 150.
        if (i < totals.size() && !std::isnan(totals[i])) {
            sum += value;
            ++booked;
        }
    }
    shown->addSeries(series);

    // The average of the months that have entries: months before the first entry or after
    // the last would pull it towards nothing.
    const double average = booked > 0 ? sum / booked : 0;
    auto *averageLine = new QLineSeries;
    averageLine->setObjectName(QStringLiteral("average"));
    averageLine->setName(AnalysisTr::tr("月平均：%1").arg(Amounts::money(average)));
    QPen dashed(averageGrey, 1.5, Qt::DashLine);
    averageLine->setPen(dashed);
    averageLine->append(0, average);
    // The dashed line runs from the first to the last month index; with one month it still reaches
    // 1 so that it has a length.
    averageLine->append(std::max<qsizetype>(1, months.size() - 1), average);
    shown->addSeries(averageLine);

    // Its range and labels follow the chart's width (arrangeMonths()).
    m_monthAxis = new QCategoryAxis;
    // Labels stand on the month values rather than between category bounds, so each sits under its
    // point.
    m_monthAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    shown->addAxis(m_monthAxis, Qt::AlignBottom);
    series->attachAxis(m_monthAxis);
    averageLine->attachAxis(m_monthAxis);
    addAmountAxis(low, high);

    shown->legend()->setAlignment(Qt::AlignTop);
    shown->legend()->show();
}

void AnalysisChart::drawPie()
{
    QChart *shown = chart();
    // m_slices keeps the slices for arrangePie, sliceAt and tipAt; their order is the drawing
    // order.
    m_slices = PieShares::of(m_content.labels, m_content.values.value(0),
                             AnalysisStatements::otherName());
    auto *series = new QPieSeries;
    series->setObjectName(QStringLiteral("Series1"));
    // Texts are children of the chart item, above the series at z 10, so they move with the chart;
    // clear() deletes them.
    const auto text = [shown](const QString &content) {
        auto *item = new QGraphicsSimpleTextItem(content, shown);
        item->setZValue(10);
        return item;
    };
    for (int i = 0; i < m_slices.size(); ++i) {
        const PieShares::Slice &part = m_slices[i];
        QPieSlice *slice = series->append(part.name, part.amount);
        // A slice of several rows takes the grey; single rows cycle through the nine colours, so a
        // tenth single slice repeats the first.
        const QColor colour =
            part.rows > 1 ? otherGrey : sliceColours[i % std::size(sliceColours)];
        slice->setColor(colour);
        slice->setBorderColor(Qt::white);
        // The series' own labels stay off; percentages and the legend are placed by arrangePie.
        slice->setLabelVisible(false);

        // The percentage on the slice, when it is wide enough to hold it (arrangePie()).
        QGraphicsSimpleTextItem *mark = text(AnalysisAmounts::shareText(part.share));
        // Dark slices get white text and light ones near-black, so the percentage stays readable.
        mark->setBrush(isDark(colour) ? QColor(Qt::white) : QColor(30, 30, 30));
        QFont bold = mark->font();
        bold.setBold(true);
        mark->setFont(bold);
        m_shareMarks << mark;

        auto *swatch = new QGraphicsRectItem(shown);
        swatch->setBrush(colour);
        swatch->setPen(QPen(colour.darker(130)));
        swatch->setZValue(10);
        // The legend's items are only created here; placeLegend gives them their positions.
        m_legendRows << LegendRow{swatch, text(part.name),
                                  text(Amounts::money(part.amount)),
                                  text(AnalysisAmounts::shareText(part.share))};
    }
    shown->addSeries(series);
}

// Each column is as wide as its widest text so the rows line up; em is the widget font's height
// and is set even with no rows.
AnalysisChart::LegendColumns AnalysisChart::legendColumns() const
{
    // A box, then names, amounts and shares, a space between each.
    LegendColumns columns;
    columns.em = QFontMetricsF(font()).height();
    for (const LegendRow &row : m_legendRows) {
        columns.name = std::max(columns.name, row.name->boundingRect().width());
        columns.amount = std::max(columns.amount, row.amount->boundingRect().width());
        columns.share = std::max(columns.share, row.share->boundingRect().width());
    }
    return columns;
}

// With em 12 and columns 60, 80 and 40: 18 + 60 + 12 + 80 + 12 + 40 = 222.
double AnalysisChart::LegendColumns::width() const
{
    return em * 1.5 + name + em + amount + em + share;
}

void AnalysisChart::placeLegend(const QPointF &topLeft)
{
    // Names left-aligned, amounts and shares right-aligned in their columns.
    const LegendColumns columns = legendColumns();
    const double em = columns.em;
    // The right edge of the amount column; each amount is moved left by its own width so the
    // column aligns right.
    const double amountRight = topLeft.x() + em * 1.5 + columns.name + em + columns.amount;
    const double shareRight = topLeft.x() + columns.width();
    double y = topLeft.y();
    for (const LegendRow &row : std::as_const(m_legendRows)) {
        // Each row advances by 1.2 of its own text height, the same step arrangePie sums to centre
        // the legend.
        const double line = row.name->boundingRect().height();
        // A square of 0.7 em, centred on the row's text height.
        const double box = em * 0.7;
        row.swatch->setRect(topLeft.x(), y + (line - box) / 2, box, box);
        row.name->setPos(topLeft.x() + em * 1.5, y);
        row.amount->setPos(amountRight - row.amount->boundingRect().width(), y);
        row.share->setPos(shareRight - row.share->boundingRect().width(), y);
        y += line * 1.2;
    }
}

void AnalysisChart::drawBalance()
{
    QChart *shown = chart();
    const QStringList &months = m_content.labels;
    auto *incomes = new QBarSet(AnalysisTr::tr("月收入"));
    auto *expenses = new QBarSet(AnalysisTr::tr("月支出"));
    incomes->setColor(incomeGreen);
    expenses->setColor(expenseOrange);
    incomes->setBorderColor(incomeGreen.darker(115));
    expenses->setBorderColor(expenseOrange.darker(115));
    auto *bars = new QBarSeries;
    bars->setObjectName(QStringLiteral("bars"));
    auto *balance = new QLineSeries;
    balance->setObjectName(QStringLiteral("Series1"));
    balance->setName(AnalysisTr::tr("月节余"));
    balance->setPen(QPen(balanceBlue, 2.5));
    balance->setPointsVisible(true);
    double low = 0;
    double high = 0;
    QStringList names;
    for (int i = 0; i < months.size(); ++i) {
        const double income = valueAt(m_content.values.value(0), i);
        const double expense = valueAt(m_content.values.value(1), i);
        // A missing list or index reads as 0, so a shorter list draws zero bars and points.
        const double rest = valueAt(m_content.values.value(2), i);
        *incomes << income;
        *expenses << expense;
        balance->append(i, rest);
        // The range covers every income, expense and balance plus 0, so a negative balance extends
        // the axis below zero.
        low = std::min({low, income, expense, rest});
        high = std::max({high, income, expense, rest});
        // The axis shows short month names; m_content.labels keeps the full strings for the tool
        // tips.
        names << monthName(months[i]);
    }
    bars->append(incomes);
    bars->append(expenses);
    bars->setBarWidth(0.7);
    shown->addSeries(bars);
    // The line is added after the bars, and monthAt relies on that by taking the last series.
    shown->addSeries(balance);

    auto *monthsAxis = new QBarCategoryAxis;
    monthsAxis->setCategories(names);
    // The axis title carries the year, since the short month names no longer show it.
    monthsAxis->setTitleText(AnalysisTr::tr("%1年").arg(m_content.year));
    shown->addAxis(monthsAxis, Qt::AlignBottom);
    bars->attachAxis(monthsAxis);
    balance->attachAxis(monthsAxis);
    addAmountAxis(low, high);

    shown->legend()->setAlignment(Qt::AlignTop);
    shown->legend()->show();
    // Bars are named by a filled box, the line by a stroke.
    const QList<QLegendMarker *> markers = shown->legend()->markers(bars);
    for (QLegendMarker *marker : markers)
        marker->setShape(QLegend::MarkerShapeRectangle);
}

void AnalysisChart::resizeEvent(QResizeEvent *event)
{
    // The base class first, so the chart has its new size before labels and pie are placed.
    QChartView::resizeEvent(event);
    arrange();
}

void AnalysisChart::arrange()
{
    // Moving labels can change the plot area, which calls again.
    if (m_arranging)
        return;
    m_arranging = true;
    // The balance chart needs nothing placed by hand: its bar-category axis lays out its own
    // labels.
    if (m_content.kind == Kind::Line)
        arrangeMonths();
    else if (m_content.kind == Kind::Pie)
        arrangePie();
    m_arranging = false;
}

void AnalysisChart::arrangeMonths()
{
    // Only the line chart has a month axis.
    if (!m_monthAxis)
        return;
    const QStringList &months = m_content.labels;
    const QFontMetricsF metrics(m_monthAxis->labelsFont());
    // Each full month label is given the width of "0000-00" in the axis font.
    const double monthWidth = metrics.horizontalAdvance(QStringLiteral("0000-00"));
    // The first and the last month stand half a label inside the plot, so that their labels
    // neither overhang the chart nor run into the amounts beside the plot.
    const double pad = monthWidth / 2 + 2;
    // The width left between the two pads, at least 1 so the divisions below never divide by zero.
    const double room = std::max(1.0, chart()->plotArea().width() - 2 * pad);
    const double gap = metrics.horizontalAdvance(QStringLiteral("00"));
    // MonthMarks::of picks the months that get a label from the room and the spacings given for a
    // full label and for a four-character one.
    const QList<MonthMarks::Mark> marks =
        MonthMarks::of(months, room, monthWidth + gap,
                       metrics.horizontalAdvance(QStringLiteral("0000")) + gap);
    // Turns the pixel pad into months: with 12 months, pad 30 and room 550, 30 × 11 / 550 = 0.6,
    // so the axis runs from -0.6 to 11.6; a single month gets half a month each side.
    const double padMonths = months.size() > 1 ? pad * (months.size() - 1) / room : 0.5;
    const double low = -padMonths;
    const double high = months.size() - 1 + padMonths;

    QStringList wanted;
    for (const MonthMarks::Mark &mark : marks)
        wanted << mark.text;
    // When labels and range already match, the axis is left alone, sparing the plot-area change
    // that relaying it would cause.
    if (wanted == m_monthAxis->categoriesLabels() && qFuzzyCompare(m_monthAxis->min(), low)
        && qFuzzyCompare(m_monthAxis->max(), high))
        return;
    // The labels are copied first because remove changes the list being read.
    const QStringList shown = m_monthAxis->categoriesLabels();
    for (const QString &label : shown)
        m_monthAxis->remove(label);
    // The start value is the lower bound of the first category, so categories and range both begin
    // at low.
    m_monthAxis->setStartValue(low);
    m_monthAxis->setRange(low, high);
    for (const MonthMarks::Mark &mark : marks)
        m_monthAxis->append(mark.text, mark.index);
}

// The line chart's labels as arrangeMonths set them; otherwise the categories of any bar-category
// axis, which the balance chart has and a pie lacks.
QStringList AnalysisChart::monthLabels() const
{
    if (m_monthAxis)
        return m_monthAxis->categoriesLabels();
    QStringList labels;
    const QList<QAbstractAxis *> axes = chart()->axes(Qt::Horizontal);
    for (QAbstractAxis *axis : axes) {
        if (auto *categories = qobject_cast<QBarCategoryAxis *>(axis))
            labels << categories->categories();
    }
    return labels;
}

void AnalysisChart::arrangePie()
{
    const QList<QAbstractSeries *> series = chart()->series();
    // Only a chart whose first series is a pie, that is one drawn by drawPie, is laid out here.
    auto *pie = series.isEmpty() ? nullptr : qobject_cast<QPieSeries *>(series.first());
    if (!pie)
        return;
    QChart *shown = chart();
    const QRectF area = shown->plotArea();
    // Nothing is placed before the chart has a plot area with a size.
    if (area.width() <= 0 || area.height() <= 0)
        return;
    // The pie as high as the band allows, the legend right beside it, the two in the middle:
    // the side margins take what the two leave of the width, so the plot area is the pie's.
    const LegendColumns columns = legendColumns();
    const double legend = columns.width();
    const double gap = columns.em * 2;
    // With a plot area 400 high the diameter is 360.
    const double diameter = std::max(10.0, area.height() * pieFill);
    // The width left beside pie, gap and legend is split into equal side margins, never below the
    // standard left one, and the right margin also holds the gap and legend: a 1000-wide chart
    // with diameter 360, gap 24 and legend 222 gives rest 394, side 197 and a right margin of 443.
    const double rest = shown->size().width() - diameter - gap - legend;
    const int side = std::max(ChartLook::margins.left(), int(rest / 2));
    const QMargins margins(side, ChartLook::margins.top(), side + int(gap + legend), ChartLook::margins.bottom());
    // New margins change the plot area, so the layout is activated and, if the area moved, this
    // runs again on the new one; only a pass whose margins already fit places anything. The
    // plotAreaChanged call this sets off is held back by m_arranging.
    if (shown->margins() != margins) {
        shown->setMargins(margins);
        // Laid out at once, so that the pie and its legend stand right from the start.
        if (QGraphicsLayout *layout = shown->layout())
            layout->activate();
        if (shown->plotArea() != area)
            arrangePie();
        return;
    }
    m_pieCentre = area.center();
    // The width bounds the radius too, for when the side margins could not shrink the area to the
    // pie.
    m_pieRadius = std::min(diameter, area.width()) / 2;
    // The size is a fraction of the plot area's smaller side, so this gives exactly m_pieRadius:
    // radius 180 in a 360 by 400 area gives 1.0.
    pie->setPieSize(2 * m_pieRadius / std::min(area.width(), area.height()));
    pie->setHorizontalPosition(0.5);
    pie->setVerticalPosition(0.5);
    double legendHeight = 0;
    for (const LegendRow &row : std::as_const(m_legendRows))
        legendHeight += row.name->boundingRect().height() * 1.2;
    // The legend starts a gap right of the plot area and is centred on it vertically.
    placeLegend(QPointF(area.right() + gap, area.center().y() - legendHeight / 2));

    // Each percentage in the middle of its slice, two thirds out from the centre, where the
    // slice is wide enough to hold it.
    constexpr double markRadius = 0.66;
    // Shares add up clockwise from twelve o'clock, angle 0; each mark goes at the middle angle of
    // its slice.
    double start = 0;
    for (int i = 0; i < m_shareMarks.size() && i < m_slices.size(); ++i) {
        const double share = m_slices[i].share;
        const double middle = (start + share / 2) * fullTurn;
        start += share;
        QGraphicsSimpleTextItem *mark = m_shareMarks[i];
        const QRectF box = mark->boundingRect();
        // The arc length at the mark's radius: a share of 0.1 at radius 180 gives 0.1 × 2π × 180 ×
        // 0.66 ≈ 75 pixels.
        const double room = share * fullTurn * m_pieRadius * markRadius;
        // A slice of half the pie or more always shows its mark; a smaller one only when its arc
        // is 5% wider than the text.
        mark->setVisible(share < 0.5 ? room > box.width() * 1.05 : true);
        // sin for x and minus cos for y put angle 0 at the top and turn clockwise, since y grows
        // downward.
        const QPointF at(m_pieCentre.x() + std::sin(middle) * m_pieRadius * markRadius,
                         m_pieCentre.y() - std::cos(middle) * m_pieRadius * markRadius);
        // The text's box is centred on that point.
        mark->setPos(at - QPointF(box.width() / 2, box.height() / 2));
    }
}

QPointF AnalysisChart::chartPoint(const QPoint &position) const
{
    // From view coordinates through the scene into the chart item's own, the ones plotArea and
    // m_pieCentre use.
    return chart()->mapFromScene(mapToScene(position));
}

int AnalysisChart::monthAt(const QPoint &position) const
{
    const QList<QAbstractSeries *> series = chart()->series();
    if (m_content.labels.isEmpty() || series.isEmpty())
        return -1;
    const QPointF point = chartPoint(position);
    if (!chart()->plotArea().contains(point))
        return -1;
    // The line is drawn against the same months as the bars.
    QAbstractSeries *line = series.last();
    // The point's x value against the last series is rounded to the nearest month index; in the
    // balance chart that series is the line, on the same axis as the bars.
    const int month = int(std::lround(chart()->mapToValue(point, line).x()));
    // Points in the padding before the first or after the last month give -1.
    return month >= 0 && month < m_content.labels.size() ? month : -1;
}

int AnalysisChart::sliceAt(const QPoint &position) const
{
    if (m_pieRadius <= 0)
        return -1;
    const QPointF offset = chartPoint(position) - m_pieCentre;
    if (std::hypot(offset.x(), offset.y()) > m_pieRadius)
        return -1;
    // Clockwise from twelve o'clock, as the slices are laid.
    double turn = std::atan2(offset.x(), -offset.y()) / fullTurn;
    if (turn < 0)
        turn += 1;
    double end = 0;
    for (int i = 0; i < m_slices.size(); ++i) {
        end += m_slices[i].share;
        if (turn < end)
            return i;
    }
    // A turn past the summed shares, which rounding can leave just short of 1, falls to the last
    // slice.
    return m_slices.isEmpty() ? -1 : int(m_slices.size()) - 1;
}

// Tips are built from the stored content rather than the drawn series, so they show full month
// labels and exact amounts.
QString AnalysisChart::tipAt(const QPoint &position) const
{
    const auto line = [](const QString &caption, double amount) {
        return AnalysisTr::tr("%1：%2").arg(caption, Amounts::money(amount));
    };
    switch (m_content.kind) {
    case Kind::Line: {
        const int month = monthAt(position);
        if (month < 0)
            return {};
        return m_content.labels[month] + QLatin1Char('\n')
               + line(m_content.name, valueAt(m_content.values.value(0), month));
    }
    case Kind::Balance: {
        const int month = monthAt(position);
        if (month < 0)
            return {};
        return QStringList{AnalysisTr::tr("%1年%2").arg(m_content.year).arg(
                               monthName(m_content.labels[month])),
                           line(AnalysisTr::tr("月收入"), valueAt(m_content.values.value(0), month)),
                           line(AnalysisTr::tr("月支出"), valueAt(m_content.values.value(1), month)),
                           line(AnalysisTr::tr("月节余"), valueAt(m_content.values.value(2), month))}
            .join(QLatin1Char('\n'));
    }
    case Kind::Pie: {
        const int index = sliceAt(position);
        if (index < 0)
            return {};
        const PieShares::Slice &slice = m_slices[index];
        // A slice that joins several rows says how many it holds.
        const QString name = slice.rows > 1
                                 ? AnalysisTr::tr("%1（%2项）").arg(slice.name).arg(slice.rows)
                                 : slice.name;
        return QStringList{name, line(AnalysisTr::tr("金额"), slice.amount),
                           AnalysisTr::tr("占比：%1").arg(AnalysisAmounts::shareText(slice.share))}
            .join(QLatin1Char('\n'));
    }
    case Kind::None: break;
    }
    return {};
}

void AnalysisChart::mouseMoveEvent(QMouseEvent *event)
{
    QChartView::mouseMoveEvent(event);
    const QString tip = tipAt(event->position().toPoint());
    // An empty tip hides any shown one, so no tip lingers away from a month or slice.
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), tip, this);
}

QImage AnalysisChart::picture() const
{
    // Drawn afresh at the printed size rather than enlarged, so that the labels are laid
    // out for that size and stay sharp.
    const double ratio = width() > 0 ? double(height()) / width() : 0;
    // The height is never below 9/16 of the width: an 800 by 300 view, ratio 0.375, gives 1600 by
    // 900.
    const QSize pixels(printWidth, qRound(printWidth * std::max(ratio, 9.0 / 16)));
    const QSizeF logical = QSizeF(pixels) / printScale;
    // A separate chart with the same title draws a copy of the content, so this view's layout is
    // left as it is.
    AnalysisChart copy(chart()->title());
    // Shown but never on screen, so the copy lays itself out as a visible widget would.
    copy.setAttribute(Qt::WA_DontShowOnScreen);
    copy.resize(logical.toSize());
    copy.m_content = m_content;
    copy.draw();
    copy.show();
    // The chart lays itself out when its posted layout requests are handled.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        copy.chart()->layout()->activate();
        copy.arrange();
    }
    QImage image(pixels, QImage::Format_RGB32);
    // The image is filled with the chart's ground first, under whatever the scene leaves undrawn.
    image.fill(ChartLook::ground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The scene drawn to the larger size: lines and texts are drawn there, not enlarged.
    copy.scene()->render(&painter, QRectF(image.rect()), QRectF(QPointF(0, 0), logical));
    painter.end();
    return image;
}
