// Typing Chinese: when fcitx5 runs without its Qt 6 module the user is told once, and with
// the module pinyin typed into the dialogs reaches the ledger (on a display, a session bus and
// an fcitx5 of the test's own; the typing runs in DesktopInputMethodTests, in a second copy
// of this program).

#include "common/scopedenvironment.h"
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "virtualdesktop.h"

#include "app/platform/inputmethodcheck.h"
#include "app/ui/login_frm.h"
#include "app/ui/main_frm.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Ends the process gently first: terminate, wait up to 3 seconds, then kill and wait up to 3
// seconds more. A process that has already ended is left alone, so the scope guards below can call
// this whatever state the bus or fcitx5 is in.
void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

// A plugin folder with the input-context modules named.
QString pluginFolder(const QTemporaryDir &root, const QString &name, const QStringList &modules)
{
    const QString folder = root.filePath(name);
    QDir().mkpath(folder + "/platforminputcontexts");
    for (const QString &module : modules) {
        // Each module becomes an empty file under platforminputcontexts. An empty list still makes
        // the folder and its subfolder. If any file cannot be created, the caller gets an empty
        // string instead of the folder.
        QFile file(folder + "/platforminputcontexts/" + module);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
    }
    return folder;
}

} // namespace

class InputMethodTests : public QObject
{
    Q_OBJECT
private slots:
    void missingModuleFound_data();
    void missingModuleFound();
    void noticeComesOnceAfterTheLogin();
    void pinyinReachesTheLedgerThroughFcitx();
};

void InputMethodTests::missingModuleFound_data()
{
    QTest::addColumn<QString>("qtImModule");
    QTest::addColumn<QString>("xModifiers");
    QTest::addColumn<QString>("gtkImModule");
    QTest::addColumn<bool>("onBus");
    QTest::addColumn<QStringList>("modules"); // in the second of two plugin folders
    QTest::addColumn<bool>("missing");
    // qtOwn holds only modules other than fcitx's, so a folder with just these lacks the fcitx
    // module; withFcitx adds it.
    const QStringList qtOwn{"libcomposeplatforminputcontextplugin.so", "libibusplatforminputcontextplugin.so"};
    const QStringList withFcitx = qtOwn + QStringList{"libfcitx5platforminputcontextplugin.so"};
    QTest::newRow("fcitx asked for, no module") << "fcitx" << "" << "" << false << qtOwn << true;
    QTest::newRow("fcitx5 asked for, no module") << "fcitx5" << "" << "" << false << qtOwn << true;
    QTest::newRow("fcitx asked for, module there") << "fcitx" << "" << "" << false << withFcitx << false;
    QTest::newRow("only XMODIFIERS names fcitx") << "" << "@im=fcitx" << "" << false << qtOwn << true;
    QTest::newRow("only GTK names fcitx") << "" << "" << "fcitx" << false << qtOwn << true;
    // No variable names fcitx here, so onBus alone is what makes the case count as missing.
    QTest::newRow("only the bus knows fcitx5") << "" << "" << "" << true << qtOwn << true;
    QTest::newRow("bus knows fcitx5, module there") << "" << "" << "" << true << withFcitx << false;
    // QT_IM_MODULE set to ibus decides the case even though XMODIFIERS, GTK_IM_MODULE and the bus
    // all name fcitx, so no module is reported missing.
    QTest::newRow("ibus chosen for Qt beside fcitx") << "ibus" << "@im=fcitx" << "fcitx" << true << qtOwn << false;
    QTest::newRow("ibus desktop") << "ibus" << "@im=ibus" << "ibus" << false << qtOwn << false;
    QTest::newRow("no input method") << "" << "" << "" << false << qtOwn << false;
    QTest::newRow("no plugin folder at all") << "fcitx" << "" << "" << false << QStringList() << true;
}

