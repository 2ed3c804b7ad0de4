// The hide key and the tray on a real X display (with a tray), run by HideTests::onARealDesktop
// in a copy of this program of their own.

#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "modalanswerer.h"

#include "app/platform/globalhotkey.h"
#include "app/ui/main_frm.h"
#include "data/ui/dialogopenguard.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScopeGuard>
#include <QSystemTrayIcon>
#include <QTest>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <optional>

namespace {

xcb_connection_t *programConnection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// What the hand on the keyboard and the mouse does, through the X server.
bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// The first key that gives the symbol on the server's keyboard.
xcb_keycode_t keycodeOf(xcb_connection_t *connection, xcb_keysym_t symbol)
{
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(connection);
    xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, symbol);
    const xcb_keycode_t first = codes ? codes[0] : 0;
    std::free(codes);
    xcb_key_symbols_free(symbols);
    return first;
}

// Grabs or lets go of a key for another program, and waits until the server has done it.
bool grabAs(xcb_connection_t *program, xcb_keycode_t keycode, std::uint16_t modifiers)
{
    xcb_generic_error_t *error = xcb_request_check(
        program, xcb_grab_key_checked(program, 1, rootOf(program), modifiers, keycode, XCB_GRAB_MODE_ASYNC,
                                      XCB_GRAB_MODE_ASYNC));
    const bool granted = !error;
    std::free(error);
    return granted;
}

void ungrabAs(xcb_connection_t *program, xcb_keycode_t keycode, std::uint16_t modifiers)
{
    std::free(xcb_request_check(program, xcb_ungrab_key_checked(program, keycode, rootOf(program), modifiers)));
}

// The modifier and lock state the server holds now.
std::uint16_t keyboardState()
{
    xcb_connection_t *connection = programConnection();
    xcb_query_pointer_reply_t *pointer =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, rootOf(connection)), nullptr);
    const std::uint16_t state = pointer ? pointer->mask : 0;
    std::free(pointer);
    return state;
}

// A window of another program with the keyboard focus: the hide key then reaches this
// program only through its grab.
class OtherProgramWindow
{
public:
    OtherProgramWindow() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, rootOf(m_connection), 900, 100, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(m_connection, window);
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    ~OtherProgramWindow() { xcb_disconnect(m_connection); }
    OtherProgramWindow(const OtherProgramWindow &) = delete;
    OtherProgramWindow &operator=(const OtherProgramWindow &) = delete;

    bool isValid() const { return !xcb_connection_has_error(m_connection); }

private:
    xcb_connection_t *m_connection;
};

// A logged-in main window on screen, hiding only by hand, with the settings given.
std::unique_ptr<Tmain_frm> shownWindow(TestHome &home, const QList<IniFile::Entry> &settings)
{
    home.context().settings().setIniValue("hideMinute", "hideMinute", "0");
    home.context().settings().setIniValues(settings);
    auto window = std::make_unique<Tmain_frm>(home.context(), [](WindowKind, AppContext &, QWidget *) {
        return nullptr;
    });
    window->show();
    window->activateWindow();
    return window;
}

// How many presses of the grabbed key reached the window (each after the window's own handling).
std::shared_ptr<int> countPresses(Tmain_frm &window)
{
    auto presses = std::make_shared<int>(0);
    auto *key = window.findChild<GlobalHotKey *>();
    if (!key)
        return presses;
    QObject::connect(key, &GlobalHotKey::pressed, &window, [presses] { ++*presses; });
    return presses;
}

} // namespace

class DesktopHideTests : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void hideKey_data();
    void hideKey();
    void noticeComesFirstUntilItsBoxIsTicked();
    void trayRestores_data();
    void trayRestores();
    void keyTakenByAnotherProgramIsReportedAndNotHalfGrabbed();
    // Last: it ends the display's tray.
    void trayGoingAwayBringsAHiddenWindowBackLocked();
};

void DesktopHideTests::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
}

void DesktopHideTests::hideKey_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("locks"); // lock keys pressed before the hide key
    QTest::addColumn<bool>("shownAfter");
    QTest::newRow("shown") << "shown" << QStringList() << false;
    QTest::newRow("shown, its window active") << "active" << QStringList() << false;
    QTest::newRow("NumLock on") << "shown" << QStringList{"Num_Lock"} << false;
    QTest::newRow("CapsLock and NumLock on") << "shown" << QStringList{"Caps_Lock", "Num_Lock"} << false;
    QTest::newRow("setting written in other words") << "f8 in the setting" << QStringList() << false;
    QTest::newRow("dialog open") << "dialog open" << QStringList() << true;
    QTest::newRow("setting changed to another key") << "other key in the setting" << QStringList() << true;
    QTest::newRow("already hidden: no notice, nothing") << "hidden" << QStringList() << false;
}

