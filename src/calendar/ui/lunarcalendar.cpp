#include "calendar/ui/lunarcalendar.h"

#include "calendar/calendartext.h"
#include "calendar/lunarmath.h"
#include "calendar/ui/calendarfonts.h"
#include "calendar/ui/calendarhint.h"
#include "data/appclock.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

const QColor kActiveCaption(0x0A, 0x24, 0x6A);
const QColor kInactiveCaptionText(0xA0, 0xA0, 0xA0);
constexpr int kArrowHintBase = 100; // hint keys of the arrows: 100 + Arrow
constexpr int kNoHint = -1;

bool yearInRange(const QDate &date)
{
    return date.isValid() && date.year() >= Lunar::FirstYear && date.year() <= Lunar::LastYear;
}

// Grows a font from 5 pixels while the sample still fits the box.
QFont grown(QFont font, const QString &sample, const QSize &box)
{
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
    : QWidget(parent), m_hint(new TCalendarHint(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(CalendarFonts::pointFont(QStringLiteral("宋体"), 9));
    m_hint->setAlpha(230); // lets the days under the hint show through
    resize(300, 210);
    m_date = AppClock::today();
    m_firstVisible = firstVisibleFor(m_date);
    restyle();
}

TLunarCalendar::~TLunarCalendar() = default;

bool TLunarCalendar::setDate(const QDate &date)
{
    return changeDate(date, Source::Caller);
}

bool TLunarCalendar::changeDate(const QDate &date, Source source)
{
    if (!yearInRange(date) || date == m_date)
        return false;
    const QDate old = m_date;
    const QDate oldFirst = m_firstVisible;
    m_date = date;
    m_firstVisible = firstVisibleFor(date);
    if (m_firstVisible != oldFirst) {
        m_hintCell = kNoHint; // the cells now hold other days
        update();
    } else {
        update(cellRect(int(oldFirst.daysTo(old))));
        update(cellRect(int(oldFirst.daysTo(date))));
        // The sexagenary title names the selected day's month, which turns on a solar term.
        if (m_chineseEar || source == Source::Caller)
            update(titleRect());
    }
    emit OnChange(m_date);
    return true;
}

QDate TLunarCalendar::firstVisibleFor(const QDate &date) const
{
    const QDate first(date.year(), date.month(), 1);
    const int weekStart = m_iso8601 ? Qt::Monday : Qt::Sunday;
    int back = (first.dayOfWeek() - weekStart + 7) % 7;
    if (back == 0)
        back = 7; // the first row always shows the end of the previous month
    return first.addDays(-back);
}

void TLunarCalendar::setCalColors(const TLunarCalColors &colors)
{
    m_colors = colors;
    restyle();
}

void TLunarCalendar::setLunarCalStyle(TLunarCalStyle style)
{
    m_lunarStyle = style;
    restyle();
}

void TLunarCalendar::setFtvCalStyle(TLunarCalStyle style)
{
    m_ftvStyle = style;
    restyle();
}

void TLunarCalendar::setChineseEar(bool on)
{
    m_chineseEar = on;
    m_hintCell = kNoHint;
    update();
}

void TLunarCalendar::setUseISO8601(bool on)
{
    m_iso8601 = on;
    m_firstVisible = firstVisibleFor(m_date);
    m_hintCell = kNoHint;
    update();
}

void TLunarCalendar::setEnWeekName(bool on)
{
    m_english = on;
    restyle();
}

void TLunarCalendar::setShowArrow(bool on)
{
    m_showArrow = on;
    update();
}

void TLunarCalendar::setShowBackMonth(bool on)
{
    m_showBackMonth = on;
    update();
}

void TLunarCalendar::setShowBackImage(bool on)
{
    m_showBackImage = on;
    update();
}

void TLunarCalendar::setBackImage(const QPixmap &image)
{
    m_backImage = image;
    update();
}

void TLunarCalendar::setShowVertical(bool on)
{
    m_vertical = on;
    restyle();
}

void TLunarCalendar::setShowBorder(bool on)
{
    m_showBorder = on;
    update();
}

void TLunarCalendar::setShowGrid(bool on)
{
    m_showGrid = on;
    update();
}

bool TLunarCalendar::setVerticalScale(double scale)
{
    if (std::abs(scale) < 0.001)
        return false;
    m_verticalScale = scale;
    restyle();
    return true;
}

bool TLunarCalendar::setHorizonScale(double scale)
{
    if (std::abs(scale) < 0.001)
        return false;
    m_horizonScale = scale;
    restyle();
    return true;
}

void TLunarCalendar::setAutoFontSize(bool on)
{
    m_autoFontSize = on;
    restyle();
}

void TLunarCalendar::setSmoothText(bool on)
{
    m_smoothText = on;
    update();
}

void TLunarCalendar::setShadowFont(bool on)
{
    m_shadowFont = on;
    update();
}

QRect TLunarCalendar::titleRect() const
{
    return {0, 0, width(), height() / 8};
}

QRect TLunarCalendar::weekRect() const
{
    const int row = height() / 8;
    return {0, row, width(), row};
}

QRect TLunarCalendar::dayAreaRect() const
{
    const int top = 2 * (height() / 8);
    return {0, top, width(), height() - top};
}

QRect TLunarCalendar::cellRect(int cell) const
{
    if (cell < 0 || cell > 41)
        return {};
    const int row = height() / 8;
    const int column = width() / 7;
    return {(cell % 7) * column, (2 + cell / 7) * row, column, row};
}

int TLunarCalendar::cellAt(const QPoint &pos) const
{
    const int row = height() / 8;
    const int column = width() / 7;
    if (row <= 0 || column <= 0 || pos.x() < 0 || pos.y() < 2 * row)
        return -1;
    const int r = (pos.y() - 2 * row) / row;
    const int c = pos.x() / column;
    return (r < 6 && c < 7) ? r * 7 + c : -1;
}

QDate TLunarCalendar::cellDate(int cell) const
{
    return m_firstVisible.addDays(cell);
}

QRect TLunarCalendar::arrowRect(Arrow arrow) const
{
    QFont font = m_titleFont;
    font.setPixelSize(std::max(1, QFontInfo(m_titleFont).pixelSize() * 3 / 5));
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(QStringLiteral("《"));
    const int h = metrics.height();
    const QRect title = titleRect();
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

TLunarCalendar::Arrow TLunarCalendar::arrowAt(const QPoint &pos) const
{
    if (!m_showArrow)
        return NoArrow;
    for (Arrow arrow : {YearBack, MonthBack, MonthOn, YearOn}) {
        if (arrowRect(arrow).contains(pos))
            return arrow;
    }
    return NoArrow;
}

TLunarCalendar::CellParts TLunarCalendar::cellParts(int cell) const
{
    QRect rest = cellRect(cell);
    QRect bottom;
    QRect right;
    if (m_lunarStyle == csBottom || m_ftvStyle == csBottom) {
        const int h = int(std::lround(rest.height() / m_verticalScale));
        bottom = QRect(rest.left(), rest.bottom() - h + 1, rest.width(), h);
        rest.setBottom(bottom.top() - 1);
    }
    if (m_lunarStyle == csRight || m_ftvStyle == csRight) {
        const int w = int(std::lround(rest.width() / m_horizonScale));
        right = QRect(rest.right() - w + 1, rest.top(), w, rest.height());
        rest.setRight(right.left() - 1);
    }
    const auto strip = [&](TLunarCalStyle style) {
        return style == csBottom ? bottom : style == csRight ? right : QRect();
    };
    return {rest, strip(m_lunarStyle), strip(m_ftvStyle)};
}

void TLunarCalendar::restyle()
{
    fitFonts();
    m_hintCell = kNoHint;
    update();
}

void TLunarCalendar::fitFonts()
{
    m_titleFont = m_colors.TitleTextFont.font;
    m_weekFont = m_colors.WeekTextFont.font;
    m_dayFont = m_colors.DayTextFont.font;
    m_lunarFont = m_colors.LunarTextFont.font;
    m_ftvFont = m_colors.FtvTextFont.font;
    if (!m_autoFontSize || height() < 8 || width() < 7)
        return;
    const CellParts parts = cellParts(0);
    const QRect title = titleRect();
    m_dayFont = grown(m_dayFont, QStringLiteral("9"),
                      QSize(parts.day.width(), parts.day.height() * 9 / 10));
    m_titleFont = grown(m_titleFont, m_date.toString(QStringLiteral("yyyy年MM月")),
                        QSize(title.width(), title.height() * 8 / 10));
    const QString weekSample = m_english ? QStringLiteral("Wed") : Lunar::WeekDayName(3);
    m_weekFont = grown(m_weekFont, weekSample,
                       QSize(cellRect(0).width() * 9 / 10, weekRect().height()));
    const bool vertical = m_vertical && m_lunarStyle == csRight;
    if (parts.lunar.isValid())
        m_lunarFont = vertical ? grown(m_lunarFont, QStringLiteral("九"),
                                       QSize(parts.lunar.width(), parts.lunar.height() / 3))
                               : grown(m_lunarFont, QStringLiteral("九九九"), parts.lunar.size());
    if (parts.festival.isValid())
        m_ftvFont = grown(m_ftvFont, QStringLiteral("九九九九九九"), parts.festival.size());
}

QString TLunarCalendar::cellLunarText(const QDate &date) const
{
    if (m_lunarStyle == csNone)
        return {};
    return CalendarText::lunarCellText(date, m_chineseEar);
}

QString TLunarCalendar::cellFestivalText(const QDate &date) const
{
    if (m_ftvStyle == csNone)
        return {};
    return CalendarText::elideToBytes(m_festivals.FestivalText(date), festivalBytes());
}

int TLunarCalendar::festivalBytes() const
{
    const QRect strip = cellParts(0).festival;
    if (m_vertical && m_ftvStyle == csRight)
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
    restyle();
}

void TLunarCalendar::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    switch (arrowAt(pos)) {
    case YearBack: changeDate(m_date.addYears(-1), Source::User); return;
    case MonthBack: changeDate(m_date.addMonths(-1), Source::User); return;
    case MonthOn: changeDate(m_date.addMonths(1), Source::User); return;
    case YearOn: changeDate(m_date.addYears(1), Source::User); return;
    case NoArrow: break;
    }
    const int cell = cellAt(pos);
    if (cell >= 0)
        changeDate(cellDate(cell), Source::User);
}

void TLunarCalendar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        const int cell = cellAt(pos);
        if (cell >= 0)
            changeDate(cellDate(cell), Source::User);
    }
    updateHint(pos, event->globalPosition().toPoint());
}