void InputMethodTests::missingModuleFound()
{
    QFETCH(QString, qtImModule);
    QFETCH(QString, xModifiers);
    QFETCH(QString, gtkImModule);
    QFETCH(bool, onBus);
    QFETCH(QStringList, modules);
    QTemporaryDir root;
    // A default QProcessEnvironment starts empty, so this machine's own variables cannot reach the
    // check; rows that leave a variable unset insert an empty string for it.
    QProcessEnvironment environment;
    environment.insert("QT_IM_MODULE", qtImModule);
    environment.insert("XMODIFIERS", xModifiers);
    environment.insert("GTK_IM_MODULE", gtkImModule);
    // The module is found in any of Qt's plugin folders, not only the first.
    const QStringList folders{pluginFolder(root, "first", {}), pluginFolder(root, "second", modules)};
    QTEST(InputMethodCheck::fcitxModuleMissing(InputMethodCheck::fromEnvironment(environment, onBus, folders)),
          "missing");
}

void InputMethodTests::noticeComesOnceAfterTheLogin()
{
    ScriptedPrompt prompt;
    TestHome home;
    // Set before the window is built, because the loop below expects exactly one message after
    // each login.
    home.context().settings().setIniValue("welcome", "isWelcome", "0");
    // QT_IM_MODULE is fcitx only while this object lives.
    const ScopedEnvironment imModule("QT_IM_MODULE", "fcitx");
    // Qt's plugin folders without any input module, whatever this machine has installed.
    QTemporaryDir plugins;
    // Library paths are process-wide, so the guard puts them back when the test ends, even after a
    // failed QCOMPARE.
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    const auto restore = qScopeGuard([libraryPaths] { QCoreApplication::setLibraryPaths(libraryPaths); });
    QCoreApplication::setLibraryPaths({plugins.path()});

    // Two starts on the same home share one prompt. After the second, prompt.messages must still
    // hold one message, so the notice is not repeated, and the setting checked below records that
    // it was shown.
    for (int start = 1; start <= 2; ++start) {
        // The window factory given here returns nullptr for any kind it is asked for.
        Tmain_frm window(home.context(), [](WindowKind, AppContext &, QWidget *) { return nullptr; });
        // The signal is emitted directly, without filling in the login window.
        emit window.loginWindow()->loggedIn();
        QTest::qWait(200); // the start timer, then what comes after the login
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.messages.first().second, InputMethodCheck::notice());
        QVERIFY(prompt.messages.first().second.contains("fcitx5-frontend-qt6"));
    }
    QCOMPARE(home.context().settings().GetIniValue("inputMethod", "fcitxNoticeShown"), QString("1"));
}

