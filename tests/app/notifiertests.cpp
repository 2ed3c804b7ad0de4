// The desktop's notifications: the service on a private session bus of the test, or the
// tray's balloon when no service answers.

#include "common/testmain.h"

#include "app/platform/desktopnotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

namespace {

// Stands in for the desktop's notification service: records each call, or refuses it.
class FakeNotifications : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // When set, Notify answers with a D-Bus error instead of recording the call.
    bool refuse = false;
    QStringList received; // "title|text" per call

public slots:
    // Exported through ExportAllSlots as the Notify method. On refusal the caller gets an
    // AccessDenied error, and the 0 returned is not sent once an error reply has been given.
    // Otherwise the id is the number of calls so far, for example 1 for the first.
    uint Notify(const QString &appName, uint replacesId, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        Q_UNUSED(appName) Q_UNUSED(replacesId) Q_UNUSED(icon) Q_UNUSED(actions) Q_UNUSED(hints)
        Q_UNUSED(timeout)
        if (refuse) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("refused by the test"));
            return 0;
        }
        received << summary + QLatin1Char('|') + body;
        return uint(received.size());
    }
};

} // namespace

class NotifierTests : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void serviceOrFallback_data();
    void serviceOrFallback();

private:
    QProcess m_bus;
    // Filled by initTestCase from the daemon's first line of output.
    QString m_address; // empty without dbus-daemon
};

// One private bus serves all rows. Without dbus-daemon, m_address stays empty and the rows that
// need the bus are skipped.
void NotifierTests::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        return;
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                QStringLiteral("--print-address=1")});
    QByteArray line;
    while (!line.contains('\n') && m_bus.waitForReadyRead(5000))
        line += m_bus.readAllStandardOutput();
    m_address = QString::fromLatin1(line.trimmed());
}

void NotifierTests::cleanupTestCase()
{
    // The bus is killed outright, with up to 3 seconds to exit.
    if (m_bus.state() != QProcess::NotRunning) {
        m_bus.kill();
        m_bus.waitForFinished(3000);
    }
}

void NotifierTests::serviceOrFallback_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("needsBus");
    QTest::addColumn<DesktopNotifier::Route>("route");
    QTest::addColumn<bool>("serviceShows");
    QTest::addColumn<bool>("fallbackShows");
    QTest::newRow("service answers") << "answers" << true << DesktopNotifier::Route::Service << true << false;
    QTest::newRow("service refuses") << "refuses" << true << DesktopNotifier::Route::Service << false << true;
    // The bus is running but no one registers the service name, so the notifier must fall back.
    QTest::newRow("nobody owns the name") << "absent" << true << DesktopNotifier::Route::Fallback << false << true;
    QTest::newRow("no session bus") << "no bus" << false << DesktopNotifier::Route::Fallback << false << true;
}

void NotifierTests::serviceOrFallback()
{
    QFETCH(QString, situation);
    QFETCH(bool, needsBus);
    QFETCH(DesktopNotifier::Route, route);
    QFETCH(bool, serviceShows);
    QFETCH(bool, fallbackShows);
    if (needsBus && m_address.isEmpty())
        QSKIP("dbus-daemon is not installed (scripts/install-deps.sh installs it)");
    const QString service = QStringLiteral("org.example.test.Notifications");

    FakeNotifications fake;
    // Each data row needs its own connection name, because connectToBus with a name already in use
    // hands back the existing connection.
    const QString serviceConnection = QStringLiteral("fake-notifications-") + QString::fromLatin1(QTest::currentDataTag());
    QDBusConnection serviceBus = QDBusConnection::connectToBus(m_address, serviceConnection);
    const auto leave = qScopeGuard([&] { QDBusConnection::disconnectFromBus(serviceConnection); });
    // Only these two situations export the fake and take the name; for absent the name stays
    // unowned.
    if (situation == "answers" || situation == "refuses") {
        fake.refuse = situation == "refuses";
        QVERIFY(serviceBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &fake,
                                          QDBusConnection::ExportAllSlots));
        QVERIFY(serviceBus.registerService(service));
    }

    QStringList fallback;
    DesktopNotifier notifier([&](const QString &title, const QString &text) { fallback << title + '|' + text; },
                             needsBus ? m_address : QStringLiteral("unix:path=/nonexistent/bus"), service);
    QCOMPARE(notifier.notify("自动录入", "计划任务已自动录入 2 笔帐务。"), route);
    const QStringList shown{"自动录入|计划任务已自动录入 2 笔帐务。"};
    // Delivery is asynchronous, so the expected side is polled until it matches.
    if (serviceShows)
        QTRY_COMPARE(fake.received, shown);
    if (fallbackShows)
        QTRY_COMPARE(fallback, shown);
    // Nothing shows twice, and nothing through the route not taken.
    QTest::qWait(100);
    // After the short wait, the route not taken must have recorded nothing, and the taken one
    // exactly one entry.
    QCOMPARE(fake.received, serviceShows ? shown : QStringList());
    QCOMPARE(fallback, fallbackShows ? shown : QStringList());
}

FINANCE_TEST_OBJECT(NotifierTests)
#include "notifiertests.moc"