void DesktopHideTests::hideKey()
{
    QFETCH(QString, situation);
    QFETCH(QStringList, locks);
    QFETCH(bool, shownAfter);
    ScriptedPrompt prompt;
    TestHome home;
    Session &session = home.context().session();
    // The notice is on, so that a press that should do nothing would show it.
    const auto window = shownWindow(home, {{"HotKey", "HotKeyHint", situation == "hidden" ? "1" : "0"},
                                           {"HotKey", "showHotKey", "F8"}});
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY2(window->hideKeyAvailable(), qPrintable(window->hideKeyUnavailableReason()));
    const auto presses = countPresses(*window);
    ModalAnswerer notice("Thotkey_hit_frm", [](QWidget *dialog) { WidgetSteps::click(dialog, "ok_btn"); });

    std::optional<DialogOpenGuard> dialog;
    if (situation == "dialog open")
        dialog.emplace(session);
    else if (situation == "hidden")
        window->hideToTray();
    else if (situation == "other key in the setting")
        home.context().settings().setIniValue("HotKey", "showHotKey", "Ctrl+Alt+H");
    else if (situation == "f8 in the setting")
        home.context().settings().setIniValue("HotKey", "showHotKey", "f8");
    std::optional<OtherProgramWindow> elsewhere;
    if (situation != "active") {
        elsewhere.emplace();
        QVERIFY(elsewhere->isValid());
        QTRY_VERIFY(!window->isActiveWindow());
    }

    for (const QString &lock : locks)
        QVERIFY(xdotool({"key", lock}));
    const auto unlock = qScopeGuard([&locks] {
        for (const QString &lock : locks)
            xdotool({"key", lock});
    });
    if (locks.contains("Caps_Lock"))
        QVERIFY(keyboardState() & XCB_MOD_MASK_LOCK);
    if (locks.contains("Num_Lock"))
        QVERIFY(keyboardState() & XCB_MOD_MASK_2);

    QVERIFY(xdotool({"key", "F8"}));
    QTRY_COMPARE(*presses, 1);
    QCOMPARE(session.shown, shownAfter);
    QCOMPARE(window->isVisible(), shownAfter);
    QCOMPARE(notice.count(), 0);
}

void DesktopHideTests::noticeComesFirstUntilItsBoxIsTicked()
{
    ScriptedPrompt prompt;
    TestHome home;
    const auto window = shownWindow(home, {{"HotKey", "HotKeyHint", "1"}, {"hideLock", "hideLock", "0"}});
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    bool shownWithTheNotice = false;
    ModalAnswerer notice("Thotkey_hit_frm", [&](QWidget *dialog) {
        shownWithTheNotice = window->isVisible();
        WidgetSteps::child<QCheckBox>(dialog, "nohint_chk")->setChecked(true);
        WidgetSteps::click(dialog, "ok_btn");
    });
    QVERIFY(xdotool({"key", "F8"}));
    QTRY_VERIFY(!window->isVisible());
    QCOMPARE(notice.count(), 1);
    QVERIFY(shownWithTheNotice);
    QVERIFY(!home.context().session().shown);
    QCOMPARE(home.context().settings().GetIniValue("HotKey", "HotKeyHint"), QString("0"));

    window->restoreFromTray();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY(xdotool({"key", "F8"}));
    QTRY_VERIFY(!window->isVisible());
    QCOMPARE(notice.count(), 1);
}

void DesktopHideTests::trayRestores_data()
{
    QTest::addColumn<QString>("lock");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("doubleClick"); // else 还原 from the tray's menu
    QTest::addColumn<QString>("password"); // typed into the prompt, then 确认 (and 取消 if refused)
    QTest::addColumn<int>("prompts");
    QTest::addColumn<bool>("restored");
    QTest::newRow("lock off, double click") << "0" << true << true << "" << 0 << true;
    QTest::newRow("lock on, double click") << "1" << true << true << "907535" << 1 << true;
    QTest::newRow("lock on, 还原") << "1" << true << false << "907535" << 1 << true;
    QTest::newRow("lock on, wrong password") << "1" << true << false << "90753" << 1 << false;
    QTest::newRow("lock on, window not hidden") << "1" << false << false << "" << 0 << true;
}

