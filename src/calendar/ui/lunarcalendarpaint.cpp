// Painting of the calendar control: title, week-day band and the 42 day cells.
#include "calendar/ui/lunarcalendar.h"

#include "calendar/calendartext.h"
#include "calendar/lunarmath.h"
#include "data/appclock.h"

#include <QLocale>
#include <QPaintEvent>
#include <QPainter>

namespace {

// paintTitle indexes this array by the Arrow value, so its order must follow the Arrow values.
const QString kArrows[] = {QStringLiteral("《"), QStringLiteral("〈"), QStringLiteral("〉"),
                           QStringLiteral("》")};

// Sunday and Saturday get their own colours and every other day gets the plain colour given. The
// week band and the day numbers both use this.
QColor weekdayColor(int dayOfWeek, const TLunarCalColors &colors, const QColor &plain)
{
    if (dayOfWeek == Qt::Sunday)
        return colors.SundayColor;
    if (dayOfWeek == Qt::Saturday)
        return colors.SaturdayColor;
    return plain;
}

} // namespace

// Qt clips painting to the damaged region, and the title, week band and cells are drawn only where
// they meet it. A small update() from changeDate therefore redraws just those cells. The day area
// background is painted before the cells so that the background image and the month watermark lie
// beneath them. The border comes last, over everything else.
void TLunarCalendar::paintEvent(QPaintEvent *event)
{
    const MonthGrid layout = grid();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, m_look.SmoothText);
    if (event->rect().intersects(layout.titleRect()))
        paintTitle(painter, layout);
    if (event->rect().intersects(layout.weekRect()))
        paintWeekBand(painter, layout);
    paintDayArea(painter, layout);
    for (int cell = 0; cell < MonthGrid::CellCount; ++cell) {
        if (event->rect().intersects(layout.cellRect(cell)))
            paintCell(painter, layout, cell);
    }
    if (m_look.ShowBorder) {
        painter.setPen(m_look.CalColors.BorderColor);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TLunarCalendar::drawText(QPainter &painter, const QRect &rect, int flags,
                              const QString &text, const QFont &font, const QColor &color) const
{
    // The font is copied so that turning antialiasing off does not touch the caller's font.
    QFont used = font;
    if (!m_look.SmoothText)
        used.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(used);
    // A shadow is drawn only with smooth text: a translucent black copy one pixel right and down,
    // beneath the real text.
    if (m_look.SmoothText && m_look.ShadowFont) {
        painter.setPen(QColor(0, 0, 0, 90));
        painter.drawText(rect.translated(1, 1), flags, text);
    }
    painter.setPen(color);
    painter.drawText(rect, flags, text);
}

void TLunarCalendar::paintTitle(QPainter &painter, const MonthGrid &layout) const
{
    const QRect title = layout.titleRect();
    painter.fillRect(title, m_look.CalColors.TitleBackColor);
    drawText(painter, title, Qt::AlignCenter,
             CalendarText::titleText(Date(), m_look.ChineseEar, m_look.EnWeekName), m_titleFont,
             m_look.CalColors.TitleTextFont.color);
    if (!m_look.ShowArrow)
        return;
    const QFont font = arrowFont();
    for (Arrow arrow : {YearBack, MonthBack, MonthOn, YearOn})
        drawText(painter, layout.arrowRect(arrow), Qt::AlignCenter, kArrows[arrow], font,
                 m_look.CalColors.ArrowColor);
}

void TLunarCalendar::paintWeekBand(QPainter &painter, const MonthGrid &layout) const
{
    const TLunarCalColors &colors = m_look.CalColors;
    const QRect band = layout.weekRect();
    painter.fillRect(band, colors.WeekBackColor);
    // English names come from a fixed English locale so they do not follow the system language.
    const QLocale english(QLocale::English);
    for (int column = 0; column < 7; ++column) {
        const int dayOfWeek = layout.dayOfWeekAt(column);
        const QString name = m_look.EnWeekName ? english.dayName(dayOfWeek, QLocale::ShortFormat)
                                               : Lunar::WeekDayName(dayOfWeek % 7);
        drawText(painter, layout.weekdayRect(column), Qt::AlignCenter, name, m_weekFont,
                 weekdayColor(dayOfWeek, colors, colors.WeekTextFont.color));
    }
    // Without the grid, a single line under the week band separates it from the days.
    if (!m_look.ShowGrid) {
        painter.setPen(colors.WeekTextFont.color);
        painter.drawLine(band.left(), band.bottom(), band.right(), band.bottom());
    }
}

void TLunarCalendar::paintDayArea(QPainter &painter, const MonthGrid &layout) const
{
    const TLunarCalColors &colors = m_look.CalColors;
    const QRect area = layout.dayAreaRect();
    painter.fillRect(area, colors.DayBackColor);
    if (m_look.ShowBackImage && !m_look.BackImage.isNull())
        painter.drawPixmap(area, m_look.BackImage);
    if (m_look.ShowBackMonth)
        drawText(painter, area, Qt::AlignCenter, QString::number(Date().month()),
                 colors.BackMonthTextFont.font, colors.BackMonthTextFont.color);
    if (m_look.ShowGrid) {
        painter.setPen(colors.GridColor);
        const int row = layout.rowHeight();
        const int column = layout.columnWidth();
        for (int i = 0; i < 6; ++i) {
            // Vertical lines lie between the seven columns, and horizontal lines lie at the tops
            // of the six rows. The first horizontal line is the top of the day area, and no line
            // is drawn under the last row.
            painter.drawLine((i + 1) * column, area.top(), (i + 1) * column, area.top() + 6 * row);
            painter.drawLine(0, area.top() + i * row, 7 * column, area.top() + i * row);
        }
    }
}

void TLunarCalendar::paintCell(QPainter &painter, const MonthGrid &layout, int cell) const
{
    const TLunarCalColors &colors = m_look.CalColors;
    const QDate date = layout.cellDate(cell);
    const QRect box = layout.cellRect(cell);
    const bool inMonth = layout.inMonth(date);
    const bool selected = date == Date();
    const MonthGrid::CellParts parts = layout.cellParts(cell);

    // Layers go from bottom to top: the festival mark colour, then the selection, then today's red
    // frame. A selected festival day therefore shows the highlight, and today's frame stays
    // visible even when it is selected.
    const int mark = m_festivals.FestivalMark(date);
    if (mark >= 0)
        painter.fillRect(box.adjusted(1, 1, 0, 0), QColor::fromRgb(QRgb(mark)));
    if (selected) {
        painter.fillRect(box.adjusted(1, 1, 0, 0), colors.HightlightBackColor);
        QPen focus(colors.HightlightTextColor, 1, Qt::DotLine);
        painter.setPen(focus);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(2, 2, -3, -3));
    }
    if (date == AppClock::today()) {
        painter.setPen(Qt::red);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(1, 1, -1, -1));
    }

    // A selected cell uses the highlight text colour, and days from neighbouring months use the
    // trailing colour; for example, a Sunday outside the month is not drawn red.
    const auto colourFor = [&](const QColor &plain) {
        if (selected)
            return colors.HightlightTextColor;
        return inMonth ? plain : colors.TrailingTextColor;
    };
    drawText(painter, parts.day, Qt::AlignCenter, QString::number(date.day()), m_dayFont,
             colourFor(weekdayColor(date.dayOfWeek(), colors, colors.DayTextFont.color)));

    bool isTerm = false;
    const QString lunar =
        m_look.LunarCalStyle == csNone ? QString() : CalendarText::lunarCellText(date, m_look.ChineseEar, &isTerm);
    // When lunarCellText sets isTerm, the lunar text is drawn in LunarTermColor instead of the
    // lunar font's colour.
    const QColor lunarColour = colourFor(isTerm ? colors.LunarTermColor
                                                : colors.LunarTextFont.color);
    int festivalColour = NoColour;
    QString festival;
    if (m_look.FtvCalStyle != csNone)
        festival = CalendarText::elideToBytes(m_festivals.FestivalText(date, &festivalColour),
                                              festivalBytes());
    // A festival colour below zero falls back to FtvTextFont's colour. Any other value is taken as
    // an RGB value.
    const QColor ftvColour = colourFor(festivalColour >= 0 ? QColor::fromRgb(QRgb(festivalColour))
                                                           : colors.FtvTextFont.color);

    if (m_look.LunarCalStyle == m_look.FtvCalStyle) {
        // One strip for both: the festival when there is one.
        if (!festival.isEmpty())
            paintStripText(painter, parts.festival, m_look.FtvCalStyle, festival, m_ftvFont, ftvColour);
        else
            paintStripText(painter, parts.lunar, m_look.LunarCalStyle, lunar, m_lunarFont, lunarColour);
        return;
    }
    // The strips differ, so each text is drawn in its own strip; paintStripText skips whichever
    // text is empty.
    paintStripText(painter, parts.lunar, m_look.LunarCalStyle, lunar, m_lunarFont, lunarColour);
    paintStripText(painter, parts.festival, m_look.FtvCalStyle, festival, m_ftvFont, ftvColour);
}

