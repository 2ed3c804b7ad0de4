#pragma once

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a cell's lunar or festival text sits.
enum TLunarCalStyle { csBottom, csRight, csNone };

// The month the perpetual calendar shows, laid out on a control of a given size: which days
// the 42 cells hold, where the title, the week band, the cells with their text strips and
// the four title arrows lie, which cell or arrow a point falls on, and where each move of the
// selection leads. The control measures its fonts and paints; everything else is here.
class MonthGrid
{
public:
    // The four arrows of the title, from the left.
    enum Arrow { NoArrow = -1, YearBack, MonthBack, MonthOn, YearOn };
    enum class Move { DayBack, DayOn, WeekBack, WeekOn, MonthBack, MonthOn, YearBack, YearOn,
                      MonthStart, MonthEnd };
    struct CellParts
    {
        QRect day;
        QRect lunar;    // empty when the lunar text is hidden
        QRect festival; // the same strip as lunar when both sit on the same side
    };
    // Where the texts of a cell sit; a strip is the cell's height ÷ verticalScale at the
    // bottom, or its width ÷ horizonScale at the right.
    struct Strips
    {
        TLunarCalStyle lunar = csRight;
        TLunarCalStyle festival = csBottom;
        double verticalScale = 4.0;
        double horizonScale = 2.5;
    };
    static constexpr int CellCount = 42;

    explicit MonthGrid(const QDate &selected);

    static bool inRange(const QDate &date); // 1900 … 2100
    // A scale the strips may be divided by: not below 0.001 in size.
    static bool usableScale(double scale);

    QDate date() const { return m_date; }
    QDate firstVisible() const { return m_firstVisible; }
    // False (and nothing changes) for a day out of range or the one already selected.
    bool select(const QDate &date);
    // The day a move of the selection leads to; select may still refuse it.
    QDate moved(Move move) const;
    static Move moveOf(Arrow arrow); // one of the four arrows

    bool weekStartsMonday() const { return m_mondayFirst; }
    void setWeekStartsMonday(bool on);
    void setStrips(const Strips &strips) { m_strips = strips; }
    void setSize(const QSize &size) { m_size = size; }
    void setArrowsShown(bool on) { m_arrowsShown = on; }
    // The size of one arrow glyph in the title's arrow font.
    void setArrowGlyph(const QSize &glyph) { m_arrowGlyph = glyph; }

    int rowHeight() const { return m_size.height() / 8; }
    int columnWidth() const { return m_size.width() / 7; }
    QRect titleRect() const;
    QRect weekRect() const;
    QRect weekdayRect(int column) const; // 0 … 6 in the week band
    QRect dayAreaRect() const;
    QRect cellRect(int cell) const; // 0 … 41
    CellParts cellParts(int cell) const;
    QRect arrowRect(Arrow arrow) const;

    int cellAt(const QPoint &pos) const; // -1 outside the day cells
    Arrow arrowAt(const QPoint &pos) const; // NoArrow when the arrows are hidden
    QDate cellDate(int cell) const { return m_firstVisible.addDays(cell); }
    int cellOf(const QDate &date) const; // -1 for a day not shown
    // Whether a shown day is of the selected month rather than one of the trailing days.
    bool inMonth(const QDate &date) const;

    // Qt's day of the week (Monday 1 … Sunday 7) of a column of the week band.
    int dayOfWeekAt(int column) const;

private:
    // The first of the month moved back to the start of its week, a whole week when the
    // first is that start: the first row always shows the end of the previous month.
    QDate firstVisibleFor(const QDate &date) const;

    QDate m_date;
    QDate m_firstVisible;
    bool m_mondayFirst = false;
    bool m_arrowsShown = true;
    Strips m_strips;
    QSize m_size;
    QSize m_arrowGlyph;
};
