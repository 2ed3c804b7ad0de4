#pragma once

#include <QObject>
#include <QString>

#include <functional>

// Tells the user about something that happened while the window was out of sight: through
// the desktop's notification service when one answers on the session bus, else through the
// fallback (the tray's balloon). The call to the service does not wait: should it fail, the
// fallback still shows the message.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    using Fallback = std::function<void(const QString &title, const QString &text)>;

    static QString standardService() { return QStringLiteral("org.freedesktop.Notifications"); }

    // busAddress empty: the session bus. service: the name the notification service owns.
    explicit DesktopNotifier(Fallback fallback, const QString &busAddress = QString(),
                             const QString &service = standardService(), QObject *parent = nullptr);
    ~DesktopNotifier() override;

    enum class Route { Service, Fallback };
    Q_ENUM(Route)
    // The route taken; a service that refuses the call afterwards still ends in the fallback.
    Route notify(const QString &title, const QString &text);

signals:
    // Every message passed on, whichever way it went.
    void notified(const QString &title, const QString &text);

private:
    Fallback m_fallback;
    QString m_connectionName; // empty for the session bus
    QString m_busAddress;
    QString m_service;
};
