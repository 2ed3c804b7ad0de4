#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// Hides the main window after it has stood on screen without being the active window for the
// set time. It runs only while the window is on screen, inactive and no dialog of the program
// is open: any activation ends it, and so does a dialog, which keeps its owner busy.
class AutoHideTimer : public QObject
{
    Q_OBJECT
public:
    explicit AutoHideTimer(QObject *parent = nullptr);

    // 0 or less: never. Longer than a timer can count (the missing entry asks for 99999
    // minutes, some 69 days) is counted as the longest a timer can, some 24 days.
    void setInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds interval() const { return m_interval; }
    bool isRunning() const { return m_timer.isActive(); }

    // Every activation change of the window: onScreen is false while it is minimised or
    // hidden in the tray, which is not the inactivity this timer waits for.
    void activationChanged(bool active, bool onScreen, bool dialogOpen);
    void stop() { m_timer.stop(); }

signals:
    // Once per start; the timer is stopped by then.
    void expired();

private:
    QTimer m_timer;
    std::chrono::milliseconds m_interval{0};
};
