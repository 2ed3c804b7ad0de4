// Painting of the calendar control: title, week-day band and the 42 day cells.
#include "calendar/ui/lunarcalendar.h"

#include "calendar/calendartext.h"
#include "calendar/lunarmath.h"
#include "data/appclock.h"

#include <QLocale>
#include <QPaintEvent>
#include <QPainter>

namespace {

const QString kArrows[] = {QStringLiteral("《"), QStringLiteral("〈"), QStringLiteral("〉"),
                           QStringLiteral("》")};

QColor weekdayColor(int dayOfWeek, const TLunarCalColors &colors, const QColor &plain)
{
    if (dayOfWeek == Qt::Sunday)
        return colors.SundayColor;
    if (dayOfWeek == Qt::Saturday)
        return colors.SaturdayColor;
    return plain;
}

} // namespace

void TLunarCalendar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, m_smoothText);
    if (event->rect().intersects(titleRect()))
        paintTitle(painter);
    if (event->rect().intersects(weekRect()))
        paintWeekBand(painter);
    paintDayArea(painter);
    for (int cell = 0; cell < 42; ++cell) {
        if (event->rect().intersects(cellRect(cell)))
            paintCell(painter, cell);
    }
    if (m_showBorder) {
        painter.setPen(m_colors.BorderColor);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TLunarCalendar::drawText(QPainter &painter, const QRect &rect, int flags,
                              const QString &text, const QFont &font, const QColor &color) const
{
    QFont used = font;
    if (!m_smoothText)
        used.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(used);
    if (m_smoothText && m_shadowFont) {
        painter.setPen(QColor(0, 0, 0, 90));
        painter.drawText(rect.translated(1, 1), flags, text);
    }
    painter.setPen(color);
    painter.drawText(rect, flags, text);
}

void TLunarCalendar::paintTitle(QPainter &painter) const
{
    const QRect title = titleRect();
    painter.fillRect(title, m_colors.TitleBackColor);
    drawText(painter, title, Qt::AlignCenter,
             CalendarText::titleText(m_date, m_chineseEar, m_english), m_titleFont,
             m_colors.TitleTextFont.color);
    if (!m_showArrow)
        return;
    QFont arrowFont = m_titleFont;
    arrowFont.setPixelSize(std::max(1, QFontInfo(m_titleFont).pixelSize() * 3 / 5));
    for (Arrow arrow : {YearBack, MonthBack, MonthOn, YearOn})
        drawText(painter, arrowRect(arrow), Qt::AlignCenter, kArrows[arrow], arrowFont,
                 m_colors.ArrowColor);
}

void TLunarCalendar::paintWeekBand(QPainter &painter) const
{
    const QRect band = weekRect();
    painter.fillRect(band, m_colors.WeekBackColor);
    const QLocale english(QLocale::English);
    for (int column = 0; column < 7; ++column) {
        // Qt numbers Monday 1 … Sunday 7.
        const int dayOfWeek = m_iso8601 ? column + 1 : (column == 0 ? 7 : column);
        const QString name = m_english ? english.dayName(dayOfWeek, QLocale::ShortFormat)
                                       : Lunar::WeekDayName(dayOfWeek % 7);
        const QRect cell(cellRect(column).left(), band.top(), cellRect(column).width(),
                         band.height());
        drawText(painter, cell, Qt::AlignCenter, name, m_weekFont,
                 weekdayColor(dayOfWeek, m_colors, m_colors.WeekTextFont.color));
    }
    if (!m_showGrid) {
        painter.setPen(m_colors.WeekTextFont.color);
        painter.drawLine(band.left(), band.bottom(), band.right(), band.bottom());
    }
}

void TLunarCalendar::paintDayArea(QPainter &painter) const
{
    const QRect area = dayAreaRect();
    painter.fillRect(area, m_colors.DayBackColor);
    if (m_showBackImage && !m_backImage.isNull())
        painter.drawPixmap(area, m_backImage);
    if (m_showBackMonth)
        drawText(painter, area, Qt::AlignCenter, QString::number(m_date.month()),
                 m_colors.BackMonthTextFont.font, m_colors.BackMonthTextFont.color);
    if (m_showGrid) {
        painter.setPen(m_colors.GridColor);
        const int row = height() / 8;
        const int column = width() / 7;
        for (int i = 0; i < 6; ++i) {
            painter.drawLine((i + 1) * column, area.top(), (i + 1) * column, area.top() + 6 * row);
            painter.drawLine(0, area.top() + i * row, 7 * column, area.top() + i * row);
        }
    }
}

void TLunarCalendar::paintCell(QPainter &painter, int cell) const
{
    const QDate date = cellDate(cell);
    const QRect box = cellRect(cell);
    const bool inMonth = date.year() == m_date.year() && date.month() == m_date.month();
    const bool selected = date == m_date;
    const CellParts parts = cellParts(cell);

    const int mark = m_festivals.FestivalMark(date);
    if (mark >= 0)
        painter.fillRect(box.adjusted(1, 1, 0, 0), QColor::fromRgb(QRgb(mark)));
    if (selected) {
        painter.fillRect(box.adjusted(1, 1, 0, 0), m_colors.HightlightBackColor);
        QPen focus(m_colors.HightlightTextColor, 1, Qt::DotLine);
        painter.setPen(focus);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(2, 2, -3, -3));
    }
    if (date == AppClock::today()) {
        painter.setPen(Qt::red);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(1, 1, -1, -1));
    }

    const auto colourFor = [&](const QColor &plain) {
        if (selected)
            return m_colors.HightlightTextColor;
        return inMonth ? plain : m_colors.TrailingTextColor;
    };
    drawText(painter, parts.day, Qt::AlignCenter, QString::number(date.day()), m_dayFont,
             colourFor(weekdayColor(date.dayOfWeek(), m_colors, m_colors.DayTextFont.color)));

    bool isTerm = false;
    const QString lunar =
        m_lunarStyle == csNone ? QString() : CalendarText::lunarCellText(date, m_chineseEar, &isTerm);
    const QColor lunarColour = colourFor(isTerm ? m_colors.LunarTermColor
                                                : m_colors.LunarTextFont.color);
    int festivalColour = NoColour;
    QString festival;
    if (m_ftvStyle != csNone)
        festival = CalendarText::elideToBytes(m_festivals.FestivalText(date, &festivalColour),
                                              festivalBytes());
    const QColor ftvColour = colourFor(festivalColour >= 0 ? QColor::fromRgb(QRgb(festivalColour))
                                                           : m_colors.FtvTextFont.color);

    if (m_lunarStyle == m_ftvStyle) {
        // One strip for both: the festival when there is one.
        if (!festival.isEmpty())
            paintStripText(painter, parts.festival, m_ftvStyle, festival, m_ftvFont, ftvColour);
        else
            paintStripText(painter, parts.lunar, m_lunarStyle, lunar, m_lunarFont, lunarColour);
        return;
    }
    paintStripText(painter, parts.lunar, m_lunarStyle, lunar, m_lunarFont, lunarColour);
    paintStripText(painter, parts.festival, m_ftvStyle, festival, m_ftvFont, ftvColour);
}

void TLunarCalendar::paintStripText(QPainter &painter, const QRect &strip, TLunarCalStyle style,
                                    const QString &text, const QFont &font,
                                    const QColor &color) const
{
    if (style == csNone || text.isEmpty() || !strip.isValid())
        return;
    if (style == csBottom || !m_vertical) {
        // A month name such as 闰四月 is wider than a right strip: shrink it rather than
        // let it run over the day number.
        QFont fitted = font;
        const int wide = QFontMetrics(font).horizontalAdvance(text);
        if (wide > strip.width() && wide > 0)
            fitted.setPixelSize(std::max(6, QFontInfo(font).pixelSize() * strip.width() / wide));
        drawText(painter, strip, Qt::AlignHCenter | Qt::AlignVCenter, text, fitted, color);
        return;
    }
    // Written downwards, one character a line, at most three, the first one line above the
    // point a third of the way down the strip.
    const int lineHeight = QFontMetrics(font).height();
    int y = strip.top() + strip.height() / 3 - lineHeight;
    for (const QChar c : text.left(3)) {
        drawText(painter, QRect(strip.left(), y, strip.width(), lineHeight), Qt::AlignCenter,
                 QString(c), font, color);
        y += lineHeight;
    }
}
