#include "app/startupprobe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

class FirstPaint : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // The wall clock, which the benchmark also reads just before it starts the
            // program: the two are comparable across processes.
            timespec now = {};
            clock_gettime(CLOCK_REALTIME, &now);
            std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

bool StartupProbe::wanted()
{
    return qEnvironmentVariableIsSet("FINANCE_STARTUP_PROBE");
}

void StartupProbe::watch(QObject *window)
{
    if (wanted())
        window->installEventFilter(new FirstPaint(window));
}
