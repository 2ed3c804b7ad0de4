/*
 * Holds the selected day and the first of the 42 shown days, and derives the whole layout from the
 * control size. The control is split into eight rows of size.height()/8, with the title and the
 * week band in the first two and six rows of cells below, across seven columns of size.width()/7.
 * m_firstVisible is recomputed whenever the selection or the first weekday changes, and cellDate,
 * cellOf and inMonth all count from it. Until setSize and setArrowGlyph are called the sizes are
 * zero, so every rectangle is empty and cellAt returns -1.
 */
#include "calendar/monthgrid.h"

#include "calendar/lunarmath.h"

#include <cmath>

MonthGrid::MonthGrid(const QDate &selected)
    : m_date(selected), m_firstVisible(firstVisibleFor(selected))
{
}

bool MonthGrid::inRange(const QDate &date)
{
    // Checks only the year, so any valid day of 1900 passes, including those before lunar new
    // year.
    return date.isValid() && date.year() >= Lunar::FirstYear && date.year() <= Lunar::LastYear;
}

bool MonthGrid::usableScale(double scale)
{
    // Checks a scale before cellParts divides by it; negative scales of that size pass as well.
    return std::abs(scale) >= 0.001;
}

bool MonthGrid::select(const QDate &date)
{
    // A day equal to the current selection returns false just as an out-of-range day does, so true
    // means the selection really moved.
    if (!inRange(date) || date == m_date)
        return false;
    m_date = date;
    m_firstVisible = firstVisibleFor(date);
    return true;
}

QDate MonthGrid::moved(Move move) const
{
    switch (move) {
    case Move::DayBack: return m_date.addDays(-1);
    case Move::DayOn: return m_date.addDays(1);
    case Move::WeekBack: return m_date.addDays(-7);
    case Move::WeekOn: return m_date.addDays(7);
    // addMonths clamps to the end of the month: 31 March moved back one month gives 29 February in
    // a leap year.
    case Move::MonthBack: return m_date.addMonths(-1);
    case Move::MonthOn: return m_date.addMonths(1);
    // addYears clamps the same way: 29 February 2024 moved on one year gives 28 February 2025.
    case Move::YearBack: return m_date.addYears(-1);
    case Move::YearOn: return m_date.addYears(1);
    case Move::MonthStart: return QDate(m_date.year(), m_date.month(), 1);
    case Move::MonthEnd: return QDate(m_date.year(), m_date.month(), m_date.daysInMonth());
    }
    return m_date;
}

MonthGrid::Move MonthGrid::moveOf(Arrow arrow)
{
    switch (arrow) {
    case YearBack: return Move::YearBack;
    case MonthBack: return Move::MonthBack;
    case MonthOn: return Move::MonthOn;
    case YearOn:
    case NoArrow: break;
    }
    // NoArrow falls through to the same result as YearOn, so every input yields a move.
    return Move::YearOn;
}

void MonthGrid::setWeekStartsMonday(bool on)
{
    m_mondayFirst = on;
    // Recomputed so that the first visible day lines up with the new first column.
    m_firstVisible = firstVisibleFor(m_date);
}

QDate MonthGrid::firstVisibleFor(const QDate &date) const
{
    const QDate first(date.year(), date.month(), 1);
    const int weekStart = m_mondayFirst ? Qt::Monday : Qt::Sunday;
    // Example with Sunday first: a month that starts on Wednesday (3) goes back 3 days. One that
    // starts on Sunday gives 0, which becomes 7 so that a whole week of the previous month fills
    // the first row.
    int back = (first.dayOfWeek() - weekStart + 7) % 7;
    if (back == 0)
        back = 7;
    return first.addDays(-back);
}

QRect MonthGrid::titleRect() const
{
    return {0, 0, m_size.width(), rowHeight()};
}

QRect MonthGrid::weekRect() const
{
    return {0, rowHeight(), m_size.width(), rowHeight()};
}

QRect MonthGrid::weekdayRect(int column) const
{
    const QRect band = weekRect();
    return {column * columnWidth(), band.top(), columnWidth(), band.height()};
}

QRect MonthGrid::dayAreaRect() const
{
    // The day area takes all the height below the two bands, including any remainder the integer
    // row height leaves.
    const int top = 2 * rowHeight();
    return {0, top, m_size.width(), m_size.height() - top};
}

