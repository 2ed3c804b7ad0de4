/*
 * Shows a message through a desktop notification service over D-Bus, or through the fallback
 * callback when that service cannot be reached or refuses the call. The constructor opens a
 * private bus connection under a unique name when an address is given, and the destructor closes
 * it. notify finds the bus by that name and checks that the service is registered. It then sends
 * Notify without waiting, and a watcher runs the fallback later if the reply is an error.
 */
#include "app/platform/desktopnotifier.h"

#include "app/platform/platformtr.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QUuid>
#include <QVariantMap>

namespace {

QDBusConnection busOf(const QString &connectionName)
{
    return connectionName.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(connectionName);
}

} // namespace

DesktopNotifier::DesktopNotifier(Fallback fallback, const QString &busAddress, const QString &service,
                                 QObject *parent)
    : QObject(parent), m_fallback(std::move(fallback)), m_busAddress(busAddress), m_service(service)
{
    if (!busAddress.isEmpty()) {
        // A fresh UUID gives each notifier its own connection name, so two notifiers never share
        // one connection or close each other's.
        m_connectionName = QStringLiteral("notifier-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QDBusConnection::connectToBus(busAddress, m_connectionName);
    }
}

DesktopNotifier::~DesktopNotifier()
{
    if (!m_connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
}

DesktopNotifier::Route DesktopNotifier::notify(const QString &title, const QString &text)
{
    emit notified(title, text);
    const QDBusConnection bus = busOf(m_connectionName);
    // When there is no connection or nobody owns the service name, the fallback runs at once and
    // nothing is sent.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(m_service)) {
        if (m_fallback)
            m_fallback(title, text);
        return Route::Fallback;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, QStringLiteral("/org/freedesktop/Notifications"),
                                                       QStringLiteral("org.freedesktop.Notifications"),
                                                       QStringLiteral("Notify"));
    // Notify's arguments in order: application name, replaces-id 0 for a new notification, icon
    // name, summary, body, no actions, no hints, and an expiry of -1, which leaves the timeout to
    // the server.
    call << PlatformTr::tr("墨篱家庭财务软件") << 0u << QStringLiteral("moli-finance") << title << text
         << QStringList() << QVariantMap() << -1;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    // Title and text are captured by value because the lambda runs after notify has returned;
    // deleteLater frees the watcher once the reply arrives.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, title, text](QDBusPendingCallWatcher *done) {
        done->deleteLater();
        if (done->isError() && m_fallback)
            m_fallback(title, text);
    });
    return Route::Service;
}
