/*
 * A fixed-size modal dialog that stacks a painted title band, a blue panel of pickers and options,
 * and a TLunarCalendar. The constructor builds the widgets, gives the calendar its own look and
 * festival lists, fills the pickers from the session or from today, and connects the jump button
 * and the three check boxes. Each showing centres the dialog, sets m_shown from the session and
 * reapplies the three stored options, which also writes them back; done clears m_shown. The jump
 * button reads the three numbers, checks them as a Gregorian or a lunar date according to the
 * style picker, and moves the calendar there.
 */
#include "calendar/ui/calendar_frm.h"

#include "calendar/lunarmath.h"
#include "calendar/ui/calendarfonts.h"
#include "calendar/ui/lunarcalendar.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/ui/prompt.h"
#include "data/ui/comboboxfill.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Settings section that holds the three check-box options.
const QString kSection = QStringLiteral("calendar");
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);
const QColor kActiveCaption(0x0A, 0x24, 0x6A);

QStringList numbers(int from, int to)
{
    QStringList texts;
    for (int n = from; n <= to; ++n)
        texts << QString::number(n);
    return texts;
}

// The band across the top: a blue gradient with the window's name.
// Drawn in the screen's own pixels, so that the title stays sharp on a scaled screen.
QPixmap bandPicture(const QSize &size, qreal pixelRatio)
{
    // The pixmap holds size times the ratio in device pixels; setting the ratio makes it paint at
    // size in logical pixels.
    QPixmap picture(size * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    const QRect area(QPoint(0, 0), size);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, size.width(), 0);
    gradient.setColorAt(0, kActiveCaption);
    gradient.setColorAt(1, kSkyBlue);
    painter.fillRect(area, gradient);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::white);
    // Font sizes follow the band height: three fifths of it for the window's name, a quarter for
    // the list on the right.
    painter.setFont(CalendarFonts::pixelFont(QStringLiteral("隶书"), size.height() * 3 / 5, true));
    painter.drawText(area.adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QObject::tr("万年历"));
    painter.setFont(CalendarFonts::pixelFont(QStringLiteral("宋体"), size.height() / 4));
    painter.drawText(area.adjusted(0, 0, -16, 0), Qt::AlignRight | Qt::AlignVCenter,
                     QObject::tr("公历 · 农历 · 节气 · 干支 · 节日"));
    return picture;
}

} // namespace

