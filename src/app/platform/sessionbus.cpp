/*
 * Asks the session bus whether the name has an owner; no connection or a failed call gives false.
 */
#include "app/platform/sessionbus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

bool SessionBus::hasService(const QString &name)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(name).value();
}
