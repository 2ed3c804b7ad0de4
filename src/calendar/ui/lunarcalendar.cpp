/*
 * Holds the calendar control's state and handles its input. m_grid, a MonthGrid, keeps the
 * selected date and the visible page, and grid() copies it at the widget's current size whenever
 * geometry is needed. setDate, clicks, drags, title arrows and keys all change the date through
 * changeDate. changeDate repaints only the cells it touched unless the page scrolled, then emits
 * OnChange. setLook and the single-option setters replace the whole look, push its layout options
 * into the grid and call restyle, which refits the fonts and the arrow glyph size; a resize does
 * the same. The hint follows the mouse and is keyed by cell or arrow, so its lines are rebuilt
 * only when the target changes.
 */
#include "calendar/ui/lunarcalendar.h"

#include "calendar/calendartext.h"
#include "calendar/lunarmath.h"
#include "calendar/ui/calendarfonts.h"
#include "calendar/ui/calendarhint.h"
#include "data/appclock.h"

#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

const QColor kActiveCaption(0x0A, 0x24, 0x6A);
const QColor kInactiveCaptionText(0xA0, 0xA0, 0xA0);
// Arrow keys sit above every cell index (0 … 41), so a single int in m_hintCell can tell cells and
// arrows apart.
constexpr int kArrowHintBase = 100; // hint keys of the arrows: 100 + Arrow
constexpr int kNoHint = -1;

// Grows a font from 5 pixels while the sample still fits the box.
QFont grown(QFont font, const QString &sample, const QSize &box)
{
    // An empty box leaves the font as it was given. Otherwise the loop keeps the last size at
    // which both the line height and the sample's width fit. If even 6 pixels is too big the
    // result is 5, and 399 is the cap.
    if (box.width() <= 0 || box.height() <= 0)
        return font;
    int size = 5;
    for (int next = 6; next < 400; ++next) {
        font.setPixelSize(next);
        const QFontMetrics metrics(font);
        if (metrics.height() > box.height() || metrics.horizontalAdvance(sample) > box.width())
            break;
        size = next;
    }
    font.setPixelSize(size);
    return font;
}

} // namespace

TLunarCalColors::TLunarCalColors()
    : TitleBackColor(kActiveCaption),
      WeekBackColor(Qt::white),
      DayBackColor(Qt::white),
      TrailingTextColor(kInactiveCaptionText),
      LunarTermColor(0x00, 0x00, 0x80),
      SundayColor(Qt::red),
      SaturdayColor(0x80, 0x00, 0x00),
      HightlightBackColor(kActiveCaption),
      HightlightTextColor(Qt::white),
      BorderColor(Qt::gray),
      GridColor(0xC0, 0xC0, 0xC0),
      ArrowColor(Qt::white),
      TitleTextFont{CalendarFonts::pointFont(QStringLiteral("Arial Black"), 14, true), Qt::white},
      WeekTextFont{CalendarFonts::pointFont(QStringLiteral("宋体"), 12), kActiveCaption},
      DayTextFont{CalendarFonts::pointFont(QStringLiteral("Arial Black"), 10, true), Qt::black},
      LunarTextFont{CalendarFonts::pointFont(QStringLiteral("宋体"), 8), Qt::black},
      FtvTextFont{CalendarFonts::pointFont(QStringLiteral("宋体"), 8), Qt::red},
      BackMonthTextFont{CalendarFonts::pointFont(QStringLiteral("Times New Roman"), 240, true, true),
                        QColor(0xC0, 0xC0, 0xC0)}
{
}

