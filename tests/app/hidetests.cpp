/*
 * Tests hiding that needs no real desktop. It covers AutoHideTimer on its own, and a Tmain_frm
 * that hides after inactivity, stays hidden, comes forward on a second start, shows the hide
 * notice, minimises without a tray and reports the hide key unavailable without X11. Each window
 * test builds a fresh TestHome, passes a factory that yields no windows, and answers the password
 * prompt by its class name through ModalAnswerer. onARealDesktop runs the X11 and tray tests of
 * DesktopHideTests in a child copy of this program on a virtual display, and fails if that child
 * fails.
 */
#include "common/scopedenvironment.h"
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "modalanswerer.h"
#include "virtualdesktop.h"

#include "app/autohidetimer.h"
#include "app/platform/globalhotkey.h"
#include "app/platform/instancechannel.h"
#include "app/ui/hotkey_hit_frm.h"
#include "app/ui/main_frm.h"
#include "data/ui/dialogopenguard.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include <optional>

using namespace std::chrono_literals;

namespace {

Tmain_frm::WindowFactory noWindows()
{
    // Answers every window kind, context and parent with nullptr.
    return [](WindowKind, AppContext &, QWidget *) { return nullptr; };
}

// Takes the activation away from the window, as a click into another program's window does.
void activateSomethingElse(QWidget &other)
{
    other.setWindowTitle(QStringLiteral("another program"));
    other.resize(200, 100);
    other.show();
    other.activateWindow();
}

// Callers pass 907535, which these tests use as the password the test home accepts.
void answerPassword(QWidget *prompt, const QString &password)
{
    prompt->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(password);
    WidgetSteps::click(prompt, "ok_btn");
}

} // namespace

class HideTests : public QObject
{
    Q_OBJECT
private slots:
    void autoHideTimerFollowsActivation_data();
    void autoHideTimerFollowsActivation();
    void autoHideIntervalsBeyondATimerDoNotFireEarly();
    void autoHideHidesAfterTheInterval_data();
    void autoHideHidesAfterTheInterval();
    void autoHideLeavesAHiddenWindowHidden_data();
    void autoHideLeavesAHiddenWindowHidden();
    void secondStartBringsTheWindowForward_data();
    void secondStartBringsTheWindowForward();
    void noticeWritesTheHintAsTheBoxSays_data();
    void noticeWritesTheHintAsTheBoxSays();
    void withoutATrayHidingMinimisesAndKeepsTheLock();
    void hideKeyIsUnavailableWithoutX11_data();
    void hideKeyIsUnavailableWithoutX11();
    void onARealDesktop();
};

void HideTests::autoHideTimerFollowsActivation_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("countingBefore");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("onScreen");
    QTest::addColumn<bool>("dialogOpen");
    QTest::addColumn<bool>("counting");
    QTest::newRow("another program activated") << 60000 << false << false << true << false << true;
    QTest::newRow("activated again") << 60000 << true << true << true << false << false;
    QTest::newRow("a dialog took the activation") << 60000 << true << false << true << true << false;
    QTest::newRow("minimised") << 60000 << false << false << false << false << false;
    QTest::newRow("minimised while counting") << 60000 << true << false << false << false << true;
    QTest::newRow("never hides") << 0 << false << false << true << false << false;
}

// Each row starts from a fresh timer. With countingBefore set, the call for inactive, on screen
// and no dialog starts the count first, so the row's call shows whether a change stops it. For
// example, "minimised while counting" keeps counting, while "minimised" from rest never starts.
void HideTests::autoHideTimerFollowsActivation()
{
    QFETCH(int, interval);
    QFETCH(bool, countingBefore);
    QFETCH(bool, active);
    QFETCH(bool, onScreen);
    QFETCH(bool, dialogOpen);
    AutoHideTimer timer;
    timer.setInterval(std::chrono::milliseconds(interval));
    if (countingBefore) {
        timer.activationChanged(false, true, false);
        QVERIFY(timer.isRunning());
    }
    timer.activationChanged(active, onScreen, dialogOpen);
    QTEST(timer.isRunning(), "counting");
}

