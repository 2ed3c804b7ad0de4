#pragma once

#include "calendar/festivallist.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QPixmap>
#include <QWidget>

class TCalendarHint;

// Where a cell's lunar or festival text sits.
enum TLunarCalStyle { csBottom, csRight, csNone };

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

// A month of the perpetual calendar: a title with navigation arrows, the week-day names and
// 42 day cells with the Gregorian day, the lunar day (or solar term, or sexagenary day) and
// the festivals; a hint describes the day under the mouse. Dates outside 1900 … 2100 are
// refused.
class TLunarCalendar : public QWidget
{
    Q_OBJECT
public:
    // The four arrows of the title, from the left.
    enum Arrow { NoArrow = -1, YearBack, MonthBack, MonthOn, YearOn };

    explicit TLunarCalendar(QWidget *parent = nullptr);
    ~TLunarCalendar() override;

    QDate Date() const { return m_date; }
    // False (and nothing changes) for a year outside 1900 … 2100 or the current day.
    bool setDate(const QDate &date);
    QDate firstVisibleDay() const { return m_firstVisible; }

    const TLunarCalColors &CalColors() const { return m_colors; }
    void setCalColors(const TLunarCalColors &colors);
    TFestivalList &FtvList() { return m_festivals; }
    const TFestivalList &FtvList() const { return m_festivals; }

    TLunarCalStyle LunarCalStyle() const { return m_lunarStyle; }
    void setLunarCalStyle(TLunarCalStyle style);
    TLunarCalStyle FtvCalStyle() const { return m_ftvStyle; }
    void setFtvCalStyle(TLunarCalStyle style);
    bool ChineseEar() const { return m_chineseEar; }
    void setChineseEar(bool on);
    bool UseISO8601() const { return m_iso8601; }
    void setUseISO8601(bool on);
    bool EnWeekName() const { return m_english; }
    void setEnWeekName(bool on);
    bool ShowArrow() const { return m_showArrow; }
    void setShowArrow(bool on);
    bool ShowBackMonth() const { return m_showBackMonth; }
    void setShowBackMonth(bool on);
    bool ShowBackImage() const { return m_showBackImage; }
    void setShowBackImage(bool on);
    QPixmap BackImage() const { return m_backImage; }
    void setBackImage(const QPixmap &image);
    bool ShowVertical() const { return m_vertical; }
    void setShowVertical(bool on);
    bool ShowBorder() const { return m_showBorder; }
    void setShowBorder(bool on);
    bool ShowGrid() const { return m_showGrid; }
    void setShowGrid(bool on);
    double VerticalScale() const { return m_verticalScale; }
    bool setVerticalScale(double scale); // refuses values below 0.001 in size
    double HorizonScale() const { return m_horizonScale; }
    bool setHorizonScale(double scale);
    bool AutoFontSize() const { return m_autoFontSize; }
    void setAutoFontSize(bool on);
    bool SmoothText() const { return m_smoothText; }
    void setSmoothText(bool on);
    bool ShadowFont() const { return m_shadowFont; }
    void setShadowFont(bool on);

    TCalendarHint *hint() const { return m_hint; }

    // Geometry of the current layout, in widget coordinates.
    QRect titleRect() const;
    QRect weekRect() const;
    QRect dayAreaRect() const;
    QRect cellRect(int cell) const; // 0 … 41
    QRect arrowRect(Arrow arrow) const;
    int cellAt(const QPoint &pos) const; // -1 outside the day cells
    Arrow arrowAt(const QPoint &pos) const;
    QDate cellDate(int cell) const;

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
    struct CellParts
    {
        QRect day;
        QRect lunar;
        QRect festival;
    };

    bool changeDate(const QDate &date, Source source);
    QDate firstVisibleFor(const QDate &date) const;
    CellParts cellParts(int cell) const;
    void relayout();
    void fitFonts();
    void restyle();
    void updateHint(const QPoint &pos, const QPoint &globalPos);
    int festivalBytes() const;

    void paintTitle(QPainter &painter) const;
    void paintWeekBand(QPainter &painter) const;
    void paintDayArea(QPainter &painter) const;
    void paintCell(QPainter &painter, int cell) const;
    void paintStripText(QPainter &painter, const QRect &strip, TLunarCalStyle style,
                        const QString &text, const QFont &font, const QColor &color) const;
    void drawText(QPainter &painter, const QRect &rect, int flags, const QString &text,
                  const QFont &font, const QColor &color) const;

    QDate m_date;
    QDate m_firstVisible;
    TLunarCalColors m_colors;
    TFestivalList m_festivals;
    TLunarCalStyle m_lunarStyle = csRight;
    TLunarCalStyle m_ftvStyle = csBottom;
    bool m_chineseEar = false;
    bool m_iso8601 = false;
    bool m_english = false;
    bool m_showArrow = true;
    bool m_showBackMonth = true;
    bool m_showBackImage = false;
    QPixmap m_backImage;
    bool m_vertical = false;
    bool m_showBorder = false;
    bool m_showGrid = false;
    double m_verticalScale = 4.0;
    double m_horizonScale = 2.5;
    bool m_autoFontSize = true;
    bool m_smoothText = false;
    bool m_shadowFont = false;

    // Fonts in use: the colour set's, or grown to the cells with AutoFontSize.
    QFont m_titleFont;
    QFont m_weekFont;
    QFont m_dayFont;
    QFont m_lunarFont;
    QFont m_ftvFont;

    TCalendarHint *m_hint = nullptr;
    int m_hintCell = -2; // what the hint describes: a cell, -1 - arrow, or -2 for nothing
};