TLunarCalendar::TLunarCalendar(QWidget *parent)
    : QWidget(parent), m_grid(AppClock::today()), m_hint(new TCalendarHint(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(CalendarFonts::pointFont(QStringLiteral("宋体"), 9));
    m_hint->setAlpha(230); // lets the days under the hint show through
    resize(300, 210);
    // restyle runs last, after resize(), because fitting the fonts measures the grid at the
    // current size.
    restyle();
}

TLunarCalendar::~TLunarCalendar() = default;

MonthGrid TLunarCalendar::grid() const
{
    // Only a copy is sized, on every call, so geometry questions always see the real widget size
    // even when no resize event has arrived.
    MonthGrid grid = m_grid;
    grid.setSize(size());
    return grid;
}

bool TLunarCalendar::setDate(const QDate &date)
{
    return changeDate(date, Source::Caller);
}

bool TLunarCalendar::changeDate(const QDate &date, Source source)
{
    // The page as it was before the change, so that the old selection's cell can be repainted.
    const MonthGrid before = grid();
    if (!m_grid.select(date))
        return false;
    // A different first visible day means the whole page moved and every cell now holds another
    // date. Everything repaints, and the hint target is dropped so the next hover rebuilds it.
    if (m_grid.firstVisible() != before.firstVisible()) {
        m_hintCell = kNoHint; // the cells now hold other days
        update();
    } else {
        // On the same page only two cells change; for example, moving from the 3rd to the 4th
        // repaints just those two rectangles.
        update(before.cellRect(before.cellOf(before.date())));
        update(before.cellRect(before.cellOf(date)));
        // The sexagenary title names the selected day's month, which turns on a solar term.
        if (m_look.ChineseEar || source == Source::Caller)
            update(before.titleRect());
    }
    emit OnChange(m_grid.date());
    return true;
}

bool TLunarCalendar::setLook(const TLunarCalLook &look)
{
    // Both scales are checked before anything is stored, so a refused look leaves the control as
    // it was.
    if (!MonthGrid::usableScale(look.VerticalScale) || !MonthGrid::usableScale(look.HorizonScale))
        return false;
    m_look = look;
    m_grid.setWeekStartsMonday(look.UseISO8601);
    m_grid.setArrowsShown(look.ShowArrow);
    m_grid.setStrips({look.LunarCalStyle, look.FtvCalStyle, look.VerticalScale, look.HorizonScale});
    restyle();
    return true;
}

void TLunarCalendar::restyle()
{
    fitFonts();
    const QFontMetrics arrows(arrowFont());
    // The grid sizes the arrow hit areas from one arrow glyph's advance and the arrow font's
    // height. This must follow fitFonts, which decides m_titleFont.
    m_grid.setArrowGlyph(QSize(arrows.horizontalAdvance(QStringLiteral("《")), arrows.height()));
    m_hintCell = kNoHint;
    update();
}

QFont TLunarCalendar::arrowFont() const
{
    QFont font = m_titleFont;
    // QFontInfo gives the real pixel size even for a point-sized font. Arrows get three fifths of
    // it, never below 1; for example, a 25-pixel title gives 15-pixel arrows.
    font.setPixelSize(std::max(1, QFontInfo(m_titleFont).pixelSize() * 3 / 5));
    return font;
}

void TLunarCalendar::fitFonts()
{
    const TLunarCalColors &colors = m_look.CalColors;
    m_titleFont = colors.TitleTextFont.font;
    m_weekFont = colors.WeekTextFont.font;
    m_dayFont = colors.DayTextFont.font;
    m_lunarFont = colors.LunarTextFont.font;
    m_ftvFont = colors.FtvTextFont.font;
    // Each refit starts again from the colour set's fonts, so sizes do not compound across
    // resizes. With AutoFontSize off, or a control too small to lay out, those fonts are used
    // unchanged.
    if (!m_look.AutoFontSize || height() < 8 || width() < 7)
        return;
    const MonthGrid layout = grid();
    const MonthGrid::CellParts parts = layout.cellParts(0);
    const QRect title = layout.titleRect();
    // The day number is fitted with a single digit as the width sample and 90% of the day box's
    // height.
    m_dayFont = grown(m_dayFont, QStringLiteral("9"),
                      QSize(parts.day.width(), parts.day.height() * 9 / 10));
    // The title is fitted with the current year and month in "yyyy年MM月" form as the sample, at 80%
    // of the title's height.
    m_titleFont = grown(m_titleFont, Date().toString(QStringLiteral("yyyy年MM月")),
                        QSize(title.width(), title.height() * 8 / 10));
    const QString weekSample = m_look.EnWeekName ? QStringLiteral("Wed") : Lunar::WeekDayName(3);
    m_weekFont = grown(m_weekFont, weekSample,
                       QSize(layout.cellRect(0).width() * 9 / 10, layout.weekRect().height()));
    // Vertical writing applies only to a right strip. There each character gets a third of the
    // strip's height, because paintStripText writes up to three characters downwards.
    const bool vertical = m_look.ShowVertical && m_look.LunarCalStyle == csRight;
    if (parts.lunar.isValid())
        m_lunarFont = vertical ? grown(m_lunarFont, QStringLiteral("九"),
                                       QSize(parts.lunar.width(), parts.lunar.height() / 3))
                               : grown(m_lunarFont, QStringLiteral("九九九"), parts.lunar.size());
    if (parts.festival.isValid())
        m_ftvFont = grown(m_ftvFont, QStringLiteral("九九九九九九"), parts.festival.size());
}

QString TLunarCalendar::cellLunarText(const QDate &date) const
{
    if (m_look.LunarCalStyle == csNone)
        return {};
    return CalendarText::lunarCellText(date, m_look.ChineseEar);
}

QString TLunarCalendar::cellFestivalText(const QDate &date) const
{
    if (m_look.FtvCalStyle == csNone)
        return {};
    // The festival text is cut to festivalBytes, the same limit paintCell uses, so callers get the
    // text that is drawn.
    return CalendarText::elideToBytes(m_festivals.FestivalText(date), festivalBytes());
}

// Counts how many copies of a single CJK character fit the festival strip's width, up to 64, and
// allows two bytes per character, with at least 3 characters. For example, 5 fitting characters
// give 10 bytes, and a very narrow strip still gives 6. A vertical right strip is fixed at 6
// bytes.
int TLunarCalendar::festivalBytes() const
{
    const QRect strip = grid().cellParts(0).festival;
    if (m_look.ShowVertical && m_look.FtvCalStyle == csRight)
        return 6;
    const QFontMetrics metrics(m_ftvFont);
    int characters = 0;
    while (characters < 64
           && metrics.horizontalAdvance(QString(characters + 1, QChar(0x4E5D))) <= strip.width())
        ++characters;
    return 2 * std::max(characters, 3);
}

void TLunarCalendar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize changes every rectangle, so the fonts and the arrow size are refitted.
    restyle();
}