void HideTests::autoHideIntervalsBeyondATimerDoNotFireEarly()
{
    AutoHideTimer timer;
    QSignalSpy expired(&timer, &AutoHideTimer::expired);
    // What a missing [hideMinute] asks for: more milliseconds than a timer can count.
    timer.setInterval(99999min);
    // 99999 minutes is 5,999,940,000 ms, more than the 2,147,483,647 an int can hold. Even so,
    // counting must start, and nothing may fire within 200 ms.
    timer.activationChanged(false, true, false);
    QVERIFY(timer.isRunning());
    QVERIFY(!expired.wait(200));

    // A short interval fires once; a change to 0 while counting stops it.
    timer.setInterval(30ms);
    timer.activationChanged(false, true, false);
    QVERIFY(expired.wait(2000));
    // After firing, the timer has stopped, so each count gives one expiry.
    QVERIFY(!timer.isRunning());
    // Counting starts again so that the change to 0 has a running count to stop. The final count
    // of one proves that the stopped count never fired.
    timer.activationChanged(false, true, false);
    timer.setInterval(0ms);
    QVERIFY(!timer.isRunning());
    QVERIFY(!expired.wait(200));
    QCOMPARE(expired.count(), 1);
}

void HideTests::autoHideHidesAfterTheInterval_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("dialog"); // when a dialog of the program opens
    QTest::addColumn<bool>("hides");
    QTest::newRow("after the interval") << 100 << "none" << true;
    QTest::newRow("never with 0") << 0 << "none" << false;
    QTest::newRow("not while a dialog is open") << 100 << "before" << false;
    QTest::newRow("not when a dialog opened while counting") << 300 << "while counting" << false;
}

// The interval column is in ms. The "while counting" row uses 300 so that the guard opens well
// before the count could end.
void HideTests::autoHideHidesAfterTheInterval()
{
    QFETCH(int, interval);
    QFETCH(QString, dialog);
    QFETCH(bool, hides);
    ScriptedPrompt prompt;
    TestHome home;
    Session &session = home.context().session();
    Tmain_frm window(home.context(), noWindows());
    window.setAutoHideInterval(std::chrono::milliseconds(interval));
    window.show();
    window.activateWindow();
    QTRY_VERIFY(window.isActiveWindow());

    // While a DialogOpenGuard lives, the session has a dialog open. The optional lets each row
    // open one at its own moment, or not at all.
    std::optional<DialogOpenGuard> open;
    if (dialog == "before")
        open.emplace(session);
    QWidget other;
    activateSomethingElse(other);
    QTRY_VERIFY(!window.isActiveWindow());
    if (dialog == "while counting")
        open.emplace(session);
    if (hides) {
        QTRY_VERIFY(!session.shown);
        // No tray on this platform: hidden into the task bar.
        QVERIFY(window.isMinimized());
    } else {
        // Waits the interval plus 300 ms, for example 400 ms for 100, so a hide that should not
        // happen has had time to happen.
        QTest::qWait(interval + 300);
        QVERIFY(session.shown);
        QVERIFY(window.isVisible() && !window.isMinimized());
    }
}

void HideTests::autoHideLeavesAHiddenWindowHidden_data()
{
    QTest::addColumn<QString>("lock");
    QTest::newRow("lock off") << "0";
    QTest::newRow("lock on") << "1";
}

void HideTests::autoHideLeavesAHiddenWindowHidden()
{
    QFETCH(QString, lock);
    ScriptedPrompt prompt;
    TestHome home;
    home.context().settings().setIniValue("hideLock", "hideLock", lock);
    Tmain_frm window(home.context(), noWindows());
    window.setAutoHideInterval(300ms);
    window.show();
    window.activateWindow();
    QTRY_VERIFY(window.isActiveWindow());
    QWidget other;
    activateSomethingElse(other);
    QTRY_VERIFY(!window.isActiveWindow());
    // Hidden while the timer counts (by the hide key, pressed in another program's window).
    window.hideToTray();
    QVERIFY(!home.context().session().shown);
    QVERIFY(window.isMinimized());

    // Nobody asked for the window: the ledger does not come back by itself, with or
    // without the password.
    ModalAnswerer password("Tpassword_frm", [](QWidget *prompt) { answerPassword(prompt, "907535"); });
    // 800 ms is well beyond the 300 ms interval, so the pending expiry has had its chance to act.
    // No prompt means nothing tried to show the ledger.
    QTest::qWait(800);
    QVERIFY(!home.context().session().shown);
    QVERIFY(window.isMinimized());
    QCOMPARE(password.count(), 0);
}

