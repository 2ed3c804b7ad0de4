/*
 * Starts a private X display for tests. It first checks that Xvfb, trayer and xdotool are on the
 * PATH. It then launches Xvfb, which picks its own display number, and reads that number from
 * Xvfb's standard output. Next it launches trayer with DISPLAY pointing at that server and polls
 * over xcb until the tray selection of screen 0 has an owner. start must succeed before display()
 * holds a value, and the destructor stops the tray before the server.
 */
#include "virtualdesktop.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Asks the child to terminate and waits up to 3 s, then kills it and waits another 3 s. A process
// that is not running is left alone, so this can be called on one that never started or already
// failed.
void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

} // namespace

VirtualDesktop::~VirtualDesktop()
{
    // The tray, an X client of the server, is stopped before the server itself.
    stop(m_tray);
    stop(m_server);
}

bool VirtualDesktop::start(QString *whyNot)
{
    // All three tools are checked before anything is launched, so a missing one fails with no
    // child process started; xdotool is only checked here, not run.
    for (const char *program : {"Xvfb", "trayer", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) {
            *whyNot = QStringLiteral("%1 is not installed (scripts/install-deps.sh installs it)")
                          .arg(QLatin1String(program));
            return false;
        }
    }
    // With -displayfd the server takes the first free display number and writes it once it
    // accepts connections; two test runs at once get two displays.
    m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                            QStringLiteral("-screen"), QStringLiteral("0"),
                                            QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp")});
    // Standard output is gathered until a newline arrives, since the number may come in more than
    // one read. Each wait gets only what is left of the 10 s deadline, so the whole loop is
    // bounded by it.
    QByteArray announced;
    const QDeadlineTimer deadline(10000);
    while (!announced.contains('\n') && !deadline.hasExpired()
           && m_server.waitForReadyRead(int(deadline.remainingTime())))
        announced += m_server.readAllStandardOutput();
    // No newline means the deadline passed or Xvfb exited. Its stderr becomes the reason, and the
    // server is stopped so no half-started Xvfb lingers.
    if (!announced.contains('\n')) {
        *whyNot = QStringLiteral("Xvfb did not start: %1")
                      .arg(QString::fromLocal8Bit(m_server.readAllStandardError()));
        stop(m_server);
        return false;
    }
    // Example: Xvfb writes "1\n", trimming leaves "1", and m_display becomes ":1".
    m_display = QLatin1Char(':') + QString::fromLatin1(announced.trimmed());

    // trayer inherits the test's environment with only DISPLAY replaced, so it connects to the new
    // server and not to any display the runner has.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    m_tray.setProcessEnvironment(environment);
    m_tray.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("bottom"),
                                            QStringLiteral("--align"), QStringLiteral("right"),
                                            QStringLiteral("--widthtype"), QStringLiteral("request"),
                                            QStringLiteral("--height"), QStringLiteral("28")});
    // On this failure both children keep running until the destructor stops them.
    if (!m_tray.waitForStarted(5000) || !waitForTray(10000)) {
        *whyNot = QStringLiteral("trayer did not take the tray of %1: %2")
                      .arg(m_display, QString::fromLocal8Bit(m_tray.readAllStandardError()));
        return false;
    }
    return true;
}

// Opens its own xcb connection to m_display and checks about every 50 ms whether the tray
// selection has an owner. It stops at the first owner seen, at the deadline, or on a connection
// error, and returns whether an owner was seen.
bool VirtualDesktop::waitForTray(int milliseconds) const
{
    // The tray is up once someone owns the selection of the screen's tray.
    xcb_connection_t *connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
    const QByteArray selection("_NET_SYSTEM_TRAY_S0");
    bool owned = false;
    const QDeadlineTimer deadline(milliseconds);
    while (!xcb_connection_has_error(connection) && !owned && !deadline.hasExpired()) {
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(selection.size()), selection.constData()),
            nullptr);
        if (atom) {
            xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
                connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
            // A null reply or XCB_NONE both count as no owner yet.
            owned = owner && owner->owner != XCB_NONE;
            // xcb replies are malloc'd and belong to the caller.
            std::free(owner);
            std::free(atom);
        }
        if (!owned)
            QThread::msleep(50);
    }
    // Also needed when the connection failed, since xcb_connect returns a connection object even
    // then.
    xcb_disconnect(connection);
    return owned;
}