void TLunarCalendar::paintStripText(QPainter &painter, const QRect &strip, TLunarCalStyle style,
                                    const QString &text, const QFont &font,
                                    const QColor &color) const
{
    // An invalid strip means the layout gave that text no room.
    if (style == csNone || text.isEmpty() || !strip.isValid())
        return;
    if (style == csBottom || !m_look.ShowVertical) {
        // A month name such as 闰四月 is wider than a right strip: shrink it rather than
        // let it run over the day number.
        QFont fitted = font;
        const int wide = QFontMetrics(font).horizontalAdvance(text);
        // Shrinks the font in proportion to the overflow; for example, text 60 pixels wide in a
        // 40-pixel strip at a 12-pixel font becomes 12*40/60 = 8 pixels, never below 6.
        if (wide > strip.width() && wide > 0)
            fitted.setPixelSize(std::max(6, QFontInfo(font).pixelSize() * strip.width() / wide));
        drawText(painter, strip, Qt::AlignHCenter | Qt::AlignVCenter, text, fitted, color);
        return;
    }
    // Written downwards, one character a line, at most three, the first one line above the
    // point a third of the way down the strip.
    const int lineHeight = QFontMetrics(font).height();
    // For example, a 60-pixel strip with 12-pixel lines starts at its top plus 20-12 = 8.
    // Characters past the third are dropped.
    int y = strip.top() + strip.height() / 3 - lineHeight;
    for (const QChar c : text.left(3)) {
        drawText(painter, QRect(strip.left(), y, strip.width(), lineHeight), Qt::AlignCenter,
                 QString(c), font, color);
        y += lineHeight;
    }
}
