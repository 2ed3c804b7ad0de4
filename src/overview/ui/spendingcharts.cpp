/*
 * Draws the overview's two spending charts. CategoryBars paints its own rows from the shares
 * passed to show(): each row has a name, a bar scaled against the largest share and the amount.
 * The same rowRect geometry serves painting, the tooltip and the click, so the three always agree
 * on which row lies where. DailySpendingChart rebuilds its QChart on every show(), first clearing
 * the previous series and axes. When no day has spending, it shows a centred note in place of the
 * chart.
 */
#include "overview/ui/spendingcharts.h"

#include "analysis/ui/chartlook.h"
#include "data/amounts.h"
#include "overview/overviewtr.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Clears the chart for a rebuild. removeAllSeries deletes the series, but removeAxis only hands
// the axis back to the caller, so each axis is deleted here; otherwise every show() would leak a
// set of axes.
void clear(QChart &chart)
{
    chart.removeAllSeries();
    // Iterates a copy, because removing axes changes the chart's own list.
    const QList<QAbstractAxis *> axes = chart.axes();
    for (QAbstractAxis *axis : axes) {
        chart.removeAxis(axis);
        delete axis;
    }
}

// A line of text over the chart's ground while there is nothing to draw.
QLabel *emptyNote(QChartView *view, const QString &text)
{
    // The note is a child of the view and takes no mouse events, so hovering over the columns
    // still reaches the chart behind it.
    auto *note = new QLabel(text, view);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(view);
    layout->addWidget(note);
    return note;
}

} // namespace

CategoryBars::CategoryBars(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("categories_cht"));
    // Without tracking, mouseMoveEvent only arrives while a button is held, and the hand cursor
    // and tooltip would never show.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, ChartLook::ground);
    setPalette(ground);
}

QSize CategoryBars::minimumSizeHint() const
{
    // Leaves room for the title band plus a handful of rows at the current font size.
    return {240, fontMetrics().height() * 8};
}

QStringList CategoryBars::labels() const
{
    QStringList texts;
    for (const CategoryShare &share : m_shares)
        texts << share.name + QStringLiteral("  ") + Amounts::money(share.amount);
    return texts;
}

void CategoryBars::show(const QList<CategoryShare> &shares)
{
    m_shares = shares;
    update();
}

QRect CategoryBars::plotRect() const
{
    // The title band is two lines of the title font high, and paintEvent draws the heading in that
    // band; the rest of the widget, less 10 px at each side and 8 px at the bottom, holds the
    // rows.
    const int title = QFontMetrics(ChartLook::titleFont(font())).height() * 2;
    return rect().adjusted(10, title, -10, -8);
}

QRect CategoryBars::rowRect(int row) const
{
    const QRect plot = plotRect();
    // Rows share the plot height as if there were always at least topCategoryCount + 1 of them, so
    // a month with only two categories gets thin bars at the top instead of two bars stretched
    // over the whole widget.
    const int count = std::max<int>(int(m_shares.size()), MonthOverview::topCategoryCount + 1);
    const int height = plot.height() / count;
    return {plot.left(), plot.top() + row * height, plot.width(), height};
}

int CategoryBars::rowAt(const QPoint &position) const
{
    // Only rows that hold a share count; the empty space below the last bar gives -1, so a click
    // there does nothing.
    for (int row = 0; row < m_shares.size(); ++row) {
        if (rowRect(row).contains(position))
            return row;
    }
    return -1;
}

void CategoryBars::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont heading = ChartLook::titleFont(font());
    painter.setFont(heading);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(0, 0, width(), QFontMetrics(heading).height() * 2), Qt::AlignCenter,
                     OverviewTr::tr("钱花在哪"));
    painter.setFont(font());
    // With no shares the note replaces the rows, and rowAt finds nothing to hover or click.
    if (m_shares.isEmpty()) {
        painter.drawText(plotRect(), Qt::AlignCenter, OverviewTr::tr("这个月还没有支出。"));
        return;
    }
    const QFontMetrics metrics(font());
    int nameWidth = 0;
    int amountWidth = 0;
    double high = 0;
    // Name and amount widths come from the widest text across all rows, so every bar starts at the
    // same x and every amount has the room it needs.
    for (const CategoryShare &share : std::as_const(m_shares)) {
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(share.name));
        amountWidth = std::max(amountWidth, metrics.horizontalAdvance(Amounts::money(share.amount)));
        high = std::max(high, share.amount);
    }
    // Names may take a third of the width at most; amounts are never cut.
    const QRect plot = plotRect();
    nameWidth = std::min(nameWidth, plot.width() / 3);
    for (int row = 0; row < m_shares.size(); ++row) {
        const CategoryShare &share = m_shares[row];
        const QRect line = rowRect(row);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(line.left(), line.top(), nameWidth, line.height()),
                         Qt::AlignRight | Qt::AlignVCenter,
                         metrics.elidedText(share.name, Qt::ElideRight, nameWidth));
        const int barLeft = line.left() + nameWidth + 8;
        // The room left for the bar after the name column, the two 8 px gaps and the widest
        // amount.
        const int room = line.right() - barLeft - amountWidth - 8;
        // Bars scale against the largest share, which fills the room. For example, with a room of
        // 300 px, a largest share of 1200 and a share of 400, the bar is 100 px.
        const int barWidth = high > 0 ? int(room * share.amount / high) : 0;
        // At least 1 px wide, so a very small share still shows a mark; the bar takes the middle
        // three fifths of the row's height.
        const QRect bar(barLeft, line.top() + line.height() / 5, std::max(barWidth, 1),
                        line.height() * 3 / 5);
        // A share without a category code is drawn in light grey; every other share is drawn in
        // the expense colour.
        const QColor fill = share.categoryCode.isEmpty() ? ChartLook::averageGrey.lighter(220)
                                                         : ChartLook::expenseOrange;
        painter.setPen(fill.darker(120));
        painter.setBrush(fill);
        painter.drawRect(bar);
        painter.setPen(palette().color(QPalette::WindowText));
        // The amount follows the bar's end, not a fixed column, so it sits right after each bar.
        painter.drawText(QRect(bar.right() + 6, line.top(), amountWidth + 4, line.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, Amounts::money(share.amount));
    }
}