void HideTests::secondStartBringsTheWindowForward_data()
{
    QTest::addColumn<QString>("lock");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<int>("prompts");
    QTest::newRow("hidden, lock off") << "0" << true << 0;
    QTest::newRow("hidden, lock on") << "1" << true << 1;
    QTest::newRow("on screen, lock on") << "1" << false << 0;
}

void HideTests::secondStartBringsTheWindowForward()
{
    QFETCH(QString, lock);
    QFETCH(bool, hidden);
    ScriptedPrompt prompt;
    TestHome home;
    home.context().settings().setIniValue("hideLock", "hideLock", lock);
    // An interval of 0 never hides, as the timer rows show, so auto-hide cannot interfere with the
    // window here.
    home.context().settings().setIniValue("hideMinute", "hideMinute", "0");
    Tmain_frm window(home.context(), noWindows());
    window.show();
    // As the program wires it: the copy that runs listens in its program folder.
    InstanceChannel channel;
    QVERIFY(channel.listen(home.home()));
    // A request arriving on the channel calls comeForward on the window.
    connect(&channel, &InstanceChannel::comeForwardRequested, &window, &Tmain_frm::comeForward);
    if (hidden) {
        window.hideToTray();
        QVERIFY(!home.context().session().shown);
    } else {
        window.showMinimized(); // by the user, from its title bar
    }

    ModalAnswerer password("Tpassword_frm", [](QWidget *prompt) { answerPassword(prompt, "907535"); });
    // Asks through the channel from this same process, standing in for a second start. Only a
    // window that is hidden with the lock on asks for the password; one minimised by the user just
    // comes back.
    QVERIFY(InstanceChannel::askToComeForward(home.home()));
    QTRY_VERIFY(window.isVisible() && !window.isMinimized());
    QVERIFY(home.context().session().shown);
    QVERIFY(window.centralWidget()->isVisible());
    QTEST(password.count(), "prompts");
}

void HideTests::noticeWritesTheHintAsTheBoxSays_data()
{
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<QString>("hint");
    QTest::newRow("知道了 with the box ticked") << true << false << "0";
    QTest::newRow("知道了 without the box") << false << false << "1";
    QTest::newRow("Esc writes nothing") << true << true << "1";
}

void HideTests::noticeWritesTheHintAsTheBoxSays()
{
    QFETCH(bool, tick);
    QFETCH(bool, escape);
    TestHome home;
    const IniFile &settings = home.context().settings();
    QCOMPARE(settings.GetIniValue("HotKey", "HotKeyHint"), QString("1")); // as delivered
    Thotkey_hit_frm notice(home.context());
    notice.prepare(true);
    bool flagWhileShown = false;
    // The handler is registered before exec, which blocks until the notice closes. It records
    // whether the session counts the notice as an open dialog while it shows. Esc leaves the hint
    // at "1" even with the box ticked.
    WidgetSteps::whenModal([&](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), QString("隐藏提示"));
        flagWhileShown = home.context().session().dialogOpen();
        WidgetSteps::child<QCheckBox>(dialog, "nohint_chk")->setChecked(tick);
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            WidgetSteps::click(dialog, "ok_btn");
    });
    notice.exec();
    QVERIFY(flagWhileShown);
    QVERIFY(!home.context().session().dialogOpen());
    QTEST(settings.GetIniValue("HotKey", "HotKeyHint"), "hint");
}

