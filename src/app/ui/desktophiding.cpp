#include "app/ui/desktophiding.h"

#include "app/apptr.h"
#include "app/autohidetimer.h"
#include "app/platform/globalhotkey.h"
#include "app/ui/hotkey_hit_frm.h"
#include "data/appcontext.h"
#include "data/hotkeytext.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

// How often a window hidden in the tray looks whether the tray is still there. Slow: a tray
// seldom goes, and the look costs next to nothing.
constexpr std::chrono::seconds kTrayCheckInterval(2);

// The application's X server connection; none on any other desktop.
xcb_connection_t *desktopConnection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

QString setting(const AppContext &context, const char *section, const char *key)
{
    return context.settings().GetIniValue(QLatin1String(section), QLatin1String(key));
}

} // namespace

DesktopHiding::DesktopHiding(AppContext &context, QWidget *window)
    : QObject(window),
      m_context(context),
      m_window(window),
      m_hideKey(new GlobalHotKey(desktopConnection(), this)),
      m_autoHide(new AutoHideTimer(this)),
      m_trayWatch(new QTimer(this))
{
    buildTray();

    // Grabbed once, at start: a key changed in the settings works from the next start on.
    m_hideKey->regHotkey(setting(m_context, "HotKey", "showHotKey"));
    connect(m_hideKey, &GlobalHotKey::pressed, this, &DesktopHiding::hideKeyPressed);

    m_trayWatch->setInterval(kTrayCheckInterval);
    connect(m_trayWatch, &QTimer::timeout, this, &DesktopHiding::checkTray);

    connect(m_autoHide, &AutoHideTimer::expired, this, &DesktopHiding::autoHideExpired);
    // The missing entry reads as 99999 minutes, as does a value that is not a number.
    setAutoHideMinutes(
        m_context.settings().readInt(QStringLiteral("hideMinute"), QStringLiteral("hideMinute"), 99999));
}

DesktopHiding::~DesktopHiding() = default;

void DesktopHiding::buildTray()
{
    // On X11 made whether or not a tray runs now: the icon moves into a tray that starts
    // later. Elsewhere a tray is there from the start or not at all.
    if (!QSystemTrayIcon::isSystemTrayAvailable() && !desktopConnection())
        return;
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = m_window->style()->standardIcon(QStyle::SP_ComputerIcon);
    m_tray = new QSystemTrayIcon(icon, this);
    m_tray->setToolTip(AppTr::tr("墨篱家庭财务管理系统"));
    auto *menu = new QMenu(m_window);
    menu->setObjectName(QStringLiteral("tray_mnu"));
    QAction *restore = menu->addAction(AppTr::tr("还原"), this, &DesktopHiding::restoreRequested);
    restore->setObjectName(QStringLiteral("trayRestore_act"));
    menu->addSeparator();
    QAction *quit = menu->addAction(AppTr::tr("退出"), this, &DesktopHiding::exitRequested);
    quit->setObjectName(QStringLiteral("trayExit_act"));
    m_tray->setContextMenu(menu);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            emit restoreRequested();
    });
    m_tray->show();
}

void DesktopHiding::setAutoHideMinutes(int minutes)
{
    setAutoHideInterval(std::chrono::minutes(qMax(0, minutes)));
}

void DesktopHiding::setAutoHideInterval(std::chrono::milliseconds interval)
{
    m_autoHide->setInterval(interval);
}

bool DesktopHiding::hideKeyAvailable() const
{
    return m_hideKey->isAvailable();
}

QString DesktopHiding::hideKeyUnavailableReason() const
{
    return m_hideKey->unavailableReason();
}

void DesktopHiding::showTrayMessage(const QString &title, const QString &text)
{
    if (m_tray && m_tray->isVisible())
        m_tray->showMessage(title, text);
}

bool DesktopHiding::trayUsable() const
{
    return m_tray && m_tray->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

bool DesktopHiding::lockOn() const
{
    return setting(m_context, "hideLock", "hideLock") == QLatin1String("1");
}

bool DesktopHiding::busyWithDialog() const
{
    // Message boxes and file pickers are dialogs too, though they hold no guard.
    return m_context.session().dialogOpen() || QApplication::activeModalWidget() != nullptr;
}

bool DesktopHiding::windowOnScreenAndFree() const
{
    return m_context.session().loggedIn && m_context.session().shown && !busyWithDialog();
}

void DesktopHiding::hideKeyPressed(const HotKey &key)
{
    // Compared with the setting of the moment: a key changed in the settings dialog stops
    // working at once, though the new one is grabbed only at the next start.
    const std::optional<HotKey> current = HotKeyText::parse(setting(m_context, "HotKey", "showHotKey"));
    if (!current || !(*current == key) || !windowOnScreenAndFree())
        return;
    if (setting(m_context, "HotKey", "HotKeyHint") == QLatin1String("1")) {
        if (!m_notice)
            m_notice = new Thotkey_hit_frm(m_context, m_window);
        m_notice->prepare(trayUsable());
        m_notice->exec();
    }
    emit hideRequested();
}

void DesktopHiding::autoHideExpired()
{
    // Only a window on screen hides by itself. One hidden already (by the hide key while the
    // timer ran) stays hidden: nothing brings the ledger back without the user asking.
    if (windowOnScreenAndFree())
        emit hideRequested();
}

void DesktopHiding::windowHidden(bool inTray)
{
    m_autoHide->stop();
    if (inTray)
        m_trayWatch->start();
}

void DesktopHiding::windowBack()
{
    m_trayWatch->stop();
}

void DesktopHiding::activationChanged(bool active, bool onScreen)
{
    m_autoHide->activationChanged(active, onScreen, busyWithDialog());
}

void DesktopHiding::checkTray()
{
    if (m_context.session().shown || m_window->isVisible()) {
        m_trayWatch->stop();
        return;
    }
    // A dialog of the program (the password prompt) is still a way back; the check comes
    // again once it is closed.
    if (trayUsable() || busyWithDialog())
        return;
    // The tray went away (its program ended or the desktop dropped it) with the window in
    // it: nothing could bring the window back from there.
    m_trayWatch->stop();
    emit trayLost();
}

void DesktopHiding::release()
{
    m_hideKey->unregister();
    if (m_tray)
        m_tray->hide();
}
