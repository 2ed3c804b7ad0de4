#pragma once

#include "calendar/festivallist.h"
#include "calendar/monthgrid.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QPixmap>
#include <QWidget>

class TCalendarHint;

// A font with its colour.
struct TCalFont
{
    QFont font;
    QColor color;
};

// Colours and fonts of the calendar; copying a set copies both.
struct TLunarCalColors
{
    TLunarCalColors(); // the defaults: system colours, 宋体 and Arial Black faces

    QColor TitleBackColor;
    QColor WeekBackColor;
    QColor DayBackColor;
    QColor TrailingTextColor;
    QColor LunarTermColor;
    QColor SundayColor;
    QColor SaturdayColor;
    QColor HightlightBackColor;
    QColor HightlightTextColor;
    QColor BorderColor;
    QColor GridColor;
    QColor ArrowColor;
    TCalFont TitleTextFont;
    TCalFont WeekTextFont;
    TCalFont DayTextFont;
    TCalFont LunarTextFont;
    TCalFont FtvTextFont;
    TCalFont BackMonthTextFont;
};

// How the calendar looks: colours and fonts, where the texts of a cell sit, and what is
// shown. Callers change a copy and hand it back whole.
struct TLunarCalLook
{
    TLunarCalColors CalColors;
    TLunarCalStyle LunarCalStyle = csRight;
    TLunarCalStyle FtvCalStyle = csBottom;
    bool ChineseEar = false; // sexagenary names instead of lunar days
    bool UseISO8601 = false; // weeks from Monday, ISO week numbers
    bool EnWeekName = false;
    bool ShowArrow = true;
    bool ShowBackMonth = true;
    bool ShowBackImage = false;
    QPixmap BackImage;
    bool ShowVertical = false; // right-strip text written downwards
    bool ShowBorder = false;
    bool ShowGrid = false;
    double VerticalScale = 4.0; // refused below 0.001 in size, as HorizonScale
    double HorizonScale = 2.5;
    bool AutoFontSize = true;
    bool SmoothText = false;
    bool ShadowFont = false;
};

// A month of the perpetual calendar: a title with navigation arrows, the week-day names and
// 42 day cells with the Gregorian day, the lunar day (or solar term, or sexagenary day) and
// the festivals; a hint describes the day under the mouse. Dates outside 1900 … 2100 are
// refused. Which days the cells hold and where everything lies is the MonthGrid's.
class TLunarCalendar : public QWidget
{
    Q_OBJECT
public:
    using Arrow = MonthGrid::Arrow;
    static constexpr Arrow NoArrow = MonthGrid::NoArrow;
    static constexpr Arrow YearBack = MonthGrid::YearBack;
    static constexpr Arrow MonthBack = MonthGrid::MonthBack;
    static constexpr Arrow MonthOn = MonthGrid::MonthOn;
    static constexpr Arrow YearOn = MonthGrid::YearOn;

    explicit TLunarCalendar(QWidget *parent = nullptr);
    ~TLunarCalendar() override;

    QDate Date() const { return m_grid.date(); }
    // False (and nothing changes) for a year outside 1900 … 2100 or the current day.
    bool setDate(const QDate &date);
    QDate firstVisibleDay() const { return m_grid.firstVisible(); }

    const TLunarCalLook &Look() const { return m_look; }
    // False (and nothing changes) for a look whose scales are refused.
    bool setLook(const TLunarCalLook &look);

    // Single options, for callers that switch one at a time.
    const TLunarCalColors &CalColors() const { return m_look.CalColors; }
    TLunarCalStyle LunarCalStyle() const { return m_look.LunarCalStyle; }
    void setLunarCalStyle(TLunarCalStyle style) { setOption(&TLunarCalLook::LunarCalStyle, style); }
    TLunarCalStyle FtvCalStyle() const { return m_look.FtvCalStyle; }
    void setFtvCalStyle(TLunarCalStyle style) { setOption(&TLunarCalLook::FtvCalStyle, style); }
    bool ChineseEar() const { return m_look.ChineseEar; }
    void setChineseEar(bool on) { setOption(&TLunarCalLook::ChineseEar, on); }
    void setUseISO8601(bool on) { setOption(&TLunarCalLook::UseISO8601, on); }
    void setShowArrow(bool on) { setOption(&TLunarCalLook::ShowArrow, on); }
    bool ShowBackMonth() const { return m_look.ShowBackMonth; }
    bool ShowGrid() const { return m_look.ShowGrid; }
    double VerticalScale() const { return m_look.VerticalScale; }
    bool setVerticalScale(double scale) { return setOption(&TLunarCalLook::VerticalScale, scale); }
    double HorizonScale() const { return m_look.HorizonScale; }
    bool setHorizonScale(double scale) { return setOption(&TLunarCalLook::HorizonScale, scale); }
    bool AutoFontSize() const { return m_look.AutoFontSize; }

    TFestivalList &FtvList() { return m_festivals; }
    const TFestivalList &FtvList() const { return m_festivals; }

    TCalendarHint *hint() const { return m_hint; }

    // Geometry of the current layout, in widget coordinates.
    QRect titleRect() const { return grid().titleRect(); }
    QRect weekRect() const { return grid().weekRect(); }
    QRect cellRect(int cell) const { return grid().cellRect(cell); } // 0 … 41
    QRect arrowRect(Arrow arrow) const { return grid().arrowRect(arrow); }
    QDate cellDate(int cell) const { return m_grid.cellDate(cell); }

    // The text a cell shows in its lunar strip and in its festival strip (empty when hidden).
    QString cellLunarText(const QDate &date) const;
    QString cellFestivalText(const QDate &date) const;

    QSize sizeHint() const override { return {300, 210}; }

signals:
    void OnChange(const QDate &date);
    void clicked(); // Enter on the control

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    enum class Source { Caller, User };

    // The look with one option changed.
    template<typename T>
    bool setOption(T TLunarCalLook::*option, T value)
    {
        TLunarCalLook look = m_look;
        look.*option = value;
        return setLook(look);
    }
    // The grid at the control's size now: a hidden control is resized without a resize event.
    MonthGrid grid() const;
    bool changeDate(const QDate &date, Source source);
    void restyle();
    void fitFonts();
    QFont arrowFont() const;
    void updateHint(const QPoint &pos, const QPoint &globalPos);
    int festivalBytes() const;

    void paintTitle(QPainter &painter, const MonthGrid &grid) const;
    void paintWeekBand(QPainter &painter, const MonthGrid &grid) const;
    void paintDayArea(QPainter &painter, const MonthGrid &grid) const;
    void paintCell(QPainter &painter, const MonthGrid &grid, int cell) const;
    void paintStripText(QPainter &painter, const QRect &strip, TLunarCalStyle style,
                        const QString &text, const QFont &font, const QColor &color) const;
    void drawText(QPainter &painter, const QRect &rect, int flags, const QString &text,
                  const QFont &font, const QColor &color) const;

    TLunarCalLook m_look;
    MonthGrid m_grid;
    TFestivalList m_festivals;

    // Fonts in use: the colour set's, or grown to the cells with AutoFontSize.
    QFont m_titleFont;
    QFont m_weekFont;
    QFont m_dayFont;
    QFont m_lunarFont;
    QFont m_ftvFont;

    TCalendarHint *m_hint = nullptr;
    int m_hintCell = -2; // what the hint describes: a cell, -1 - arrow, or -2 for nothing
};