void HideTests::withoutATrayHidingMinimisesAndKeepsTheLock()
{
    // Where a tray exists, hideToTray uses the tray instead of the task bar, so this test runs
    // only where there is none.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("this platform has a tray");
    ScriptedPrompt prompt;
    TestHome home;
    Session &session = home.context().session();
    Tmain_frm window(home.context(), noWindows());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    window.hideToTray();
    QVERIFY(window.isMinimized());
    QVERIFY(!session.shown);
    // What it holds waits for the password: nothing of the ledger shows on the task bar's
    // preview or when the window comes up.
    QVERIFY(!window.centralWidget()->isVisible());
    QVERIFY(!window.menuBar()->isEnabled());

    // Brought up from the task bar: the password first; 取消 sends it back, still locked.
    int asked = 0;
    // The first prompt is cancelled and the second answered, so the two showNormal calls check
    // both outcomes in turn.
    ModalAnswerer password("Tpassword_frm", [&asked](QWidget *prompt) {
        if (++asked == 1)
            WidgetSteps::click(prompt, "cancel_btn");
        else
            answerPassword(prompt, "907535");
    });
    window.showNormal();
    QTRY_COMPARE(asked, 1);
    QTRY_VERIFY(window.isMinimized());
    QVERIFY(!session.shown);
    QVERIFY(!window.centralWidget()->isVisible());

    window.showNormal();
    QTRY_VERIFY(session.shown);
    QCOMPARE(asked, 2);
    QVERIFY(!window.isMinimized());
    QVERIFY(window.centralWidget()->isVisible());
    QVERIFY(window.menuBar()->isEnabled());
}

void HideTests::hideKeyIsUnavailableWithoutX11_data()
{
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QString>("reason");
    // An empty WAYLAND_DISPLAY expects the reason given when there is no X server, while
    // "wayland-0" expects the Wayland reason.
    QTest::newRow("no X server") << QByteArray() << "这个桌面不支持全局按键，隐藏键在这个桌面上不可用。";
    QTest::newRow("Wayland session") << QByteArray("wayland-0")
                                     << "Wayland 桌面不允许程序设置全局按键，隐藏键在这个桌面上不可用。";
}

void HideTests::hideKeyIsUnavailableWithoutX11()
{
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QString, reason);
    // Both variables hold the row's values only for this scope. With a null connection the key
    // cannot register, and the reason it gives follows these variables.
    const ScopedEnvironment wayland("WAYLAND_DISPLAY", waylandDisplay);
    const ScopedEnvironment session("XDG_SESSION_TYPE", QByteArray());
    GlobalHotKey key(nullptr);
    QVERIFY(!key.regHotkey("F8"));
    QVERIFY(!key.isAvailable());
    QCOMPARE(key.unavailableReason(), reason);

    // The main window tells the settings page the same.
    TestHome home;
    Tmain_frm window(home.context(), noWindows());
    // A window built in the same environment must report the same unavailable state and reason.
    QVERIFY(!window.hideKeyAvailable());
    QCOMPARE(window.hideKeyUnavailableReason(), reason);
}

void HideTests::onARealDesktop()
{
    // The hide key and the tray need an X server and a tray: the tests of DesktopHideTests
    // run in a second copy of this program on a display of its own.
    VirtualDesktop desktop;
    QString whyNot;
    if (!desktop.start(&whyNot))
        QSKIP(qPrintable("no display for the hide key and tray tests: " + whyNot));
    // The child inherits this environment, plus the virtual display, the xcb platform and the name
    // of the test object it should run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", desktop.display());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert(TestObjects::desktopVariable(), "DesktopHideTests");
    // The test display is the whole desktop: no Wayland beside it, and no session bus that
    // would hand the tray icon to the developer's own desktop.
    for (const char *name : {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(name);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    // Waits up to 300000 ms, which is five minutes. A child still running then is killed and
    // waited for, so its output can still be read.
    const bool finished = child.waitForFinished(300000);
    if (!finished) {
        child.kill();
        child.waitForFinished();
    }
    // The channels are merged, so this holds the child's standard output and its errors together.
    const QString output = QString::fromUtf8(child.readAll());
    // A failure message is cut short by the test library: the child's lines go out whole first.
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        for (const QString &line : output.split('\n'))
            qInfo("desktop: %s", qPrintable(line));
    }
    QVERIFY2(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable("on " + desktop.display() + ":\n" + output));
    // On success, only the child's Totals lines are echoed, each tagged with the display it ran
    // on.
    for (const QString &line : output.split('\n')) {
        if (line.startsWith("Totals:"))
            qInfo("desktop tests on %s: %s", qPrintable(desktop.display()), qPrintable(line));
    }
}

FINANCE_TEST_OBJECT(HideTests)
#include "hidetests.moc"
