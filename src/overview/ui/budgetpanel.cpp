/*
 * Shows each warning rule's period as a BudgetBar and stacks the bars in BudgetPanel. The panel's
 * show deletes the bars it holds and builds a new bar for each given line. Each bar keeps its own
 * copy of its BudgetLine and paints the title and figures above a rounded track. The fill is spent
 * over limit, drawn in the state's colour. A left click released inside a bar emits clicked with
 * the rule number, and the panel passes it on as ruleClicked. With no lines the panel shows only a
 * label whose link emits setUpRequested.
 */
#include "overview/ui/budgetpanel.h"

#include "data/amounts.h"
#include "overview/overviewtr.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The track's height and the space above and below it; sizeHint and paintEvent both add them up,
// so a change must hold for both.
constexpr int barHeight = 10;
constexpr int gap = 4;

QString title(const BudgetLine &line)
{
    // The rule's own name, or the category's when the rule has none; a period, when there is one,
    // is added after a middle dot.
    const QString name = line.ruleName.isEmpty() ? line.categoryName : line.ruleName;
    return line.periodName.isEmpty() ? name : name + QStringLiteral(" · ") + line.periodName;
}

} // namespace

BudgetBar::BudgetBar(const BudgetLine &line, QWidget *parent) : QWidget(parent), m_line(line)
{
    setObjectName(QStringLiteral("budget_bar_") + line.ruleNumber);
    setCursor(Qt::PointingHandCursor);
    // Used only for the tooltip, at one decimal: spent 850 of a 1000 limit reads 85.0; a limit of
    // 0 or less shows 0.0 instead of dividing.
    const double share = line.limit > 0 ? line.spent / line.limit * 100 : 0;
    setToolTip(OverviewTr::tr("%1：已用 %2，限额 %3（%4%）")
                   .arg(title(line), Amounts::money(line.spent), Amounts::money(line.limit),
                        QString::number(share, 'f', 1)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The colour follows the state the line already carries; the bar never works the state out again
// from spent and limit.
QColor BudgetBar::colourOf(BudgetLine::State state)
{
    switch (state) {
    case BudgetLine::State::Normal: return {89, 161, 79};
    case BudgetLine::State::Near: return {242, 142, 43};
    case BudgetLine::State::Over: return {225, 87, 89};
    }
    // Reached only for a value outside the three enumerators.
    return Qt::gray;
}

QSize BudgetBar::sizeHint() const
{
    // One text line, the gap, the track and the gap again; the 200 is only a preferred width,
    // since the policy lets the bar expand sideways.
    return {200, fontMetrics().height() + gap + barHeight + gap};
}

void BudgetBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int textHeight = fontMetrics().height();
    const QRect textRect(0, 0, width(), textHeight);
    const QString figures = Amounts::money(m_line.spent) + QStringLiteral(" / ")
                            + Amounts::money(m_line.limit);
    // The figures are measured first so the title can be elided into the width they leave, less 8
    // pixels, and the amounts are never cut.
    const int figuresWidth = fontMetrics().horizontalAdvance(figures);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, figures);
    painter.drawText(textRect.adjusted(0, 0, -figuresWidth - 8, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(title(m_line), Qt::ElideRight,
                                              width() - figuresWidth - 8));
    // The half-pixel offset and the 1-pixel shrink keep the antialiased edges of the track on
    // whole pixels.
    const QRectF track(0.5, textHeight + gap + 0.5, width() - 1.0, barHeight - 1.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Midlight));
    painter.drawRoundedRect(track, 3, 3);
    // Clamped so overspending fills the track and never draws past it: 1200 of 1000 fills it all,
    // and the Over colour shows the overrun. Without a positive limit, any spending fills the
    // track and nothing spent leaves it empty.
    const double share = m_line.limit > 0 ? std::clamp(m_line.spent / m_line.limit, 0.0, 1.0)
                                          : (m_line.spent > 0 ? 1.0 : 0.0);
    if (share > 0) {
        painter.setBrush(colourOf(m_line.state));
        painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * share,
                                       track.height()), 3, 3);
    }
}

void BudgetBar::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the bar before release does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_line.ruleNumber);
}

BudgetPanel::BudgetPanel(QWidget *parent) : QGroupBox(OverviewTr::tr("预算"), parent)
{
    setObjectName(QStringLiteral("budget_grp"));
    auto *outer = new QVBoxLayout(this);
    m_empty = new QLabel(this);
    m_empty->setObjectName(QStringLiteral("budgetEmpty_lbl"));
    m_empty->setWordWrap(true);
    m_empty->setText(OverviewTr::tr("还没有预警规则，花钱多少没人提醒。<a href=\"rules\">设置预警</a>"));
    // Any link in the text emits setUpRequested; the href itself is not checked.
    connect(m_empty, &QLabel::linkActivated, this, &BudgetPanel::setUpRequested);
    outer->addWidget(m_empty);
    // Many rules scroll inside the block; the overview itself never scrolls.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *holder = new QWidget(scroll);
    m_bars = new QVBoxLayout(holder);
    m_bars->setContentsMargins(0, 0, 0, 0);
    m_bars->setSpacing(6);
    // The stretch stays last; bars are inserted before it, at count() - 1, so they pack at the top
    // of the block.
    m_bars->addStretch();
    scroll->setWidget(holder);
    outer->addWidget(scroll, 1);
}

void BudgetPanel::show(const QList<BudgetLine> &lines)
{
    // Later: a refresh may come from a bar's own click.
    for (BudgetBar *bar : std::as_const(m_barList)) {
        // Hiding takes a bar off screen at once, while the actual deletion waits for the event
        // loop.
        bar->hide();
        bar->deleteLater();
    }
    m_barList.clear();
    m_empty->setVisible(lines.isEmpty());
    for (const BudgetLine &line : lines) {
        // Made without a parent; insertWidget places the bar under the scrolled holder.
        auto *bar = new BudgetBar(line);
        connect(bar, &BudgetBar::clicked, this, &BudgetPanel::ruleClicked);
        m_bars->insertWidget(m_bars->count() - 1, bar);
        m_barList += bar;
    }
}
