/*
 * Draws the day hint in its own tool window. setLines stores the lines and resizes the window to
 * fit them. showNear places the window beside the cursor, clamped to the screen's available area.
 * paintEvent draws each line as a red label followed by its text, and all the texts start at the
 * width of the widest label. The window flags and attributes keep the window out of input and
 * focus, so showing or moving it never takes clicks or activation from the calendar.
 */
#include "calendar/ui/calendarhint.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

namespace {
constexpr int kMargin = 5;
constexpr int kOffset = 16;
} // namespace

TCalendarHint::TCalendarHint(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                          | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("calendar_hint"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // setLines and paintEvent measure with this font, so it has to be set before any lines arrive.
    setFont(QToolTip::font());
    setPalette(QToolTip::palette());
    hide();
}

QString TCalendarHint::labelOf(const QString &line)
{
    const int equals = line.indexOf(QLatin1Char('='));
    // For "Week = 12" the label is "Week:" and textOf gives " 12", keeping the leading space. A
    // line without "=" has an empty label and is all text.
    return equals < 0 ? QString() : line.left(equals).trimmed() + QLatin1Char(':');
}

QString TCalendarHint::textOf(const QString &line)
{
    const int equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? line : line.mid(equals + 1);
}

int TCalendarHint::labelWidth() const
{
    int width = 0;
    for (const QString &line : m_lines)
        width = std::max(width, fontMetrics().horizontalAdvance(labelOf(line)));
    return width;
}

void TCalendarHint::setLines(const QStringList &lines)
{
    m_lines = lines;
    const QFontMetrics metrics = fontMetrics();
    const int labels = labelWidth();
    int widest = 0;
    for (const QString &line : m_lines)
        widest = std::max(widest, labels + metrics.horizontalAdvance(textOf(line)));
    // The height is one font line per stored line plus both margins; for example, 3 lines at a
    // 14-pixel line height give 3*14+10 = 52 pixels.
    resize(widest + 2 * kMargin, int(m_lines.size()) * metrics.height() + 2 * kMargin);
    update();
}

void TCalendarHint::setAlpha(int alpha)
{
    m_alpha = std::clamp(alpha, 0, 255);
    // Window opacity runs from 0.0 to 1.0, so the clamped alpha is divided by 255; for example,
    // 230 becomes about 0.90.
    setWindowOpacity(m_alpha / 255.0);
}

void TCalendarHint::showNear(const QPoint &globalPos)
{
    QPoint topLeft = globalPos + QPoint(kOffset, kOffset);
    if (const QScreen *screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // The min() keeps the right edge at or left of the area's right edge. If the hint is wider
        // than the area, the max() puts its left edge on the area's left edge instead.
        topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() - width() + 1)));
        topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() - height() + 1)));
    }
    move(topLeft);
    if (!isVisible())
        show();
}

void TCalendarHint::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const QFontMetrics metrics = fontMetrics();
    const int labels = labelWidth();
    int y = kMargin;
    for (const QString &line : std::as_const(m_lines)) {
        const QRect row(kMargin, y, width() - 2 * kMargin, metrics.height());
        painter.setPen(Qt::red);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, labelOf(line));
        painter.setPen(palette().color(QPalette::ToolTipText));
        painter.drawText(row.adjusted(labels, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         textOf(line));
        y += metrics.height();
    }
}