Tcalendar_frm::Tcalendar_frm(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_context(context)
{
    setObjectName(QStringLiteral("calendar_frm"));
    setWindowTitle(tr("万年历"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_band = createPictureBand();
    layout->addWidget(m_band);
    layout->addWidget(createPanel());
    m_calendar = new TLunarCalendar(this);
    m_calendar->setObjectName(QStringLiteral("LunarCalendar1"));
    layout->addWidget(m_calendar, 1);
    // The fixed width matches the 603-pixel band picture; the calendar gets whatever height the
    // band and the panel leave.
    setFixedSize(603, 490);

    // Esc and a click on the background both close the window.
    auto *closeAction = new QAction(tr("关闭"), this);
    closeAction->setObjectName(QStringLiteral("close_act"));
    closeAction->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(closeAction);
    // reject goes through done, which also clears m_shown.
    connect(closeAction, &QAction::triggered, this, &QDialog::reject);

    // applyOwnLook sets the calendar to today, while the pickers may show the session's start day
    // instead; the two only meet when the jump button is pressed.
    applyOwnLook();
    fillPickers();
    connect(m_jump, &QPushButton::clicked, this, &Tcalendar_frm::Button1Click);
    connect(m_ftv, &QCheckBox::clicked, this, &Tcalendar_frm::ftv_chkClick);
    connect(m_lunar, &QCheckBox::clicked, this, &Tcalendar_frm::lunar_chkClick);
    connect(m_gz, &QCheckBox::clicked, this, &Tcalendar_frm::gz_chkClick);
}

QWidget *Tcalendar_frm::createPictureBand()
{
    auto *band = new QLabel(this);
    band->setObjectName(QStringLiteral("Image1"));
    band->setFixedHeight(44);
    // Painted once, at the label's pixel ratio at the time of construction, for a 603 by 44 band.
    band->setPixmap(bandPicture(QSize(603, 44), band->devicePixelRatioF()));
    return band;
}

QWidget *Tcalendar_frm::createPanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    // The sky-blue window colour only shows because autoFillBackground is on.
    panel->setAutoFillBackground(true);
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window, kSkyBlue);
    panel->setPalette(colours);

    const auto picker = [panel](const QString &name, bool editable, int width) {
        auto *box = new QComboBox(panel);
        box->setObjectName(name);
        box->setEditable(editable);
        // A number typed in is a place to jump to, not a new entry of the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setFixedWidth(width);
        return box;
    };
    // The style picker is not editable: index 0 is Gregorian and index 1 is lunar, which
    // Button1Click reads.
    m_style = picker(QStringLiteral("style_cmb"), false, 64);
    m_year = picker(QStringLiteral("year_cmb"), true, 72);
    m_month = picker(QStringLiteral("month_cmb"), true, 52);
    m_day = picker(QStringLiteral("day_cmb"), true, 52);
    m_jump = new QPushButton(tr("快速定位"), panel);
    m_jump->setObjectName(QStringLiteral("Button1"));
    m_ownFestivals = new QPushButton(tr("自定义节日"), panel);
    m_ownFestivals->setObjectName(QStringLiteral("Button2"));
    // The custom-festival button is created disabled, and nothing is connected to it here.
    m_ownFestivals->setEnabled(false);
    m_ftv = new QCheckBox(tr("不显示节日"), panel);
    m_ftv->setObjectName(QStringLiteral("ftv_chk"));
    m_lunar = new QCheckBox(tr("不显示农历"), panel);
    m_lunar->setObjectName(QStringLiteral("lunar_chk"));
    m_gz = new QCheckBox(tr("显示为干支"), panel);
    m_gz->setObjectName(QStringLiteral("gz_chk"));

    auto *pickers = new QHBoxLayout;
    pickers->addWidget(m_style);
    pickers->addSpacing(8);
    pickers->addWidget(m_year);
    pickers->addWidget(new QLabel(tr("年"), panel));
    pickers->addWidget(m_month);
    pickers->addWidget(new QLabel(tr("月"), panel));
    pickers->addWidget(m_day);
    pickers->addWidget(new QLabel(tr("日"), panel));
    pickers->addSpacing(8);
    pickers->addWidget(m_jump);
    pickers->addWidget(m_ownFestivals);
    pickers->addStretch();
    auto *options = new QHBoxLayout;
    options->addWidget(m_ftv);
    options->addSpacing(16);
    options->addWidget(m_lunar);
    options->addSpacing(16);
    options->addWidget(m_gz);
    options->addStretch();
    auto *rows = new QVBoxLayout(panel);
    rows->setContentsMargins(8, 6, 8, 6);
    rows->setSpacing(4);
    rows->addLayout(pickers);
    rows->addLayout(options);
    return panel;
}

// The window's own look of the calendar: larger fixed fonts, a grid, smoothed text and
// festival lists of plain (black) lines.
void Tcalendar_frm::applyOwnLook()
{
    // The look is copied out, changed here, and put back whole with setLook.
    TLunarCalLook look = m_calendar->Look();
    TLunarCalColors &colors = look.CalColors;
    colors.LunarTermColor = QColor(0x00, 0x00, 0x80);
    colors.GridColor = Qt::gray;
    colors.TitleTextFont = {CalendarFonts::pixelFont(QStringLiteral("Arial Black"), 37, true),
                            Qt::white};
    colors.WeekTextFont = {CalendarFonts::pixelFont(QStringLiteral("宋体"), 25), kActiveCaption};
    colors.DayTextFont = {CalendarFonts::pixelFont(QStringLiteral("Arial Black"), 33, true),
                          Qt::black};
    colors.LunarTextFont = {CalendarFonts::pointFont(QStringLiteral("隶书"), 12, true), Qt::blue};
    colors.FtvTextFont = {CalendarFonts::pixelFont(QStringLiteral("方正姚体"), 12), Qt::red};
    colors.BackMonthTextFont = {
        CalendarFonts::pixelFont(QStringLiteral("Times New Roman"), 253, true, true),
        QColor(0xC0, 0xC0, 0xC0)};
    // With automatic font sizes off, the fixed sizes set above are used as they are.
    look.ShowBackMonth = false;
    look.VerticalScale = 4;
    look.HorizonScale = 2.5;
    look.AutoFontSize = false;
    look.ShowGrid = true;
    look.SmoothText = true;
    m_calendar->setLook(look);

    // A fresh default list supplies the built-in texts. Each kind is converted to lines and
    // written into the calendar's own list, which FtvList returns by reference.
    const TFestivalList builtIn;
    TFestivalList &festivals = m_calendar->FtvList();
    festivals.setFestivals(TFestivalList::Solar,
                           FestivalLines::fromText(builtIn.SolarFestivals().texts()));
    festivals.setFestivals(TFestivalList::LunarKind,
                           FestivalLines::fromText(builtIn.LunarFestivals().texts()));
    festivals.setFestivals(TFestivalList::Week,
                           FestivalLines::fromText(builtIn.WeekFestivals().texts()));
    m_calendar->setDate(AppClock::today());
}

void Tcalendar_frm::fillPickers()
{
    const Session &session = m_context.session();
    const QDate today = AppClock::today();
    // Session start values win when set; an empty text or a month of zero or less falls back to
    // today. A day text that is not a number gives 0.
    const QString year = session.startYearText.isEmpty() ? QString::number(today.year())
                                                          : session.startYearText;
    const int month = session.startMonth > 0 ? session.startMonth : today.month();
    const int day = session.startDayText.isEmpty() ? today.day() : session.startDayText.toInt();
    ComboBoxFill::constDataToCombobox(0, -1, m_style, tr("公历"), 1, {tr("公历"), tr("农历")});
    // The year list covers 1980 to 2030, while Button1Click accepts 1900 to 2100; other years can
    // be typed into the editable box.
    ComboBoxFill::constDataToCombobox(0, -1, m_year, year, 50, numbers(1980, 2030));
    ComboBoxFill::constDataToCombobox(0, -1, m_month, QString::number(month), 11, numbers(1, 12));
    ComboBoxFill::constDataToCombobox(0, -1, m_day, QString::number(day), 30, numbers(1, 31));
}

void Tcalendar_frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the available area of the dialog's screen; skipped when no screen is reported.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // m_shown holds the session for as long as the dialog is shown; done resets it.
    m_shown.emplace(m_context.session());
    // Run on every showing, not only the first, so the stored options are reapplied each time.
    readOptions();
    // The days are what the window is for: the arrow keys move through them at once.
    m_calendar->setFocus(Qt::OtherFocusReason);
}