void TLunarCalendar::updateHint(const QPoint &pos, const QPoint &globalPos)
{
    const int cell = cellAt(pos);
    const Arrow arrow = arrowAt(pos);
    const int key = cell >= 0 ? cell : arrow != NoArrow ? kArrowHintBase + arrow : kNoHint;
    if (key == kNoHint) {
        m_hintCell = kNoHint;
        m_hint->hide();
        return;
    }
    if (key != m_hintCell) {
        m_hintCell = key;
        if (cell >= 0) {
            m_hint->setLines(CalendarText::describeDay(cellDate(cell), m_iso8601, m_festivals));
        } else {
            static const char *const arrowHints[] = {"上一年", "上一月", "下一月", "下一年"};
            m_hint->setLines({tr(arrowHints[arrow])});
        }
    }
    m_hint->showNear(globalPos);
}

void TLunarCalendar::leaveEvent(QEvent *event)
{
    m_hintCell = kNoHint;
    m_hint->hide();
    QWidget::leaveEvent(event);
}

void TLunarCalendar::hideEvent(QHideEvent *event)
{
    m_hintCell = kNoHint;
    m_hint->hide();
    QWidget::hideEvent(event);
}

void TLunarCalendar::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_PageUp: changeDate(m_date.addMonths(-1), Source::User); break;
    case Qt::Key_PageDown: changeDate(m_date.addMonths(1), Source::User); break;
    case Qt::Key_Home: changeDate(QDate(m_date.year(), m_date.month(), 1), Source::User); break;
    case Qt::Key_End:
        changeDate(QDate(m_date.year(), m_date.month(), m_date.daysInMonth()), Source::User);
        break;
    case Qt::Key_Left: changeDate(m_date.addDays(-1), Source::User); break;
    case Qt::Key_Right: changeDate(m_date.addDays(1), Source::User); break;
    case Qt::Key_Up: changeDate(m_date.addDays(-7), Source::User); break;
    case Qt::Key_Down: changeDate(m_date.addDays(7), Source::User); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: emit clicked(); break;
    default: QWidget::keyPressEvent(event); return;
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