void CategoryBars::mouseMoveEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position().toPoint());
    setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The tooltip is cleared outside the rows, so an old row's text does not stay over empty
    // space.
    setToolTip(row >= 0 ? OverviewTr::tr("%1：%2，点击查看明细")
                              .arg(m_shares[row].name, Amounts::money(m_shares[row].amount))
                        : QString());
}

void CategoryBars::mouseReleaseEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position().toPoint());
    // Only a left-button release over a row emits; rowAt has already checked that the row holds a
    // share.
    if (event->button() == Qt::LeftButton && row >= 0)
        emit categoryClicked(m_shares[row]);
}

DailySpendingChart::DailySpendingChart(QWidget *parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("days_cht"));
    ChartLook::dress(*this, OverviewTr::tr("近30天支出"));
    // Columns tell their day and amount under the mouse.
    setInteractive(true);
    chart()->legend()->setAlignment(Qt::AlignTop);
    // Made once and only shown or hidden by show().
    m_empty = emptyNote(this, OverviewTr::tr("近30天没有支出。"));
}

void DailySpendingChart::show(const QList<DaySpending> &days, double average)
{
    QChart &shown = *chart();
    // Deleting the old series also deletes the old bar set, and its hover connection goes with it,
    // so tooltips never read an earlier list.
    clear(shown);
    double high = 0;
    for (const DaySpending &day : days)
        high = std::max(high, day.amount);
    // With all days at zero, nothing is drawn except the note; the legend is hidden as well, since
    // it would name nothing.
    m_empty->setVisible(high <= 0);
    shown.legend()->setVisible(high > 0);
    if (high <= 0)
        return;
    auto *set = new QBarSet(OverviewTr::tr("每日支出"));
    set->setColor(ChartLook::expenseOrange);
    set->setBorderColor(ChartLook::expenseOrange);
    for (const DaySpending &day : days)
        *set << day.amount;
    auto *columns = new QBarSeries;
    columns->append(set);
    columns->setBarWidth(0.7);
    auto *mean = new QLineSeries;
    mean->setName(OverviewTr::tr("日平均：%1").arg(Amounts::money(average)));
    mean->setPen(QPen(ChartLook::averageGrey, 1.5, Qt::DashLine));
    // The dashed line runs from -0.5 to size - 0.5, the same range as the date axis, so it spans
    // the chart from edge to edge.
    mean->append(-0.5, average);
    mean->append(days.size() - 0.5, average);
    shown.addSeries(columns);
    shown.addSeries(mean);
    // Dates every week, counted back from today so that today is named.
    auto *dates = new QCategoryAxis;
    dates->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    dates->setRange(-0.5, days.size() - 0.5);
    dates->setGridLineVisible(false);
    // Labels go every 7 columns, ending on the last one. For 30 days, (30 - 1) % 7 = 1, so labels
    // sit at columns 1, 8, 15, 22 and 29.
    const qsizetype first = (days.size() - 1) % 7;
    for (qsizetype i = first; i < days.size(); i += 7)
        dates->append(days[i].day.toString(QStringLiteral("MM-dd")), double(i));
    shown.addAxis(dates, Qt::AlignBottom);
    columns->attachAxis(dates);
    mean->attachAxis(dates);
    // The amount axis reaches the higher of the tallest column and the average, so the dashed line
    // never falls outside the plot.
    ChartLook::addAmountAxis(shown, 0, std::max(high, average));
    // The list is captured by value, so it outlives the caller's copy, and the index is checked
    // before it is read.
    connect(set, &QBarSet::hovered, this, [this, days](bool on, int index) {
        setToolTip(on && index >= 0 && index < days.size()
                       ? OverviewTr::tr("%1：%2").arg(days[index].day.toString(Qt::ISODate),
                                                     Amounts::money(days[index].amount))
                       : QString());
    });
}