void InputMethodTests::pinyinReachesTheLedgerThroughFcitx()
{
    for (const char *program : {"fcitx5", "dbus-daemon", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed (scripts/install-deps.sh installs it)")
                                 .arg(QLatin1String(program))));
    }
    // The same check the program makes, over Qt's real plugin folders. Without the fcitx module,
    // keys could not reach the program through fcitx5, so the test skips rather than fails.
    InputMethodCheck::Desktop withFcitx;
    withFcitx.qtImModule = "fcitx";
    withFcitx.pluginFolders = QCoreApplication::libraryPaths();
    if (InputMethodCheck::fcitxModuleMissing(withFcitx))
        QSKIP("Qt 6 has no fcitx5 module (fcitx5-frontend-qt6, which scripts/install-deps.sh installs)");
    VirtualDesktop desktop;
    QString whyNot;
    if (!desktop.start(&whyNot))
        QSKIP(qPrintable("no display for the input-method test: " + whyNot));

    // A session bus of the test's own, and fcitx5 on it with pinyin as the second input method.
    QProcess bus;
    // --print-address=1 writes the bus address and a newline to standard output. --nofork keeps
    // the daemon a child that the guard below can stop.
    bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    const auto stopBus = qScopeGuard([&bus] { stop(bus); });
    QByteArray address;
    // Reads until a whole line has arrived, or until 5 seconds pass with no output; partial reads
    // are joined before trimming.
    while (!address.contains('\n') && bus.waitForReadyRead(5000))
        address += bus.readAllStandardOutput();
    address = address.trimmed();
    QVERIFY2(!address.isEmpty(), "dbus-daemon gave no address");

    // Private config, data and runtime folders, so fcitx5 reads the profile written below instead
    // of this machine's.
    QTemporaryDir xdg;
    QVERIFY(QDir().mkpath(xdg.filePath("config/fcitx5")) && QDir().mkpath(xdg.filePath("data"))
            && QDir().mkpath(xdg.filePath("runtime")));
    // The runtime folder is owner-only (read, write, search), as the XDG base directory rules ask
    // of XDG_RUNTIME_DIR.
    QVERIFY(QFile::setPermissions(xdg.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                               | QFileDevice::ExeOwner));
    QFile profile(xdg.filePath("config/fcitx5/profile"));
    QVERIFY(profile.open(QIODevice::WriteOnly));
    profile.write("[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=pinyin\n\n"
                  "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
                  "[Groups/0/Items/1]\nName=pinyin\nLayout=\n\n"
                  "[GroupOrder]\n0=Default\n");
    profile.close();

    // Starts from the real environment but drops the Wayland, session-type and other toolkits'
    // input-method variables, so fcitx5 and the child work on the test's X display only.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "GTK_IM_MODULE", "XMODIFIERS"})
        environment.remove(name);
    environment.insert("DISPLAY", desktop.display());
    environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLatin1(address));
    environment.insert("XDG_CONFIG_HOME", xdg.filePath("config"));
    environment.insert("XDG_DATA_HOME", xdg.filePath("data"));
    environment.insert("XDG_RUNTIME_DIR", xdg.filePath("runtime"));

    QProcess fcitx;
    fcitx.setProcessEnvironment(environment);
    // Merged channels let the failure messages below show everything fcitx5 printed.
    fcitx.setProcessChannelMode(QProcess::MergedChannels);
    // In the foreground, so that it stays this test's child and ends with it.
    fcitx.start("fcitx5", {"--disable=wayland,waylandim,notificationitem,clipboard"});
    const auto stopFcitx = qScopeGuard([&fcitx] { stop(fcitx); });
    QVERIFY2(fcitx.waitForStarted(5000), "fcitx5 did not start");
    {
        const QString connectionName = "fcitx-watch";
        QDBusConnection watch = QDBusConnection::connectToBus(QString::fromLatin1(address), connectionName);
        const auto leave = qScopeGuard([&] { QDBusConnection::disconnectFromBus(connectionName); });
        QVERIFY(watch.isConnected());
        // Polls for up to 15 seconds until fcitx5 owns its name on the private bus; on timeout the
        // message carries fcitx5's output so far.
        QTRY_VERIFY2_WITH_TIMEOUT(watch.interface()->isServiceRegistered("org.fcitx.Fcitx5").value(),
                                  qPrintable("fcitx5 did not take its bus name:\n"
                                             + QString::fromLocal8Bit(fcitx.readAll())),
                                  15000);
    }

    // The child runs with Qt on the xcb platform and the fcitx input context. The desktop variable
    // named by TestObjects selects DesktopInputMethodTests to run in it.
    environment.insert("QT_IM_MODULE", "fcitx");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert(TestObjects::desktopVariable(), "DesktopInputMethodTests");
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    // Up to 2 minutes for the whole typing run; a child still running then is killed, and the
    // check below fails.
    const bool finished = child.waitForFinished(120000);
    if (!finished) {
        child.kill();
        child.waitForFinished(3000);
    }
    const QString output = QString::fromUtf8(child.readAll());
    // Passes only on a normal exit with code 0. The message holds the child's output and the last
    // 3000 characters of fcitx5's.
    QVERIFY2(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable("on " + desktop.display() + ":\n" + output + "\nfcitx5:\n"
                        + QString::fromLocal8Bit(fcitx.readAll()).right(3000)));
}

FINANCE_TEST_OBJECT(InputMethodTests)
#include "inputmethodtests.moc"
