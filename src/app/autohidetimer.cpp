/*
 * Wraps a single-shot QTimer whose timeout is passed on as expired; setInterval sets the wait and
 * activationChanged starts or stops it.
 */
#include "app/autohidetimer.h"

#include <algorithm>
#include <limits>

AutoHideTimer::AutoHideTimer(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AutoHideTimer::expired);
}

void AutoHideTimer::setInterval(std::chrono::milliseconds interval)
{
    using std::chrono::milliseconds;
    // QTimer counts in int: 99999 minutes, 5999940000 ms, is clamped to 2147483647 ms.
    m_interval = std::clamp(interval, milliseconds(0), milliseconds(std::numeric_limits<int>::max()));
    if (m_interval.count() == 0)
        m_timer.stop();
    else
        m_timer.setInterval(m_interval); // a running timer starts again with the new time
}

void AutoHideTimer::activationChanged(bool active, bool onScreen, bool dialogOpen)
{
    if (active || dialogOpen)
        m_timer.stop();
    else if (onScreen && m_interval.count() > 0)
        m_timer.start();
}
