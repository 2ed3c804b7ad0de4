#pragma once

#include <QProcess>
#include <QString>

// An X display of a test's own: Xvfb on a free display number with trayer as its tray, both
// child processes of the test that end with this object.
class VirtualDesktop
{
public:
    VirtualDesktop() = default;
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop &) = delete;
    VirtualDesktop &operator=(const VirtualDesktop &) = delete;

    // False, with the reason, when the display or its tray cannot be started.
    bool start(QString *whyNot);
    // ":N", for DISPLAY.
    QString display() const { return m_display; }

private:
    bool waitForTray(int milliseconds) const;

    QProcess m_server;
    QProcess m_tray;
    QString m_display;
};
