// Hiding the main window: the hide key, the tray icon, the automatic hiding and the way back
// through the password.

#include "app/ui/main_frm.h"

#include "app/autohidetimer.h"
#include "app/platform/globalhotkey.h"
#include "app/ui/hotkey_hit_frm.h"
#include "app/ui/login_frm.h"
#include "app/ui/password_frm.h"
#include "data/appcontext.h"
#include "data/hotkeytext.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindowStateChangeEvent>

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

void Tmain_frm::setUpHiding()
{
    m_hideNotice = new Thotkey_hit_frm(m_context, this);
    buildTray();

    m_hideKey = new GlobalHotKey(desktopConnection(), this);
    // Grabbed once, at start: a key changed in the settings works from the next start on.
    m_hideKey->regHotkey(setting(m_context, "HotKey", "showHotKey"));
    connect(m_hideKey, &GlobalHotKey::pressed, this, &Tmain_frm::hideKeyPressed);

    m_trayWatch = new QTimer(this);
    m_trayWatch->setInterval(kTrayCheckInterval);
    connect(m_trayWatch, &QTimer::timeout, this, &Tmain_frm::checkTrayWhileHidden);

    m_autoHide = new AutoHideTimer(this);
    connect(m_autoHide, &AutoHideTimer::expired, this, &Tmain_frm::autoHideExpired);
    // The missing entry reads as 99999 minutes, as does a value that is not a number.
    setAutoHideMinutes(
        m_context.settings().readInt(QStringLiteral("hideMinute"), QStringLiteral("hideMinute"), 99999));
}

void Tmain_frm::buildTray()
{
    // On X11 made whether or not a tray runs now: the icon moves into a tray that starts
    // later. Elsewhere a tray is there from the start or not at all.
    if (!QSystemTrayIcon::isSystemTrayAvailable() && !desktopConnection())
        return;
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    m_tray = new QSystemTrayIcon(icon, this);
    m_tray->setToolTip(tr("墨篱家庭财务管理系统"));
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("tray_mnu"));
    QAction *restore = menu->addAction(tr("还原"), this, [this] { restoreFromTray(); });
    restore->setObjectName(QStringLiteral("trayRestore_act"));
    menu->addSeparator();
    QAction *quit = menu->addAction(tr("退出"), this, [this] { exitSystem(); });
    quit->setObjectName(QStringLiteral("trayExit_act"));
    m_tray->setContextMenu(menu);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            restoreFromTray();
    });
    m_tray->show();
}

void Tmain_frm::setAutoHideMinutes(int minutes)
{
    setAutoHideInterval(std::chrono::minutes(qMax(0, minutes)));
}

void Tmain_frm::setAutoHideInterval(std::chrono::milliseconds interval)
{
    m_autoHide->setInterval(interval);
}

bool Tmain_frm::hideKeyAvailable() const
{
    return m_hideKey->isAvailable();
}

QString Tmain_frm::hideKeyUnavailableReason() const
{
    return m_hideKey->unavailableReason();
}

bool Tmain_frm::trayUsable() const
{
    return m_tray && m_tray->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

bool Tmain_frm::busyWithDialog() const
{
    // Message boxes and file pickers are dialogs too, though they hold no guard.
    return m_context.session().dialogOpen() || QApplication::activeModalWidget() != nullptr;
}

bool Tmain_frm::lockOn() const
{
    return setting(m_context, "hideLock", "hideLock") == QLatin1String("1");
}

void Tmain_frm::hideKeyPressed(const HotKey &key)
{
    // Compared with the setting of the moment: a key changed in the settings dialog stops
    // working at once, though the new one is grabbed only at the next start.
    const std::optional<HotKey> current = HotKeyText::parse(setting(m_context, "HotKey", "showHotKey"));
    if (!current || !(*current == key))
        return;
    if (!m_context.session().loggedIn || !m_context.session().shown || busyWithDialog())
        return;
    if (setting(m_context, "HotKey", "HotKeyHint") == QLatin1String("1")) {
        m_hideNotice->prepare(trayUsable());
        m_hideNotice->exec();
    }
    hideToTray();
}

void Tmain_frm::hideToTray()
{
    m_context.session().shown = false;
    m_autoHide->stop();
    if (trayUsable()) {
        hide();
        m_trayWatch->start();
        return;
    }
    minimiseLocked();
}

void Tmain_frm::minimiseLocked()
{
    // Without a tray the window must stay reachable from the task bar; with the lock on, what
    // it shows waits there for the password as it would in the tray.
    if (lockOn() && m_context.session().loggedIn)
        coverContents(true);
    showMinimized();
}

void Tmain_frm::checkTrayWhileHidden()
{
    if (m_context.session().shown || isVisible()) {
        m_trayWatch->stop();
        return;
    }
    // A dialog of the program (the password prompt) is still a way back; the check comes
    // again once it is closed.
    if (trayUsable() || busyWithDialog())
        return;
    // The tray went away (its program ended or the desktop dropped it) with the window in
    // it: nothing could bring the window back from there, so it goes to the task bar.
    m_trayWatch->stop();
    minimiseLocked();
}

void Tmain_frm::restoreFromTray()
{
    // Before the login there is nothing to restore but the login window.
    if (!m_context.session().loggedIn) {
        if (m_login->isVisible()) {
            m_login->raise();
            m_login->activateWindow();
        }
        return;
    }
    if (m_password->isVisible()) { // asked already: a second double click only brings it up
        m_password->raise();
        m_password->activateWindow();
        return;
    }
    if (lockOn() && !m_context.session().shown) {
        runModal(*m_password);
        if (m_password->result() != QDialog::Accepted) {
            // Brought up from the task bar: back there, still locked.
            if (isVisible() && !isMinimized())
                showMinimized();
            return;
        }
    }
    // Shown before the window comes up, so that its coming up is not taken for a return from
    // the task bar that still needs the password.
    m_context.session().shown = true;
    m_trayWatch->stop();
    coverContents(false);
    showMaximized();
    raise();
    activateWindow();
}

void Tmain_frm::coverContents(bool covered)
{
    m_mdi->setVisible(!covered);
    setCommandsEnabled(!covered && m_context.session().loggedIn);
}

void Tmain_frm::autoHideExpired()
{
    // Only a window on screen hides by itself. One hidden already (by the hide key while the
    // timer ran) stays hidden: nothing brings the ledger back without the user asking.
    if (!m_context.session().loggedIn || !m_context.session().shown || busyWithDialog())
        return;
    hideToTray();
}

void Tmain_frm::comeForward()
{
    restoreFromTray();
    // A dialog that was open comes up in front of its window.
    if (QWidget *dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
    }
}

void Tmain_frm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        m_autoHide->activationChanged(isActiveWindow(), isVisible() && !isMinimized(), busyWithDialog());
    } else if (event->type() == QEvent::WindowStateChange && !m_context.session().shown && !isMinimized()
               && (static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized)) {
        // Hidden into the task bar (no tray) and brought back from there: the same way back
        // as from the tray, once the window system is done with the change.
        QTimer::singleShot(0, this, &Tmain_frm::restoreFromTray);
    }
}