void Tcalendar_frm::readOptions()
{
    const auto stored = [this](const QString &key) {
        // Anything but "0" checks the box, a missing entry included.
        return m_context.settings().GetIniValue(kSection, key) != QLatin1String("0");
    };
    // A missing entry counts as checked, so with no stored settings festivals and lunar texts are
    // hidden and the sexagenary names are shown.
    m_ftv->setChecked(stored(QStringLiteral("ftv")));
    m_lunar->setChecked(stored(QStringLiteral("lunar")));
    m_gz->setChecked(stored(QStringLiteral("gz")));
    // setChecked emits no clicked signal, so the handlers are called directly to apply the boxes
    // to the calendar; each one also writes its value back.
    ftv_chkClick();
    lunar_chkClick();
    gz_chkClick();
}

void Tcalendar_frm::writeOption(const QString &key, bool checked)
{
    // Stored as 1 or 0, which readOptions reads back as checked or unchecked.
    m_context.settings().setIniValue(kSection, key,
                                     checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void Tcalendar_frm::ftv_chkClick()
{
    // Checked hides the festival texts; unchecked puts them in the bottom strip.
    m_calendar->setFtvCalStyle(m_ftv->isChecked() ? csNone : csBottom);
    writeOption(QStringLiteral("ftv"), m_ftv->isChecked());
}

void Tcalendar_frm::lunar_chkClick()
{
    // Checked hides the lunar texts; unchecked puts them in the right strip.
    m_calendar->setLunarCalStyle(m_lunar->isChecked() ? csNone : csRight);
    writeOption(QStringLiteral("lunar"), m_lunar->isChecked());
}

void Tcalendar_frm::gz_chkClick()
{
    m_calendar->setChineseEar(m_gz->isChecked());
    writeOption(QStringLiteral("gz"), m_gz->isChecked());
}

bool Tcalendar_frm::pickedNumbers(int *year, int *month, int *day) const
{
    // Surrounding spaces are ignored and each field must parse as a whole integer; all three
    // outputs are written even when one of them fails.
    bool yearOk = false;
    bool monthOk = false;
    bool dayOk = false;
    *year = m_year->currentText().trimmed().toInt(&yearOk);
    *month = m_month->currentText().trimmed().toInt(&monthOk);
    *day = m_day->currentText().trimmed().toInt(&dayOk);
    return yearOk && monthOk && dayOk;
}

void Tcalendar_frm::Button1Click()
{
    Prompt &prompt = Prompt::instance();
    int year = 0;
    int month = 0;
    int day = 0;
    if (!pickedNumbers(&year, &month, &day)) {
        prompt.warn(Messages::systemTitle(), tr("年、月、日必须是数字"));
        return;
    }
    // Index 1 of the style picker is the lunar entry.
    const bool lunar = m_style->currentIndex() == 1;
    QDate target;
    if (!lunar) {
        // A Gregorian year may be anywhere from 1900 to 2100, both included.
        if (year < Lunar::FirstYear || year > Lunar::LastYear) {
            prompt.warn(Messages::systemTitle(), tr("年份必须在 1900 到 2100 之间"));
            return;
        }
        // QDate is invalid for a non-existent day such as 2023-02-29 or a month of 13.
        target = QDate(year, month, day);
        if (!target.isValid()) {
            prompt.warn(Messages::systemTitle(),
                        tr("公历 %1年%2月%3日 不存在").arg(year).arg(month).arg(day));
            return;
        }
    } else {
        // The bounds are strict because LunarToSolar only converts years strictly between 1900 and
        // 2100.
        if (year <= Lunar::FirstYear || year >= Lunar::LastYear) {
            prompt.warn(Messages::systemTitle(), tr("农历年份必须在 1901 到 2099 之间"));
            return;
        }
        // Always asks for the ordinary month, never the leap month of the same number.
        target = Lunar::LunarToSolar({year, month, day, false});
        // A lunar date that does not exist comes back as 0001-01-01, which lies outside
        // Lunar::inRange.
        if (!Lunar::inRange(target)) {
            prompt.warn(Messages::systemTitle(),
                        tr("农历 %1年%2月%3日 不存在").arg(year).arg(month).arg(day));
            return;
        }
    }
    m_calendar->setDate(target);
    m_calendar->update();
}

void Tcalendar_frm::mousePressEvent(QMouseEvent *event)
{
    // childAt finds the widget under the press; only an empty spot or the title band counts as
    // background and closes the dialog, and every other press goes on to QDialog.
    const QWidget *under = childAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && (!under || under == m_band)) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void Tcalendar_frm::done(int result)
{
    // m_shown is cleared before the dialog closes, for accept and reject alike.
    m_shown.reset();
    QDialog::done(result);
}