void TLunarCalendar::mousePressEvent(QMouseEvent *event)
{
    // Any button takes focus, so that keys work after a click, but only the left button changes
    // the date.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const MonthGrid layout = grid();
    const QPoint pos = event->position().toPoint();
    // Arrows are checked before cells. An arrow moves relative to the selected date rather than
    // picking a cell's date.
    if (const Arrow arrow = layout.arrowAt(pos); arrow != NoArrow) {
        changeDate(layout.moved(MonthGrid::moveOf(arrow)), Source::User);
        return;
    }
    const int cell = layout.cellAt(pos);
    if (cell >= 0)
        changeDate(layout.cellDate(cell), Source::User);
}

void TLunarCalendar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // While the left button is held, moving across cells drags the selection with the pointer; the
    // hint is updated in either case.
    if (event->buttons() & Qt::LeftButton) {
        const MonthGrid layout = grid();
        const int cell = layout.cellAt(pos);
        if (cell >= 0)
            changeDate(layout.cellDate(cell), Source::User);
    }
    updateHint(pos, event->globalPosition().toPoint());
}

void TLunarCalendar::updateHint(const QPoint &pos, const QPoint &globalPos)
{
    const MonthGrid layout = grid();
    const int cell = layout.cellAt(pos);
    const Arrow arrow = layout.arrowAt(pos);
    // For example, cell 10 gives key 10, an arrow gives 100 plus its value, and anywhere else
    // gives kNoHint.
    const int key = cell >= 0 ? cell : arrow != NoArrow ? kArrowHintBase + arrow : kNoHint;
    if (key == kNoHint) {
        m_hintCell = kNoHint;
        m_hint->hide();
        return;
    }
    // The lines are rebuilt only when the target changes; otherwise the same hint just follows the
    // cursor.
    if (key != m_hintCell) {
        m_hintCell = key;
        if (cell >= 0) {
            m_hint->setLines(
                CalendarText::describeDay(layout.cellDate(cell), m_look.UseISO8601, m_festivals));
        } else {
            static const char *const arrowHints[] = {"上一年", "上一月", "下一月", "下一年"};
            m_hint->setLines({tr(arrowHints[arrow])});
        }
    }
    m_hint->showNear(globalPos);
}

void TLunarCalendar::leaveEvent(QEvent *event)
{
    // The hint is a separate top-level window, so it must be hidden explicitly when the pointer
    // leaves. The key is reset so the next hover rebuilds the lines.
    m_hintCell = kNoHint;
    m_hint->hide();
    QWidget::leaveEvent(event);
}

void TLunarCalendar::hideEvent(QHideEvent *event)
{
    // The same applies when the control is hidden, since hiding the parent widget is not relied on
    // to hide the tool window.
    m_hintCell = kNoHint;
    m_hint->hide();
    QWidget::hideEvent(event);
}

void TLunarCalendar::keyPressEvent(QKeyEvent *event)
{
    // Keys with Shift, Ctrl or Alt are left to the base class and to shortcuts; only bare keys
    // navigate.
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    static const QHash<int, MonthGrid::Move> moves = {
        {Qt::Key_PageUp, MonthGrid::Move::MonthBack}, {Qt::Key_PageDown, MonthGrid::Move::MonthOn},
        {Qt::Key_Home, MonthGrid::Move::MonthStart},  {Qt::Key_End, MonthGrid::Move::MonthEnd},
        {Qt::Key_Left, MonthGrid::Move::DayBack},     {Qt::Key_Right, MonthGrid::Move::DayOn},
        {Qt::Key_Up, MonthGrid::Move::WeekBack},      {Qt::Key_Down, MonthGrid::Move::WeekOn}};
    // Every move starts from the current selection. If changeDate refuses the new date, for
    // example one past 2100, the date stays but the key is still accepted.
    if (const auto move = moves.constFind(event->key()); move != moves.cend())
        changeDate(m_grid.moved(*move), Source::User);
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit clicked();
    else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool TLunarCalendar::event(QEvent *event)
{
    // The arrow keys move the selection; no shortcut or focus chain may take them.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right
                           || key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        if (arrow && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            // Accepting ShortcutOverride stops an application shortcut from claiming a bare arrow
            // key, so it comes back as a KeyPress. That KeyPress is handled here, before
            // QWidget::event, so focus navigation cannot consume it.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}