void DesktopHideTests::trayRestores()
{
    QFETCH(QString, lock);
    QFETCH(bool, hidden);
    QFETCH(bool, doubleClick);
    QFETCH(QString, password);
    QFETCH(bool, restored);
    ScriptedPrompt prompt;
    TestHome home;
    const auto window = shownWindow(home, {{"hideLock", "hideLock", lock}});
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *tray = window->findChild<QSystemTrayIcon *>();
    QVERIFY(tray);
    QCOMPARE(tray->toolTip(), QString("墨篱家庭财务管理系统"));
    QStringList entries;
    for (const QAction *action : tray->contextMenu()->actions())
        entries << (action->isSeparator() ? "|" : action->text());
    QCOMPARE(entries, QStringList({"还原", "|", "退出"}));
    QTRY_VERIFY(tray->geometry().isValid());

    if (hidden) {
        window->hideToTray();
        QVERIFY(!window->isVisible());
    }
    ModalAnswerer prompts("Tpassword_frm", [&password](QWidget *dialog) {
        dialog->findChild<QLineEdit *>("Edit1")->setText(password);
        WidgetSteps::click(dialog, "ok_btn");
        if (dialog->isVisible())
            WidgetSteps::click(dialog, "cancel_btn");
    });
    if (doubleClick) {
        // On a busy machine the two clicks can arrive too far apart to make a double click;
        // a person would simply click again. The icon is looked up each time, as the tray moves
        // its icons when those of earlier windows go, and the pointer rests on it before the
        // clicks, so that the first press is not taken as the pointer's entry into the tray.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const QPoint icon = tray->geometry().center();
            QVERIFY(xdotool({"mousemove", QString::number(icon.x()), QString::number(icon.y())}));
            QTest::qWait(200);
            QVERIFY(xdotool({"click", "--repeat", "2", "--delay", "60", "1"}));
            const auto answered = [&] {
                return (home.context().session().shown && window->isVisible()) || prompts.count() > 0;
            };
            if (QTest::qWaitFor(answered, 3000))
                break;
        }
    } else {
        tray->contextMenu()->findChild<QAction *>("trayRestore_act")->trigger();
    }
    if (restored)
        QTRY_VERIFY(home.context().session().shown && window->isVisible());
    else
        QTRY_COMPARE(prompts.count(), 1);
    QTEST(prompts.count(), "prompts");
    QCOMPARE(home.context().session().shown, restored);
    QCOMPARE(window->isVisible(), restored);
    QCOMPARE(prompt.saw("密码错误，请重新输入"), !restored);
}

void DesktopHideTests::keyTakenByAnotherProgramIsReportedAndNotHalfGrabbed()
{
    GlobalHotKey key(programConnection());
    QVERIFY(!key.regHotkey("99999")); // the marker of a missing setting
    QCOMPARE(key.unavailableReason(), QString("设置中没有有效的隐藏键。"));

    // Another program holds F8 with no lock on; the locked states would still be free.
    xcb_connection_t *other = xcb_connect(nullptr, nullptr);
    xcb_connection_t *third = xcb_connect(nullptr, nullptr);
    const auto disconnect = qScopeGuard([other, third] {
        xcb_disconnect(other);
        xcb_disconnect(third);
    });
    QVERIFY(!xcb_connection_has_error(other) && !xcb_connection_has_error(third));
    const xcb_keycode_t f8 = keycodeOf(other, XK_F8);
    QVERIFY(f8 != 0);
    QVERIFY(grabAs(other, f8, 0));
    QVERIFY(!key.regHotkey("F8"));
    QVERIFY(!key.isAvailable());
    QCOMPARE(key.unavailableReason(), QString("隐藏键 F8 已被其他程序占用。"));

    // Nothing of the refused key stays grabbed: a third program gets F8 with CapsLock on.
    QVERIFY(grabAs(third, f8, XCB_MOD_MASK_LOCK));
    ungrabAs(third, f8, XCB_MOD_MASK_LOCK);

    // Once the other program lets go, the key is ours.
    ungrabAs(other, f8, 0);
    QVERIFY2(key.regHotkey("F8"), qPrintable(key.unavailableReason()));
    QVERIFY(key.isAvailable());
    QCOMPARE(key.unavailableReason(), QString());
}

void DesktopHideTests::trayGoingAwayBringsAHiddenWindowBackLocked()
{
    ScriptedPrompt prompt;
    TestHome home;
    const auto window = shownWindow(home, {{"hideLock", "hideLock", "1"}});
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *tray = window->findChild<QSystemTrayIcon *>();
    QVERIFY(tray);
    QTRY_VERIFY(tray->geometry().isValid());
    window->hideToTray();
    QVERIFY(!window->isVisible());

    // The tray's program goes away, as when it crashes or the panel is removed.
    xcb_connection_t *connection = programConnection();
    const QByteArray selection("_NET_SYSTEM_TRAY_S0");
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(selection.size()), selection.constData()), nullptr);
    QVERIFY(atom);
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    const xcb_window_t trayWindow = owner ? owner->owner : XCB_NONE;
    std::free(owner);
    std::free(atom);
    QVERIFY(trayWindow != XCB_NONE);
    std::free(xcb_request_check(connection, xcb_kill_client_checked(connection, trayWindow)));

    // Back on the task bar, its contents covered until the password is given.
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible() && window->isMinimized(), 10000);
    QVERIFY(!home.context().session().shown);
    QVERIFY(!window->centralWidget()->isVisible());
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());

    // Brought up from the task bar: through the password.
    ModalAnswerer password("Tpassword_frm", [](QWidget *dialog) {
        dialog->findChild<QLineEdit *>("Edit1")->setText("907535");
        WidgetSteps::click(dialog, "ok_btn");
    });
    window->showNormal();
    QTRY_VERIFY(home.context().session().shown);
    QCOMPARE(password.count(), 1);
    QVERIFY(window->centralWidget()->isVisible());
}

FINANCE_DESKTOP_TEST_OBJECT(DesktopHideTests)
#include "desktophidetests.moc"