QRect MonthGrid::cellRect(int cell) const
{
    if (cell < 0 || cell >= CellCount)
        return {};
    // Cell 0 is top left; cell 8 is column 1 of the second cell row, at y = 3 rows.
    return {(cell % 7) * columnWidth(), (2 + cell / 7) * rowHeight(), columnWidth(), rowHeight()};
}

MonthGrid::CellParts MonthGrid::cellParts(int cell) const
{
    QRect rest = cellRect(cell);
    QRect bottom;
    QRect right;
    if (m_strips.lunar == csBottom || m_strips.festival == csBottom) {
        // The bottom strip is cut first, from the full cell height, and both texts share it when
        // both sit at the bottom. Example: a 40-pixel-high cell at scale 4.0 gives a 10-pixel
        // strip.
        const int h = int(std::lround(rest.height() / m_strips.verticalScale));
        bottom = QRect(rest.left(), rest.bottom() - h + 1, rest.width(), h);
        rest.setBottom(bottom.top() - 1);
    }
    // The right strip spans only the height left above any bottom strip; at horizonScale 2.5, an
    // 80-pixel-wide cell gives a 32-pixel strip.
    if (m_strips.lunar == csRight || m_strips.festival == csRight) {
        const int w = int(std::lround(rest.width() / m_strips.horizonScale));
        right = QRect(rest.right() - w + 1, rest.top(), w, rest.height());
        rest.setRight(right.left() - 1);
    }
    const auto strip = [&](TLunarCalStyle style) {
        // csNone maps to an empty rectangle.
        return style == csBottom ? bottom : style == csRight ? right : QRect();
    };
    return {rest, strip(m_strips.lunar), strip(m_strips.festival)};
}

QRect MonthGrid::arrowRect(Arrow arrow) const
{
    const int w = m_arrowGlyph.width();
    const int h = m_arrowGlyph.height();
    const QRect title = titleRect();
    // The arrows are centred vertically in the title. The two back arrows start 5 pixels from the
    // left with a one-pixel gap between them, and the two forward arrows mirror them, ending 5
    // pixels from the right edge.
    const int top = title.top() + (title.height() - h) / 2;
    switch (arrow) {
    case YearBack: return {5, top, w, h};
    case MonthBack: return {5 + w + 1, top, w, h};
    case MonthOn: return {title.right() - 5 - 2 * w, top, w, h};
    case YearOn: return {title.right() - 4 - w, top, w, h};
    case NoArrow: break;
    }
    return {};
}

int MonthGrid::cellAt(const QPoint &pos) const
{
    const int row = rowHeight();
    const int column = columnWidth();
    // A zero size, a point left of the grid, or a point in the title or week band misses every
    // cell.
    if (row <= 0 || column <= 0 || pos.x() < 0 || pos.y() < 2 * row)
        return -1;
    const int r = (pos.y() - 2 * row) / row;
    const int c = pos.x() / column;
    // Points in the leftover pixels right of the seventh column or below the sixth row miss as
    // well.
    return (r < 6 && c < 7) ? r * 7 + c : -1;
}

MonthGrid::Arrow MonthGrid::arrowAt(const QPoint &pos) const
{
    // Hidden arrows are never hit, even where their rectangles would lie.
    if (!m_arrowsShown)
        return NoArrow;
    for (Arrow arrow : {YearBack, MonthBack, MonthOn, YearOn}) {
        if (arrowRect(arrow).contains(pos))
            return arrow;
    }
    return NoArrow;
}

int MonthGrid::cellOf(const QDate &date) const
{
    // Counts days from the first visible day; a day before it, or 42 or more days after it, is not
    // shown.
    const qint64 cell = m_firstVisible.daysTo(date);
    return cell >= 0 && cell < CellCount ? int(cell) : -1;
}

bool MonthGrid::inMonth(const QDate &date) const
{
    // Compares with the selected month, not the shown range, so shown days of the neighbouring
    // months give false.
    return date.year() == m_date.year() && date.month() == m_date.month();
}

int MonthGrid::dayOfWeekAt(int column) const
{
    // With Sunday first, column 0 maps to 7 and columns 1 to 6 map to Monday to Saturday
    // unchanged; with Monday first, each column is shifted by one.
    return m_mondayFirst ? column + 1 : (column == 0 ? 7 : column);
}
