// The main window's side of hiding: it goes out of sight and comes back, through the
// password when the lock is on; when and why is told by its desktop hiding object.

#include "app/ui/main_frm.h"

#include "app/ui/desktophiding.h"
#include "app/ui/login_frm.h"
#include "app/ui/password_frm.h"
#include "data/appcontext.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QTimer>
#include <QWindowStateChangeEvent>

void Tmain_frm::setUpHiding()
{
    m_hiding = new DesktopHiding(m_context, this);
    connect(m_hiding, &DesktopHiding::hideRequested, this, &Tmain_frm::hideToTray);
    connect(m_hiding, &DesktopHiding::restoreRequested, this, &Tmain_frm::restoreFromTray);
    connect(m_hiding, &DesktopHiding::exitRequested, this, &Tmain_frm::exitSystem);
    // Nothing could bring the window back from a tray that went away: it goes to the task bar.
    connect(m_hiding, &DesktopHiding::trayLost, this, &Tmain_frm::minimiseLocked);
}

void Tmain_frm::setAutoHideMinutes(int minutes)
{
    m_hiding->setAutoHideMinutes(minutes);
}

void Tmain_frm::setAutoHideInterval(std::chrono::milliseconds interval)
{
    m_hiding->setAutoHideInterval(interval);
}

bool Tmain_frm::hideKeyAvailable() const
{
    return m_hiding->hideKeyAvailable();
}

QString Tmain_frm::hideKeyUnavailableReason() const
{
    return m_hiding->hideKeyUnavailableReason();
}

void Tmain_frm::hideToTray()
{
    m_context.session().shown = false;
    const bool inTray = m_hiding->trayUsable();
    m_hiding->windowHidden(inTray);
    if (inTray)
        hide();
    else
        minimiseLocked();
}

void Tmain_frm::minimiseLocked()
{
    // Without a tray the window must stay reachable from the task bar; with the lock on, what
    // it shows waits there for the password as it would in the tray.
    if (m_hiding->lockOn() && m_context.session().loggedIn)
        coverContents(true);
    showMinimized();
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
    Tpassword_frm &password = passwordPrompt();
    if (password.isVisible()) { // asked already: a second double click only brings it up
        password.raise();
        password.activateWindow();
        return;
    }
    if (m_hiding->lockOn() && !m_context.session().shown) {
        runModal(password);
        if (password.result() != QDialog::Accepted) {
            // Brought up from the task bar: back there, still locked.
            if (isVisible() && !isMinimized())
                showMinimized();
            return;
        }
    }
    // Shown before the window comes up, so that its coming up is not taken for a return from
    // the task bar that still needs the password.
    m_context.session().shown = true;
    m_hiding->windowBack();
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
        m_hiding->activationChanged(isActiveWindow(), isVisible() && !isMinimized());
    } else if (event->type() == QEvent::WindowStateChange && !m_context.session().shown && !isMinimized()
               && (static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized)) {
        // Hidden into the task bar (no tray) and brought back from there: the same way back
        // as from the tray, once the window system is done with the change.
        QTimer::singleShot(0, this, &Tmain_frm::restoreFromTray);
    }
}
