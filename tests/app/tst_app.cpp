/*
 * Exercises the finance program's application layer with Qt Test: the login and account dialogs,
 * the password prompt, the main window and its child windows, the single-instance lock, the local
 * channel between copies, command-line parsing, autostart entries, the reminder process and the
 * launch of the migration tool. Most tests build a fresh TestHome ledger and capture every message
 * box and question in a ScriptedPrompt, so answers are queued before the step that asks. Some
 * tests start the built program as a child process through runProgram, with a private HOME and
 * data folder, and judge it only by exit status, output and files. After each test, cleanup drains
 * any quit request left on the application so that later modal dialogs can still run.
 */
#include "common/scopedenvironment.h"
#include "common/scopedpasswordcost.h"
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "modalanswerer.h"

#include "app/accountstore.h"
#include "app/commandline.h"
#include "app/platform/autostart.h"
#include "app/platform/desktopnotifier.h"
#include "app/platform/instancechannel.h"
#include "app/platform/processes.h"
#include "app/programlaunch.h"
#include "app/remindercontrol.h"
#include "app/ui/account_frm.h"
#include "app/ui/login_frm.h"
#include "app/ui/main_frm.h"
#include "app/ui/password_frm.h"
#include "app/ui/windowcatalog.h"
#include "data/ledgerbackup.h"
#include "settings/ui/reset_frm.h"
#include "data/passwordhash.h"
#include "data/singleinstance.h"
#include "data/ui/childwindow.h"
#include "data/ui/desktopprompt.h"
#include "data/ui/reportlist.h"
#include "warning/ui/warn_result_frm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QSet>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A monthly rule of 10 on 早餐 and an entry of 11 today: one warning at login.
bool breakfastOverItsRule(TestHome &home)
{
    // Both inserts must succeed, and the && skips the payout once the rule fails, so a caller's
    // QVERIFY catches a ledger that was only half filled.
    return home.exec("insert into t_sys_warn (warn_no,warn_name,item_cd,account_cd,cyc_unit,amt,"
                     "warn_way_flag,status,warn_again_flag) values"
                     " ('YJ1','早餐','ZC_0101','ZH_001','ZQ_03',10,'1','ZT_01','1')")
           && home.exec("insert into t_payout (payout_no,payout_date,payout_account_cd,payout_item_cd,"
                        "payout_amt) values ('ZC1','2026-06-17','ZH_001','ZC_0101',11)");
}

// A child window that counts how often it was initialised.
class CountingWindow : public ChildWindow
{
public:
    using ChildWindow::ChildWindow;
    // Counts every call, so a test can prove the main window initialises each child it builds
    // exactly once.
    void init() override { ++inits; }
    // Read by childWindowOpensOnceAndInitsOnce after a second open of the same kind, where it must
    // still be 1.
    int inits = 0;
};

// Finds the named push button below parent through WidgetSteps::child;
// missingControlFailsOnlyItsTest shows that an absent name records a failure yet still returns a
// widget parented to parent.
QPushButton *button(QWidget &parent, const char *name)
{
    return WidgetSteps::child<QPushButton>(&parent, name);
}

// Gives the permission bits of path, or -1 when stat fails. Tests compare the result with octal
// literals such as 0600.
int modeOf(const QString &path)
{
    // Zero-initialised so no field is read uninitialised when stat fails.
    struct stat info = {};
    // The 07777 mask keeps the setuid, setgid and sticky bits with the rwx bits and drops the file
    // type; a private file gives 0600, which is 384 in decimal.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// What one run of the program left behind: its exit code and everything it wrote to each stream.
struct ProgramRun
{
    // Also stays -1 when the program ended by a crash rather than a normal exit.
    int status = -1; // -1: still running after the wait, then killed
    QString out;
    QString err;
};

// The program itself, with a home and data folder of its own so that a start on the
// default program folder shows and harms nothing.
ProgramRun runProgram(const QStringList &arguments, const QString &userHome)
{
    // The child's environment starts from the test's own, so PATH and the library search path
    // still work, and only the folders the program uses are changed.
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", userHome);
    environment.insert("XDG_DATA_HOME", userHome + "/data");
    // The offscreen platform lets the program build its windows without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // A runtime folder of its own keeps the child's sockets and locks away from the user's running
    // copy.
    const QString runtime = userHome + "/run";
    QDir().mkpath(runtime);
    // Owner-only access (0700), as the XDG rules ask of a runtime folder; Qt warns about a runtime
    // folder that others can reach.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert("XDG_RUNTIME_DIR", runtime);
    program.setProcessEnvironment(environment);
    // PROJECT_PROGRAM names the program under test; the arguments are passed as they are, with no
    // program name before them.
    program.start(PROJECT_PROGRAM, arguments);
    ProgramRun run;
    // After 20 seconds a program that is still running is killed, and the wait that follows reaps
    // it; status then stays -1.
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished();
    } else if (program.exitStatus() == QProcess::NormalExit) {
        run.status = program.exitCode();
    }
    // Read only after the end, so the streams hold everything the program wrote, decoded as UTF-8.
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

// Finds the named line edit below parent in the same way button does.
QLineEdit *edit(QWidget &parent, const char *name)
{
    return WidgetSteps::child<QLineEdit>(&parent, name);
}

// A factory that builds no child window at all, for tests that only need the main window's own
// commands and state.
Tmain_frm::WindowFactory noWindows()
{
    return [](WindowKind, AppContext &, QWidget *) { return nullptr; };
}

// Whether the process runs; one that ended and waits to be reaped does not.
bool isRunning(qint64 pid)
{
    // Linux only: the kernel's status line of the process, which does not exist once it has been
    // reaped or never existed.
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The command name sits in parentheses and may itself hold spaces or ')', so the state is read
    // after the last ')'; for "1234 (sleep) S 1 …" this gives "S".
    const QByteArray state = line.mid(line.lastIndexOf(')') + 1).trimmed().left(1);
    // Z (zombie) and X (dead) count as ended, so a child that exited but was not yet reaped by its
    // parent no longer counts as running.
    return state != "Z" && state != "X";
}

// Sends bytes to the channel as any program of the user could.
void sendRaw(const QString &folder, const QByteArray &bytes, bool close)
{
    // Connects straight to the socket file, with no use of InstanceChannel's own client side, so
    // the bytes reach the listener exactly as given.
    QLocalSocket peer;
    peer.connectToServer(folder + "/" + InstanceChannel::socketFileName());
    // QVERIFY returns from this void helper on failure, and the calling test then stops at its
    // next check.
    QVERIFY(peer.waitForConnected(2000));
    peer.write(bytes);
    // Loops until everything is flushed, so a large payload is sent in full before the close or
    // the long wait.
    while (peer.bytesToWrite() > 0)
        QVERIFY(peer.waitForBytesWritten(2000));
    // close picks between a normal end of the connection and a peer that stays connected 2.5
    // seconds with nothing more to say.
    if (close) {
        peer.disconnectFromServer();
    } else {
        // Stays on past the channel's patience.
        QTest::qWait(2500);
    }
}

// The real message boxes for one test, as the program shows them.
class DesktopPromptInstalled
{
public:
    // Installs the program's real message boxes in place of any scripted prompt for the lifetime
    // of this object.
    DesktopPromptInstalled() { Prompt::install(&m_prompt); }
    // Runs before m_prompt is destroyed, so the installed prompt never points at a destroyed
    // object.
    ~DesktopPromptInstalled() { Prompt::install(nullptr); }

private:
    // Owned here; Prompt::install keeps only a pointer to it.
    DesktopPrompt m_prompt;
};

} // namespace

using WidgetSteps::whenModal;

// Qt Test runs the private slots in declaration order, fills each test from its _data slot one row
// at a time, and calls cleanup after every test function.
class tst_App : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test; see its definition for why.
    void cleanup();

    // Login
    void firstLoginNoticeOnlyUntilFirstSuccess();
    void loginRefusals_data();
    void loginRefusals();
    void successfulLoginFixesTheAccount();
    void initialPasswordHint();

    // Accounts
    void accountDialogEditsTheLoggedInAccount();
    void renameUpdatesMirrorRowAndKeepsQuotes();
    void passwordChangeChecks_data();
    void passwordChangeChecks();
    void hashOfAnOlderCostIsRenewedAtLogin();
    void renameToAnotherAccountsNameIsRefused();
    void passwordPromptAcceptsOnlyThePassword();

    // Main window
    void menusAndToolbarInOrder();
    void commandsWaitForTheLogin();
    void childWindowOpensOnceAndInitsOnce();
    void cascadeGivesUsableWindows();
    void warningsAreEvaluatedAtLoginAndOnEachCommand();
    void overviewAtLoginFollowsTheSetting_data();
    void overviewAtLoginFollowsTheSetting();
    void tasksRunAfterTheWarningsAndTheBackupAtExit();
    void greetingPanelVisibleExactlyWithoutChildren();
    void closingWithoutChildrenSaysSo();
    void closeBoxHidesInsteadOfEnding();
    void exitAsksFirst();
    void everyWindowKindOpensItsWindowOrNothing();
    void missingControlFailsOnlyItsTest();
    void calendarKeepsItsPlaceBetweenShowings();

    // Platform
    void secondInstanceIsRefused();
    void lockLeftByACrashIsTakenOver_data();
    void lockLeftByACrashIsTakenOver();
    void lockHeldByAnotherProcessIsRespected();
    void lockIsPrivateWhateverTheUmask();

    // Command line
    void commandLine_data();
    void commandLine();
    void badCommandLineStartsNothing_data();
    void badCommandLineStartsNothing();
    void demoLedgerReportsWhatStopsTheStart_data();
    void demoLedgerReportsWhatStopsTheStart();
    void killTaskEndsEveryCopy();
    void reminderLinkFollowsTheInstalledProgram();
    void reminderEndsWithTheProgram_data();
    void reminderEndsWithTheProgram();
    void autostartEntryQuotesPathAndKeepsEntryWhenOff();
    void autostartEntryIsPrivateWhateverTheUmask();
    void autostartExecQuotesEveryArgument_data();
    void autostartExecQuotesEveryArgument();
    void autostartFromSettingsNamesAFolderOutsideTheDefault();
    void migrationToolStartsOnTheOpenLedger_data();
    void migrationToolStartsOnTheOpenLedger();
    void notificationsOnlyWhileAway_data();
    void notificationsOnlyWhileAway();
    void migrationCommandAsksToExitFirst_data();
    void migrationCommandAsksToExitFirst();
    void secondStartReachesTheRunningCopy();
    void channelTakesOnlyItsRequest_data();
    void channelTakesOnlyItsRequest();
    void restoreResultComesBeforeTheLogin();
    void startShowsTheLoginBeforeTheWindow();
    void restoreClosesWindowsOnlyForALedgerThatGoes_data();
    void restoreClosesWindowsOnlyForALedgerThatGoes();
};

void tst_App::firstLoginNoticeOnlyUntilFirstSuccess()
{
    // The scripted prompt records every text the login dialog shows instead of showing a box.
    ScriptedPrompt prompt;
    TestHome home;
    // A default Session is the logged-out state, so the login runs its full path, first-login
    // notice included.
    home.context().session() = Session();
    const QString notice = "欢迎您第一次登录本系统，系统的初始密码为907535，为了您的财务安全，请在登录后修改密码，谢谢^^";
    {
        Tlogin_frm login(home.context());
        // prepare shows the notice while the ledger has never had a successful login; the notice
        // names the initial password.
        login.prepare();
        QCOMPARE(prompt.texts(), QStringList({notice}));
        edit(login, "pwd_edt")->setText("907535");
        // A click with the initial password logs in and records that a first login took place.
        QTest::mouseClick(button(login, "login_btn"), Qt::LeftButton);
        QVERIFY(home.context().session().loggedIn);
    }
    // Cleared so the check below sees only what the second dialog shows.
    prompt.clear();
    Tlogin_frm again(home.context());
    again.prepare();
    // Once a login has succeeded, a new dialog shows no notice.
    QVERIFY(prompt.texts().isEmpty());
}

void tst_App::loginRefusals_data()
{
    // account is set as the combo's current text, password is typed, and message is the single
    // notice expected.
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong password") << "我的家庭" << "123456" << "帐号与密码不匹配，请重新输入^^";
    // The password is compared exactly: spaces around the right one are not trimmed away.
    QTest::newRow("password with surrounding spaces") << "我的家庭" << " 907535 " << "帐号与密码不匹配，请重新输入^^";
    QTest::newRow("empty password") << "我的家庭" << "" << "帐号与密码不匹配，请重新输入^^";
    // Account names are matched case-sensitively: the ledger holds "home", so "Home" is an unknown
    // account.
    QTest::newRow("name in other letter case") << "Home" << "907535" << "帐号不存在，请重新选择要登录的帐号^^";
    QTest::newRow("no such account") << "不存在" << "907535" << "帐号不存在，请重新选择要登录的帐号^^";
}

void tst_App::loginRefusals()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(QString, message);
    ScriptedPrompt prompt;
    TestHome home;
    home.context().session() = Session();
    // Marked as not first, so no first-login notice adds a message to the prompt before the
    // refusal.
    home.context().settings().setIniValue("login", "isFirstLogin", "0");
    // A second account whose name differs from a row name only in letter case, hashed with the
    // initial password.
    QVERIFY(home.exec("insert into t_sys_account values ('ZH_002', 'home', ?)", {PasswordHash::hash("907535")}));
    Tlogin_frm login(home.context());
    // Counts loggedIn so a refusal can be shown to emit nothing.
    QSignalSpy loggedIn(&login, &Tlogin_frm::loggedIn);
    login.prepare();
    auto *accounts = login.findChild<QComboBox *>("usr_cmb");
    // findText returns -1 for a name absent from the list, which then gets added so it can be
    // chosen.
    if (accounts->findText(account) < 0)
        accounts->addItem(account); // a name that vanished since the list was filled
    accounts->setCurrentText(account);
    edit(login, "pwd_edt")->setText(password);
    // As the user sees it: the window shown, Enter pressed in the password field.
    login.show();
    // Return in the password field must trigger the same check as the login button.
    QTest::keyClick(edit(login, "pwd_edt"), Qt::Key_Return);
    QCOMPARE(prompt.messages, QList<ScriptedPrompt::Message>({{"系统提示", message}}));
    QCOMPARE(loggedIn.count(), 0);
    QVERIFY(!home.context().session().loggedIn);
    // A refused login leaves the first-login flag as it was.
    QCOMPARE(home.context().settings().GetIniValue("login", "isFirstLogin"), QString("0"));
}

void tst_App::successfulLoginFixesTheAccount()
{
    ScriptedPrompt prompt;
    TestHome home;
    home.context().session() = Session();
    // A second account with its own password, to show the login binds the session to the chosen
    // account and not to the first row.
    QVERIFY(home.exec("insert into t_sys_account values ('ZH_002', '爷爷奶奶', ?)", {PasswordHash::hash("abc")}));
    Tlogin_frm login(home.context());
    QSignalSpy loggedIn(&login, &Tlogin_frm::loggedIn);
    login.prepare();
    auto *accounts = login.findChild<QComboBox *>("usr_cmb");
    // The test ledger's own account plus the one inserted above.
    QCOMPARE(accounts->count(), 2);
    accounts->setCurrentText("爷爷奶奶");
    edit(login, "pwd_edt")->setText("abc");
    QTest::mouseClick(button(login, "login_btn"), Qt::LeftButton);
    QCOMPARE(loggedIn.count(), 1);
    // A successful login closes the dialog as accepted.
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QCOMPARE(home.context().session().accountCode, QString("ZH_002"));
    QCOMPARE(home.context().session().accountName, QString("爷爷奶奶"));
    // After a successful login the first-login flag reads "0".
    QCOMPARE(home.context().settings().GetIniValue("login", "isFirstLogin"), QString("0"));
}

void tst_App::initialPasswordHint()
{
    ScriptedPrompt prompt;
    TestHome home;
    // A value that differs from the ledger's initial password shows that the hint reads the
    // setting rather than a fixed text.
    home.context().settings().setIniValue("login", "initialPassword", "246810");
    Tlogin_frm login(home.context());
    QTest::mouseClick(button(login, "hint_btn"), Qt::LeftButton);
    // The hint is the last message, with the configured password in it.
    QCOMPARE(prompt.messages.last(), qMakePair(QString("系统提示"), QString("系统的初始密码为246810")));
}

void tst_App::accountDialogEditsTheLoggedInAccount()
{
    ScriptedPrompt prompt;
    TestHome home;
    QVERIFY(home.exec("insert into t_sys_account values ('ZH_002', '第二本帐', ?)", {PasswordHash::hash("x")}));
    // The mirror row in t_sys_item (type ZH) that a rename must keep in step with the account
    // name.
    QVERIFY(home.exec("insert into t_sys_item (item_cd, item_name, item_type_cd) values ('ZH_002', '第二本帐', 'ZH')"));
    // The session says which account is logged in; the dialog is expected to edit that one and not
    // the first.
    home.context().session().accountCode = "ZH_002";
    home.context().session().accountName = "第二本帐";
    Taccount_frm dialog(home.context());
    dialog.prepare();
    QCOMPARE(edit(dialog, "CD_edt")->text(), QString("ZH_002"));
    QCOMPARE(edit(dialog, "Name_edt")->text(), QString("第二本帐"));
    // The old-password field stays disabled until the password checkbox is ticked.
    QVERIFY(!edit(dialog, "oldpwd_edt")->isEnabled());
    // Spaces typed into the name are dropped on saving, so this name is stored exactly as it was
    // before.
    edit(dialog, "Name_edt")->setText("第 二 本 帐");
    QTest::mouseClick(button(dialog, "ok_btn"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(home.scalar("select account_name from t_sys_account where account_cd='ZH_002'").toString(), QString("第二本帐"));
    // The other account's row is untouched.
    QCOMPARE(home.scalar("select account_name from t_sys_account where account_cd='ZH_001'").toString(), QString("我的家庭"));
}

void tst_App::renameUpdatesMirrorRowAndKeepsQuotes()
{
    ScriptedPrompt prompt;
    TestHome home;
    Taccount_frm dialog(home.context());
    dialog.prepare();
    // Both a space and an apostrophe: the space is dropped and the apostrophe must survive in both
    // tables.
    edit(dialog, "Name_edt")->setText("O'Neil 家");
    QTest::mouseClick(button(dialog, "ok_btn"), Qt::LeftButton);
    // No prompt at all: the rename is accepted in silence.
    QVERIFY(prompt.messages.isEmpty());
    QCOMPARE(home.scalar("select account_name from t_sys_account where account_cd='ZH_001'").toString(), QString("O'Neil家"));
    QCOMPARE(home.scalar("select item_name from t_sys_item where item_cd='ZH_001'").toString(), QString("O'Neil家"));
    // The password stays what it was.
    QCOMPARE(AccountStore(home.context()).passwordMatches("ZH_001", "907535"), true);
}

void tst_App::passwordChangeChecks_data()
{
    // One row per outcome of the dialog's checks on the name, the old password and the new one
    // typed twice.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("message");      // empty: saved
    QTest::addColumn<QString>("nowValid");     // the password that works afterwards
    QTest::newRow("changed") << "我的家庭" << "907535" << "newpass" << "newpass" << "" << "newpass";
    // A space inside the new password is refused, and the old password still works.
    QTest::newRow("spaces refused") << "我的家庭" << "907535" << "new pass" << "new pass"
                                    << "新密码中不能包含空格,请重新输入" << "907535";
    QTest::newRow("wrong old password") << "我的家庭" << "000000" << "a" << "a" << "您输入的旧密码错误,请重新输入" << "907535";
    QTest::newRow("confirmation differs") << "我的家庭" << "907535" << "abc" << "abd" << "两次输入的新密码不一致,请重新输入" << "907535";
    // A name of only spaces counts as empty.
    QTest::newRow("empty name") << "   " << "907535" << "abc" << "abc" << "用户名称不能为空" << "907535";
}

void tst_App::passwordChangeChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, again);
    QFETCH(QString, message);
    QFETCH(QString, nowValid);
    // The hash written by the change must carry the programs' own cost.
    const ScopedInteractivePasswordCost realCost;
    ScriptedPrompt prompt;
    TestHome home;
    Taccount_frm dialog(home.context());
    dialog.prepare();
    edit(dialog, "Name_edt")->setText(name);
    dialog.findChild<QCheckBox *>("editpwd_chk")->setChecked(true);
    QVERIFY(edit(dialog, "oldpwd_edt")->isEnabled());
    edit(dialog, "oldpwd_edt")->setText(oldPassword);
    edit(dialog, "newpwd_edt")->setText(newPassword);
    edit(dialog, "agin_edt")->setText(again);
    QTest::mouseClick(button(dialog, "ok_btn"), Qt::LeftButton);
    // An empty message stands for a change that saves: no prompt, dialog accepted.
    if (message.isEmpty()) {
        QVERIFY(prompt.messages.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    } else {
        // Each refusal shows exactly one notice, under the system caption.
        QCOMPARE(prompt.messages, QList<ScriptedPrompt::Message>({{"系统提示", message}}));
    }
    const QString stored = home.scalar("select account_pwd from t_sys_account where account_cd='ZH_001'").toString();
    // In every row the stored hash must carry the Argon2id prefix with a memory of 19456 and 2
    // passes; QVERIFY2 prints the stored value on failure.
    QVERIFY2(stored.startsWith("$argon2id$v=19$m=19456,t=2,"), qPrintable(stored));
    // Proves which password the stored hash accepts: the new one after a change, the initial one
    // after a refusal.
    QVERIFY(PasswordHash::verify(stored, nowValid));
}

// The test ledger's hash is of the lowest cost, as an older program's would be of another:
// a wrong password leaves it, the right one replaces it by a hash of the program's cost.
void tst_App::hashOfAnOlderCostIsRenewedAtLogin()
{
    TestHome home;
    const QString select = "select account_pwd from t_sys_account where account_cd='ZH_001'";
    // Read before the real cost is set, so it is the hash the test ledger came with.
    const QString old = home.scalar(select).toString();
    const QString name = home.scalar("select account_name from t_sys_account where account_cd='ZH_001'").toString();
    // From here on needsRehash judges every hash against the program's own cost, under which the
    // old hash is out of date.
    const ScopedInteractivePasswordCost realCost;
    QVERIFY(PasswordHash::needsRehash(old));
    const AccountStore accounts(home.context());
    QString code;
    // A wrong password is refused and leaves the stored hash byte for byte as it was.
    QCOMPARE(accounts.checkLogin(name, "wrong", &code), AccountStore::LoginResult::WrongPassword);
    QCOMPARE(home.scalar(select).toString(), old);
    // The right password logs in, reports the account code through code, and rewrites the hash.
    QCOMPARE(accounts.checkLogin(name, "907535", &code), AccountStore::LoginResult::Success);
    QCOMPARE(code, QString("ZH_001"));
    const QString renewed = home.scalar(select).toString();
    QVERIFY2(renewed.startsWith("$argon2id$v=19$m=19456,t=2,"), qPrintable(renewed));
    QVERIFY(!PasswordHash::needsRehash(renewed));
    // The renewed hash still accepts the same password.
    QCOMPARE(accounts.checkLogin(name, "907535", &code), AccountStore::LoginResult::Success);
}

void tst_App::renameToAnotherAccountsNameIsRefused()
{
    ScriptedPrompt prompt;
    TestHome home;
    // The stored password "x" plays no part: this row only supplies a name that is already taken.
    QVERIFY(home.exec("insert into t_sys_account values ('ZH_002', '第二本帐', 'x')"));
    Taccount_frm dialog(home.context());
    dialog.prepare();
    edit(dialog, "Name_edt")->setText("第二本帐");
    QTest::mouseClick(button(dialog, "ok_btn"), Qt::LeftButton);
    // The only prompt is the duplicate-name notice.
    QCOMPARE(prompt.texts(), QStringList({"该帐号名称已经存在,请重新输入"}));
    // The logged-in account keeps its old name.
    QCOMPARE(home.scalar("select account_name from t_sys_account where account_cd='ZH_001'").toString(), QString("我的家庭"));
}

void tst_App::passwordPromptAcceptsOnlyThePassword()
{
    ScriptedPrompt prompt;
    TestHome home;
    Tpassword_frm dialog(home.context());
    // whenModal runs the callback once the dialog is shown modally; exec below blocks until the
    // callback has closed it.
    whenModal([](QWidget *modal) {
        // The prompt names the logged-in account.
        QCOMPARE(modal->findChild<QLabel *>("account_lbl")->text(), QString("我的家庭"));
        edit(*modal, "Edit1")->setText("wrong");
        // A wrong password shows one error and leaves the dialog open, so the same dialog can take
        // a second try.
        QTest::mouseClick(button(*modal, "ok_btn"), Qt::LeftButton);
        edit(*modal, "Edit1")->setText("907535");
        QTest::mouseClick(button(*modal, "ok_btn"), Qt::LeftButton);
    });
    // The second, right password accepts the dialog.
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(prompt.texts(), QStringList({"密码错误，请重新输入"}));
}

void tst_App::menusAndToolbarInOrder()
{
    TestHome home;
    // The factory builds nothing; only the menus and the toolbar are read.
    Tmain_frm window(home.context(), [](WindowKind, AppContext &, QWidget *) { return nullptr; });
    QStringList menus;
    for (QAction *action : window.menuBar()->actions())
        menus << action->text();
    // The first entry of the first menu is the bill import.
    QCOMPARE(window.menuBar()->actions().first()->menu()->actions().first()->text(), QString("导入账单"));
    // All nine top-level menus, in this order.
    QCOMPARE(menus, QStringList({"【文件】", "【财务管理】", "【财务查询】", "【统计分析】", "【设置】",
                                 "【向导】", "【系统工具】", "【窗口】", "【帮助】"}));
    QStringList tools;
    for (QAction *action : window.findChild<QToolBar *>("main_tbr")->actions()) {
        // Separators are written as "|" so that the grouping of the tools is part of the
        // comparison.
        if (action->isSeparator()) {
            tools << "|";
        } else if (auto *holder = qobject_cast<QWidgetAction *>(action)) {
            tools << qobject_cast<QToolButton *>(holder->defaultWidget())->defaultAction()->text();
        } else {
            tools << action->text();
        }
    }
    QCOMPARE(tools, QStringList({"财务概览", "帐务录入", "财务预警", "|", "预警设置", "自动录入", "|", "帐务查询",
                                 "帐务分析", "|", "科目管理", "系统设置", "|", "帮助手册", "联系作者",
                                 "万 年 历", "|", "退出系统"}));
}

void tst_App::commandsWaitForTheLogin()
{
    ScriptedPrompt prompt;
    TestHome home;
    // A logged-out session: the window must wait for the login.
    home.context().session() = Session();
    home.context().settings().setIniValue("login", "isFirstLogin", "0");
    Tmain_frm window(home.context(), [](WindowKind, AppContext &, QWidget *) { return nullptr; });
    window.show();
    // Menu bar and toolbar stay disabled until someone logs in.
    QVERIFY(!window.menuBar()->isEnabled());
    QVERIFY(!window.findChild<QToolBar *>("main_tbr")->isEnabled());
    // The tray's 还原 does not get past the login.
    window.restoreFromTray();
    QVERIFY(!window.isMaximized());

    // QTRY_VERIFY because the login dialog appears only after the event loop has run.
    QTRY_VERIFY(window.loginWindow()->isVisible());
    edit(*window.loginWindow(), "pwd_edt")->setText("907535");
    QTest::mouseClick(button(*window.loginWindow(), "login_btn"), Qt::LeftButton);
    QVERIFY(home.context().session().loggedIn);
    // The login enables both menu bar and toolbar again.
    QVERIFY(window.menuBar()->isEnabled());
    QVERIFY(window.findChild<QToolBar *>("main_tbr")->isEnabled());
}

void tst_App::childWindowOpensOnceAndInitsOnce()
{
    TestHome home;
    int created = 0;
    // The factory counts every window it builds.
    Tmain_frm window(home.context(), [&created](WindowKind, AppContext &context, QWidget *parent) {
        ++created;
        return new CountingWindow(context, parent);
    });
    window.show();
    // The cast holds because this factory builds only CountingWindow.
    auto *first = static_cast<CountingWindow *>(window.openWindow(WindowKind::Categories));
    QVERIFY(first);
    // The caption comes from the main window, not from the child, which sets none itself.
    QCOMPARE(first->windowTitle(), QString("财务科目"));
    // A second open of the same kind returns the existing window without building or initialising
    // another.
    QCOMPARE(window.openWindow(WindowKind::Categories), first);
    QCOMPARE(created, 1);
    QCOMPARE(first->inits, 1);
    QCOMPARE(window.existingWindow(WindowKind::Categories), first);

    // Closed and freed: the next command makes a new one.
    first->parentWidget()->close();
    QTRY_VERIFY(!window.existingWindow(WindowKind::Categories));
    QVERIFY(window.openWindow(WindowKind::Categories));
    QCOMPARE(created, 2);
}

void tst_App::cascadeGivesUsableWindows()
{
    TestHome home;
    Tmain_frm window(home.context(), [](WindowKind, AppContext &context, QWidget *parent) {
        return new CountingWindow(context, parent);
    });
    // A fixed size, so the two-thirds bound below is tested on a window of known space.
    window.resize(1400, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const WindowKind kind :
         {WindowKind::Categories, WindowKind::FamilyMembers, WindowKind::PayoutList})
        QVERIFY(window.openWindow(kind));
    auto *area = window.findChild<QMdiArea *>();
    QVERIFY(area);
    // The second window by creation order is made active, neither first nor last, so the check
    // proves that the cascade keeps it in front.
    QMdiSubWindow *active = area->subWindowList(QMdiArea::CreationOrder).at(1);
    area->setActiveSubWindow(active);
    auto *cascade = window.findChild<QAction *>("cascade_act");
    QVERIFY(cascade);
    // Triggered through the action, as the Window menu would.
    cascade->trigger();

    const QRect space = area->viewport()->rect();
    QSet<int> lefts;
    for (QMdiSubWindow *sub : area->subWindowList()) {
        const QRect frame = sub->geometry();
        // Each frame must cover at least two thirds of the viewport in both directions; integer
        // division on a 1200×800 viewport asks for 800×533.
        QVERIFY2(frame.width() >= space.width() * 2 / 3 && frame.height() >= space.height() * 2 / 3,
                 qPrintable(QString("%1x%2 in %3x%4").arg(frame.width()).arg(frame.height())
                                .arg(space.width()).arg(space.height())));
        // No frame may reach out of the visible area.
        QVERIFY(space.contains(frame));
        lefts.insert(frame.left());
    }
    // Three distinct left edges show the windows were really stepped.
    QCOMPARE(lefts.size(), 3);
    // The window the user was in stays active, on top, at the end of the cascade.
    QCOMPARE(area->activeSubWindow(), active);
    QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).last(), active);
}

void tst_App::warningsAreEvaluatedAtLoginAndOnEachCommand()
{
    ScriptedPrompt prompt;
    TestHome home;
    QVERIFY(breakfastOverItsRule(home));
    Tmain_frm window(home.context());
    // Emitting loggedIn directly runs the main window's post-login steps without going through the
    // dialog.
    emit window.loginWindow()->loggedIn();
    // The login opened the warning results on its own.
    auto *results = qobject_cast<Twarn_result_frm *>(window.existingWindow(WindowKind::WarningResults));
    QVERIFY(results);
    // One row: the single rule that the entry breaks.
    QCOMPARE(results->list()->topLevelItemCount(), 1);

    // The toolbar's "财务预警" evaluates again in the open window.
    QVERIFY(home.exec("delete from t_payout"));
    // The toolbar's warning command, found by its object name.
    auto *command = window.findChild<QAction *>("warning_tbtn");
    QVERIFY(command);
    command->trigger();
    // The open results window is reused and not built again.
    QCOMPARE(window.existingWindow(WindowKind::WarningResults), results);
    // It was evaluated anew and now lists nothing, without any message.
    QCOMPARE(results->list()->topLevelItemCount(), 0);
    QVERIFY(prompt.messages.isEmpty());
}

void tst_App::overviewAtLoginFollowsTheSetting_data()
{
    // An empty value leaves the key unwritten, to test the default.
    QTest::addColumn<QString>("stored"); // [overview] showAtLogin, empty: never set
    QTest::addColumn<bool>("shown");
    // With no setting, the overview is shown at login.
    QTest::newRow("never set") << QString() << true;
    QTest::newRow("turned on") << "1" << true;
    QTest::newRow("turned off") << "0" << false;
}

void tst_App::overviewAtLoginFollowsTheSetting()
{
    QFETCH(QString, stored);
    QFETCH(bool, shown);
    ScriptedPrompt prompt;
    TestHome home;
    // Only rows with a value write the key.
    if (!stored.isEmpty())
        home.context().settings().setIniValue("overview", "showAtLogin", stored);
    QVERIFY(breakfastOverItsRule(home));
    Tmain_frm window(home.context());
    emit window.loginWindow()->loggedIn();
    // The warning results open whatever the setting says.
    QVERIFY(window.existingWindow(WindowKind::WarningResults));
    ChildWindow *overview = window.existingWindow(WindowKind::Overview);
    QCOMPARE(overview != nullptr, shown);
    // A hidden overview leaves nothing more to check.
    if (!shown)
        return;
    // In front of the warnings, and counting what they list.
    auto *area = window.findChild<QMdiArea *>();
    QVERIFY(area);
    // The overview is the active subwindow, in front of the warning results.
    QCOMPARE(area->activeSubWindow()->widget(), overview);
    auto *warnings = overview->findChild<QLabel *>("warnings_lbl");
    QVERIFY(warnings);
    // The warnings label counts the warnings listed; the > and < around the count are the ends of
    // its markup tags.
    QVERIFY2(warnings->text().contains(">1 条预警<"), qPrintable(warnings->text()));
}

void tst_App::tasksRunAfterTheWarningsAndTheBackupAtExit()
{
    ScriptedPrompt prompt;
    TestHome home;
    QTemporaryDir backups;
    // Backups go to a temporary folder, so their files can be counted.
    home.context().settings().setIniValue("fileName", "backUpFile", backups.path());
    // A rule on 早餐 at 10 a month, and a daily task of 11 on it, last run yesterday.
    QVERIFY(home.exec("insert into t_sys_warn (warn_no,warn_name,item_cd,account_cd,cyc_unit,amt,"
                      "warn_way_flag,status,warn_again_flag) values"
                      " ('YJ1','早餐','ZC_0101','ZH_001','ZQ_03',10,'1','ZT_01','1')"));
    // A daily task (cycle unit ZQ_01, a one-day cycle) of 11 on the same item as the rule.
    QVERIFY(home.exec("insert into t_sys_autoer (autoer_no,autoer_name,item_cd,begin_date,end_date,"
                      "lately_date,cyc_unit,cyc_days,run_days,pause_days,account_cd,amt,obj_cd,"
                      "autoer_type_cd,lately_status,autoer_status) values ('JH9','早餐','ZC_0101',"
                      "'2026-06-01','2999-12-31','2026-06-16','ZQ_01',1,0,0,'ZH_001',11,'','JH_01',"
                      "'ZT_01','ZT_01')"));
    // Moves the last run of every JH_02 task in the ledger a month back; the count at the login
    // shows none of them adds an automatic entry.
    QVERIFY(home.exec("update t_sys_autoer set lately_date = '2026-05-16' where autoer_type_cd = 'JH_02'"));
    Tmain_frm window(home.context());
    emit window.loginWindow()->loggedIn();
    // Only the inserted task adds an automatic payout at the login.
    QCOMPARE(home.scalar("select count(*) from t_payout where isauto = '1'").toInt(), 1);
    // The evaluation ran first: the task's entry is not in it yet.
    auto *results = qobject_cast<Twarn_result_frm *>(window.existingWindow(WindowKind::WarningResults));
    QVERIFY(results);
    // The results list nothing, though the task's 11 is over the rule's 10: the warnings were
    // judged before the task ran.
    QCOMPARE(results->list()->topLevelItemCount(), 0);

    // No at the exit question: no backup. Yes: the due backup is made before the end.
    prompt.answers << false << true;
    window.exitSystem();
    // A declined exit makes no backup.
    QCOMPARE(QDir(backups.path()).entryList(QDir::Files).size(), 0);
    window.exitSystem();
    // The accepted exit writes exactly one backup file, named as shown.
    QCOMPARE(QDir(backups.path()).entryList(QDir::Files), QStringList{"2026-06-17WJ1_q7_V1.1.mdb"});
}

void tst_App::greetingPanelVisibleExactlyWithoutChildren()
{
    TestHome home;
    // Real child windows, so that they can be counted and closed.
    Tmain_frm window(home.context(), [](WindowKind, AppContext &context, QWidget *parent) {
        return new CountingWindow(context, parent);
    });
    window.show();
    // With no child open, the greeting panel shows.
    QVERIFY(window.greetingVisible());
    window.openWindow(WindowKind::PayoutList);
    window.openWindow(WindowKind::IncomeList);
    // Any open child hides it.
    QVERIFY(!window.greetingVisible());
    window.closeActiveChild();
    // The close is deferred, so the count is polled; with one child left the panel stays hidden.
    QTRY_COMPARE(window.childCount(), 1);
    QVERIFY(!window.greetingVisible());
    window.closeAllChildren();
    QTRY_COMPARE(window.childCount(), 0);
    // Closing the last child brings the panel back.
    QVERIFY(window.greetingVisible());
}

void tst_App::closingWithoutChildrenSaysSo()
{
    ScriptedPrompt prompt;
    TestHome home;
    Tmain_frm window(home.context(), [](WindowKind, AppContext &, QWidget *) { return nullptr; });
    // Neither command fails when no child is open; each shows the same notice.
    window.closeActiveChild();
    window.closeAllChildren();
    QCOMPARE(prompt.messages, QList<ScriptedPrompt::Message>({{"系统提示", "当前没有活动的子窗体！"},
                                                             {"系统提示", "当前没有活动的子窗体！"}}));
}

void tst_App::closeBoxHidesInsteadOfEnding()
{
    ScriptedPrompt prompt;
    TestHome home;
    Tmain_frm window(home.context(), [](WindowKind, AppContext &, QWidget *) { return nullptr; });
    window.show();
    // close returns false because the close event was refused.
    QVERIFY(!window.close()); // the close is refused: the program goes on in the tray or minimised
    // Hiding asks no question: only the exit command asks.
    QVERIFY(prompt.questions.isEmpty());
    // Either minimised or hidden to the tray, where the session records it as no longer shown.
    QVERIFY(window.isMinimized() || !home.context().session().shown);
}

void tst_App::exitAsksFirst()
{
    ScriptedPrompt prompt;
    TestHome home;
    Tmain_frm window(home.context(), [](WindowKind, AppContext &, QWidget *) { return nullptr; });
    window.show();
    // Queued before the command, since the question is asked inside exitSystem.
    prompt.answers.enqueue(false);
    window.exitSystem();
    // Exactly one question, the exit confirmation.
    QCOMPARE(prompt.questions, QList<ScriptedPrompt::Message>({{"系统提示", "你确定要退出系统吗？"}}));
    QVERIFY(window.isVisible());
    // A declined exit leaves the window in the state where the close box only hides it.
    QVERIFY(!window.close()); // still only hides

    prompt.answers.enqueue(true);
    window.exitSystem();
    // A confirmed exit lets close end the window.
    QVERIFY(window.close()); // after a confirmed exit the window really closes
}

void tst_App::cleanup()
{
    // An exit asked of the application (the exit command) would end every later modal dialog
    // at once; a short run of the application's own loop takes it back.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    // The quit posted just before is the first thing the new loop runs, so exec returns after a
    // single pass and leaves no quit request pending.
    QCoreApplication::exec();
}

void tst_App::calendarKeepsItsPlaceBetweenShowings()
{
    ScriptedPrompt prompt;
    TestHome home;
    Tmain_frm window(home.context(), [](WindowKind, AppContext &, QWidget *) { return nullptr; });
    window.show();
    // The calendar command, found by its object name.
    auto *command = window.findChild<QAction *>("calendar_act");
    QVERIFY(command);
    // Each whenModal is used by the next modal dialog; this first one changes the year and closes
    // the dialog by rejecting it.
    whenModal([](QWidget *calendar) {
        calendar->findChild<QComboBox *>("year_cmb")->setCurrentText("1999");
        static_cast<QDialog *>(calendar)->reject();
    });
    command->trigger();
    QString shownYear;
    // The second opening only reads the year it shows.
    whenModal([&shownYear](QWidget *calendar) {
        shownYear = calendar->findChild<QComboBox *>("year_cmb")->currentText();
        static_cast<QDialog *>(calendar)->reject();
    });
    command->trigger();
    // The year chosen before is shown again, although the first showing was rejected.
    QCOMPARE(shownYear, QString("1999"));
}

void tst_App::missingControlFailsOnlyItsTest()
{
    QWidget window;
    // Marks the next failed check in this function as expected and lets the function go on
    // afterwards.
    QEXPECT_FAIL("", "the control does not exist", Continue);
    QLineEdit *missing = WidgetSteps::child<QLineEdit>(&window, "no_such_edt");
    // The test goes on with a stand-in instead of ending the whole program.
    QVERIFY(missing);
    // What comes back is parented to the window that was searched.
    QCOMPARE(missing->parentWidget(), &window);
}

void tst_App::everyWindowKindOpensItsWindowOrNothing()
{
    ScriptedPrompt prompt;
    TestHome home;
    // No factory given: the main window uses the program's own catalogue.
    Tmain_frm window(home.context()); // the program's own catalogue of windows
    window.show();
    // A kind the catalogue cannot build yet leaves the desktop as it was; every other kind
    // opens its own window once, under its own caption.
    for (int k = int(WindowKind::PayoutList); k <= int(WindowKind::Balance); ++k) {
        const auto kind = WindowKind(k);
        const int before = window.childCount();
        // A window built straight from the catalogue with no parent tells whether the kind can be
        // built; unique_ptr deletes it at the end of each pass.
        std::unique_ptr<ChildWindow> probe(WindowCatalog::create(kind, home.context(), nullptr));
        ChildWindow *opened = window.openWindow(kind);
        // The main window opens a window exactly when the catalogue can build one.
        QCOMPARE(opened != nullptr, probe != nullptr);
        // A kind that cannot be built adds no subwindow.
        QCOMPARE(window.childCount(), before + (opened ? 1 : 0));
        if (opened) {
            // The caption comes from the catalogue.
            QCOMPARE(opened->windowTitle(), WindowCatalog::caption(kind));
            // A second open reuses the window and leaves the count alone.
            QCOMPARE(window.openWindow(kind), opened);
            QCOMPARE(window.childCount(), before + 1);
        }
    }
    // Kinds that cannot be built fail without any message.
    QVERIFY(prompt.messages.isEmpty());
}

void tst_App::secondInstanceIsRefused()
{
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    // The first instance holds the lock for as long as it lives.
    QCOMPARE(first.acquire(), SingleInstance::Result::Acquired);
    SingleInstance second(dir.path());
    // A second instance on the same folder is refused while the first exists.
    QCOMPARE(second.acquire(), SingleInstance::Result::AlreadyRunning);
}

void tst_App::lockLeftByACrashIsTakenOver_data()
{
    // The bytes of a lock file that a copy which crashed could have left behind.
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    // The explicit length of 10 keeps every byte, the trailing newlines included.
    QTest::newRow("garbage") << QByteArray("\x01\xfe#lock?\n\n", 10);
    // A process number far above the usual process limits, so no process has it.
    QTest::newRow("process that is gone") << QByteArray("2147483000\nproject\nsomehost\n");
    // A number that names a live process after a restart holds no lock either.
    QTest::newRow("live process without the lock") << QByteArray("1\nproject\nsomehost\n");
}

void tst_App::lockLeftByACrashIsTakenOver()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QFile lock(dir.filePath("project.lock"));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    // The file is written and closed before any instance exists.
    lock.write(content);
    lock.close();
    {
        SingleInstance instance(dir.path());
        QCOMPARE(instance.acquire(), SingleInstance::Result::Acquired);
        SingleInstance second(dir.path());
        // Once taken over, the lock refuses a second instance as usual.
        QCOMPARE(second.acquire(), SingleInstance::Result::AlreadyRunning);
    }
    // Released at the end: the next start gets it.
    SingleInstance next(dir.path());
    QCOMPARE(next.acquire(), SingleInstance::Result::Acquired);
}

void tst_App::lockHeldByAnotherProcessIsRespected()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("project.lock");
    // The temporary file is closed at once; only its existence matters.
    QVERIFY(QFile(file).open(QIODevice::WriteOnly)); // empty, as a copy that just started has it
    QProcess holder;
    // One process that holds the lock on its own descriptor and ends with the kill.
    holder.start("sh", {"-c", "exec 9<>\"$0\" && flock -n 9 && echo locked && exec sleep 60", file});
    // Waits for "locked", so the lock is certainly held before the instance tries.
    QVERIFY(holder.waitForReadyRead(5000));
    // Ends the holder if any check below returns early.
    const auto stop = qScopeGuard([&holder] {
        holder.kill();
        holder.waitForFinished();
    });
    SingleInstance instance(dir.path());
    QCOMPARE(instance.acquire(), SingleInstance::Result::AlreadyRunning);
    // A refused instance leaves the lock file in place.
    QVERIFY(QFileInfo::exists(file));
    holder.kill();
    QVERIFY(holder.waitForFinished(5000));
    // The same instance succeeds once the holder has ended.
    QCOMPARE(instance.acquire(), SingleInstance::Result::Acquired);
}

void tst_App::lockIsPrivateWhateverTheUmask()
{
    // A mask of zero would let every new file take whatever mode it is created with; the 0700 and
    // 0600 below therefore show modes the code sets itself. The old mask comes back through the
    // scope guard.
    const mode_t userMask = ::umask(0);
    const auto restoreMask = qScopeGuard([userMask] { ::umask(userMask); });
    QTemporaryDir dir;
    // A folder that does not exist yet is created for the lock.
    SingleInstance fresh(dir.filePath("new"));
    QCOMPARE(fresh.acquire(), SingleInstance::Result::Acquired);
    QCOMPARE(modeOf(dir.filePath("new")), 0700);
    QCOMPARE(modeOf(dir.filePath("new/project.lock")), 0600);
    // A lock file left behind readable by all is taken over as the user's alone.
    QFile left(dir.filePath("project.lock"));
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.close();
    QVERIFY(QFile::setPermissions(left.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                       | QFileDevice::ReadOther | QFileDevice::WriteOther));
    SingleInstance taken(dir.path());
    QCOMPARE(taken.acquire(), SingleInstance::Result::Acquired);
    // Taking the lock over narrows the file to 0600.
    QCOMPARE(modeOf(left.fileName()), 0600);
}

void tst_App::commandLine_data()
{
    // action is the expected CommandLine::Action as an int; home and error are empty when no
    // folder is named or nothing is wrong.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("error");
    const int desktop = int(CommandLine::Action::Desktop);
    const int invalid = int(CommandLine::Action::Invalid);
    QTest::newRow("nothing") << QStringList() << desktop << "" << "";
    QTest::newRow("home") << QStringList{"--home", "/x/y"} << desktop << "/x/y" << "";
    // A value can follow its option as the next word or after "=".
    QTest::newRow("home with =") << QStringList{"--home=/x/y"} << desktop << "/x/y" << "";
    QTest::newRow("demo ledger") << QStringList{"--home", "/x", "--demo-ledger", "5"}
                                 << int(CommandLine::Action::DemoLedger) << "/x" << "";
    QTest::newRow("lunar") << QStringList{"--lunar", "2020-01-01", "2020-01-02"}
                           << int(CommandLine::Action::Calendar) << "" << "";
    // --home may come before a calendar option.
    QTest::newRow("calendar after home") << QStringList{"--home", "/x", "--calendar", "2020-01"}
                                         << int(CommandLine::Action::Calendar) << "/x" << "";
    QTest::newRow("help") << QStringList{"-h"} << int(CommandLine::Action::Help) << "" << "";
    QTest::newRow("misspelt option") << QStringList{"--demo-leger", "5"} << invalid << ""
                                     << "未知的选项：--demo-leger";
    QTest::newRow("unknown option beside the calendar")
        << QStringList{"--lunar", "2020-01-01", "--to", "2020-02-01"} << invalid << ""
        << "未知的选项：--to";
    QTest::newRow("folder missing") << QStringList{"--home"} << invalid << "" << "选项 --home 缺少值";
    // An option in the place of a value counts as a missing value and is not taken as the folder.
    QTest::newRow("folder missing before an option")
        << QStringList{"--home", "--demo-ledger", "1"} << invalid << "" << "选项 --home 缺少值";
    QTest::newRow("years missing") << QStringList{"--home", "/x", "--demo-ledger"} << invalid << ""
                                   << "选项 --demo-ledger 缺少值";
    // An empty folder is refused, written either way.
    QTest::newRow("empty folder") << QStringList{"--home", "", "--demo-ledger", "1"} << invalid << ""
                                  << "选项 --home 的值不能为空";
    QTest::newRow("empty folder with =") << QStringList{"--home="} << invalid << ""
                                         << "选项 --home 的值不能为空";
    // A word that belongs to no option is refused as extra.
    QTest::newRow("stray word") << QStringList{"/x/y"} << invalid << "" << "多余的参数：/x/y";
    QTest::newRow("import a bill") << QStringList{"--home", "/x", "--import-bill", "b.csv", "--dry-run"}
                                   << int(CommandLine::Action::ImportBill) << "/x" << "";
    QTest::newRow("bill missing") << QStringList{"--home", "/x", "--import-bill", "--dry-run"} << invalid
                                  << "" << "选项 --import-bill 缺少值";
    // --dry-run and --accept-guessed-columns are valid only with --import-bill.
    QTest::newRow("dry run of nothing") << QStringList{"--home", "/x", "--dry-run"} << invalid << ""
                                        << "选项 --dry-run 只能与 --import-bill 一起使用";
    QTest::newRow("import a bill through guessed columns")
        << QStringList{"--home", "/x", "--import-bill", "b.csv", "--accept-guessed-columns"}
        << int(CommandLine::Action::ImportBill) << "/x" << "";
    QTest::newRow("guessed columns of nothing") << QStringList{"--home", "/x", "--accept-guessed-columns"}
                                                << invalid << ""
                                                << "选项 --accept-guessed-columns 只能与 --import-bill 一起使用";
    const int summary = int(CommandLine::Action::Summary);
    QTest::newRow("summary of this month") << QStringList{"--home", "/x", "--summary"} << summary << "/x" << "";
    // --summary takes at most one month and may be joined by --account.
    QTest::newRow("summary of a month for an account")
        << QStringList{"--home", "/x", "--summary", "2026-05", "--account", "我的家庭"} << summary << "/x" << "";
    QTest::newRow("summary of two months") << QStringList{"--home", "/x", "--summary", "2026-05", "2026-06"}
                                           << invalid << "" << "多余的参数：2026-06";
    // --account is valid only with the bill import, the summary or the balances.
    QTest::newRow("account of nothing") << QStringList{"--home", "/x", "--account", "我的家庭"} << invalid << ""
                                        << "选项 --account 只能与 --import-bill、--summary 或 --balances 一起使用";
    // The bill import, the demo ledger, the summary and the balances exclude one another.
    QTest::newRow("summary while importing")
        << QStringList{"--home", "/x", "--summary", "--import-bill", "b.csv"} << invalid << ""
        << "--import-bill、--demo-ledger、--summary 与 --balances 不能同时使用";
    const int balances = int(CommandLine::Action::Balances);
    QTest::newRow("balances") << QStringList{"--home", "/x", "--balances"} << balances << "/x" << "";
    QTest::newRow("balances of an account")
        << QStringList{"--home", "/x", "--balances", "--account", "我的家庭"} << balances << "/x" << "";
    // --balances takes no month.
    QTest::newRow("balances of a month") << QStringList{"--home", "/x", "--balances", "2026-05"}
                                         << invalid << "" << "多余的参数：2026-05";
    QTest::newRow("balances with the summary") << QStringList{"--home", "/x", "--balances", "--summary"}
                                               << invalid << ""
                                               << "--import-bill、--demo-ledger、--summary 与 --balances 不能同时使用";
}

void tst_App::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, home);
    // A program name is put in front, as in argv, so parse is given what a real start would pass.
    const CommandLine line = CommandLine::parse(QStringList{"project"} + arguments);
    // QTEST compares with the column of the same name in the current row.
    QTEST(int(line.action()), "action");
    QTEST(line.error(), "error");
    // The folder is checked only for a line that parsed.
    if (line.action() != CommandLine::Action::Invalid)
        QCOMPARE(line.home(), home);
    QCOMPARE(line.acceptGuessedColumns(), arguments.contains("--accept-guessed-columns"));
    if (line.action() == CommandLine::Action::Summary) {
        const qsizetype at = arguments.indexOf("--summary");
        // The month expected is the word after --summary unless it is missing or an option; for
        // {"--home","/x","--summary"}, at is 2 and 3 is not below the size 3, so the month is
        // empty.
        QCOMPARE(line.summaryMonth(), at + 1 < arguments.size() && !arguments[at + 1].startsWith("--")
                                          ? arguments[at + 1] : QString());
    }
    // No row holds options of the window system, and -platform is one.
    QVERIFY(!CommandLine::mayHoldWindowSystemOptions(QStringList{"project"} + arguments));
    QVERIFY(CommandLine::mayHoldWindowSystemOptions({"project", "-platform", "offscreen"}));
}

void tst_App::badCommandLineStartsNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("misspelt option") << QStringList{"--demo-leger", "5"} << "未知的选项：--demo-leger";
    QTest::newRow("folder missing") << QStringList{"--home"} << "选项 --home 缺少值";
    QTest::newRow("empty folder") << QStringList{"--home", "", "--demo-ledger", "1"}
                                  << "选项 --home 的值不能为空";
    // Judged once the window system has taken its own options, such as -platform.
    QTest::newRow("unknown single-dash word") << QStringList{"-bogus"} << "未知的选项：-bogus";
}

void tst_App::badCommandLineStartsNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QTemporaryDir user;
    const ProgramRun run = runProgram(arguments, user.path());
    // A bad command line ends with status 2, writes nothing to standard output, and writes the
    // error then the usage text to standard error.
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, error + "\n" + CommandLine::usage());
    // No program folder was made, so no ledger was opened or filled.
    QVERIFY(!QFileInfo::exists(user.filePath("data/moli-finance")));
}

void tst_App::demoLedgerReportsWhatStopsTheStart_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a ledger") << "text"
                                  << "无法打开帐本：%1/database/q7_V1.1.mdb\n这个文件不是本软件的帐本，程序没有改动它。";
    QTest::newRow("read-only ledger") << "read-only"
                                      << "无法打开帐本：%1/database/q7_V1.1.mdb\n"
                                         "帐本文件或它所在的文件夹是只读的，程序无法保存任何记录。";
    QTest::newRow("settings that cannot be read") << "settings"
                                                  << "无法读取设置文件：%1/init1.ini\n请检查该文件的读取权限。";
}

void tst_App::demoLedgerReportsWhatStopsTheStart()
{
    QFETCH(QString, problem);
    QFETCH(QString, message);
    // Permissions do not bind root, so a read-only ledger could still be written.
    if (problem == "read-only" && geteuid() == 0)
        QSKIP("file permissions do not bind the superuser");
    QTemporaryDir user;
    QTemporaryDir home;
    const QString ledger = home.filePath("database/q7_V1.1.mdb");
    if (problem == "settings") {
        // A folder where the settings file should be, so it cannot be read as a file.
        QVERIFY(QDir().mkpath(home.filePath("init1.ini")));
    } else if (problem == "text") {
        QVERIFY(QDir().mkpath(home.filePath("database")));
        QFile file(ledger);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A ledger file that holds plain text.
        file.write("a shopping list\n");
    } else {
        // A first run builds a real demo ledger, which is then made readable by its owner only.
        QCOMPARE(runProgram({"--home", home.path(), "--demo-ledger", "1"}, user.path()).status, 0);
        QVERIFY(QFile::setPermissions(ledger, QFileDevice::ReadOwner));
    }
    QFile before(ledger);
    // The ledger's bytes before the failing run, empty when no ledger exists.
    const QByteArray original = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
    before.close();

    const ProgramRun run = runProgram({"--home", home.path(), "--demo-ledger", "1"}, user.path());
    // Status 1 with only the message on standard error, followed by a newline.
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, message.arg(home.path()) + "\n");
    QFile after(ledger);
    // The ledger file is left byte for byte as it was.
    QCOMPARE(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), original);
    // No file with the -journal suffix is left beside the ledger.
    QVERIFY(!QFileInfo::exists(ledger + "-journal"));
}

void tst_App::reminderLinkFollowsTheInstalledProgram()
{
    TestHome home;
    QTemporaryDir installed;
    // An empty file is enough: only its path is followed.
    const QString program = installed.filePath("timer");
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Where the program expects the reminder program in its folder.
    const QString link = home.context().paths().reminderProgram();

    ReminderControl::installInto(home.context().paths(), installed.path());
    // installInto puts a symbolic link there to the installed program.
    QCOMPARE(QFileInfo(link).symLinkTarget(), program);
    // A program of the user's own in the folder is left alone.
    QVERIFY(QFile::remove(link));
    QVERIFY(QFile(link).open(QIODevice::WriteOnly));
    ReminderControl::installInto(home.context().paths(), installed.path());
    // A regular file in that place is kept, not replaced by a link.
    QVERIFY(!QFileInfo(link).isSymLink());
    // A link to a program that is gone is replaced.
    QVERIFY(QFile::remove(link));
    // A link whose target does not exist.
    QVERIFY(QFile::link(installed.filePath("moved-away/timer"), link));
    ReminderControl::installInto(home.context().paths(), installed.path());
    // The dangling link is pointed at the installed program again.
    QCOMPARE(QFileInfo(link).symLinkTarget(), program);
}

void tst_App::killTaskEndsEveryCopy()
{
    QTemporaryDir dir;
    // Named per run, so that two test runs at once leave each other's probes alone.
    const QString probe = QString("finance-probe-%1").arg(QCoreApplication::applicationPid());
    const QString program = dir.filePath(probe);
    // A copy of sleep under the probe's name, so only these processes carry it.
    QVERIFY(QFile::copy("/bin/sleep", program));
    QVERIFY(QFile::setPermissions(program, QFileDevice::ExeOwner | QFileDevice::ReadOwner));
    QProcess one;
    QProcess two;
    one.start(program, {"60"});
    two.start(program, {"60"});
    QVERIFY(one.waitForStarted());
    QVERIFY(two.waitForStarted());
    // Found by a name in upper case: the match ignores letter case.
    QTRY_VERIFY(Processes::isRunning(probe.toUpper())); // without regard to case
    // Killing by name ends both copies and reports that something was ended.
    QVERIFY(Processes::KillTask(probe));
    QVERIFY(one.waitForFinished(5000));
    QVERIFY(two.waitForFinished(5000));
    QVERIFY(!Processes::isRunning(probe));
    // With nothing left under that name, KillTask reports failure.
    QVERIFY(!Processes::KillTask(probe)); // nothing left to end

    // By its full path only the copy started from there ends: another folder's stays.
    QTemporaryDir otherFolder;
    const QString other = otherFolder.filePath(probe);
    // The same name in another folder.
    QVERIFY(QFile::copy(program, other));
    QProcess mine;
    QProcess theirs;
    mine.start(program, {"60"});
    theirs.start(other, {"60"});
    QVERIFY(mine.waitForStarted());
    QVERIFY(theirs.waitForStarted());
    // A full path ends only the process started from that path.
    QVERIFY(Processes::KillTask(program));
    QVERIFY(mine.waitForFinished(5000));
    // The other copy is still running after 300 milliseconds, and is then killed by hand.
    QVERIFY(!theirs.waitForFinished(300));
    theirs.kill();
    theirs.waitForFinished(5000);
}

void tst_App::autostartEntryQuotesPathAndKeepsEntryWhenOff()
{
    // The entry goes to a configuration folder of the test's own.
    QTemporaryDir config;
    // ScopedEnvironment restores XDG_CONFIG_HOME when the test ends.
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QVERIFY(Autostart::entryFile().startsWith(config.path()));
    // A registry-style key and entry name, with a program path that holds a space.
    QVERIFY(Autostart::setRegedit("Software\\Microsoft\\Windows\\CurrentVersion\\Run", "墨篱家庭财务软件",
                                  "/opt/my apps/project"));
    QFile file(Autostart::entryFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    // The path is double-quoted on the Exec line, so the space does not split it.
    QVERIFY(text.contains("Exec=\"/opt/my apps/project\"\n"));
    QVERIFY(text.contains("Hidden=false"));
    // An empty value turns autostart off.
    QVERIFY(Autostart::setRegedit("Software\\Microsoft\\Windows\\CurrentVersion\\Run", "墨篱家庭财务软件", ""));
    QVERIFY(file.open(QIODevice::ReadOnly));
    text = QString::fromUtf8(file.readAll());
    // The entry stays, with an empty Exec and marked hidden.
    QVERIFY(text.contains("Exec=\n"));
    QVERIFY(text.contains("Hidden=true"));
}

void tst_App::reminderEndsWithTheProgram_data()
{
    // How the main window's life ends while the reminder runs.
    QTest::addColumn<QString>("end");
    QTest::newRow("exit") << "exit";
    QTest::newRow("another ledger restored") << "restore";
    QTest::newRow("window gone") << "destroyed";
}

void tst_App::reminderEndsWithTheProgram()
{
    QFETCH(QString, end);
    ScriptedPrompt prompt;
    TestHome home;
    // No welcome window is opened after the login.
    home.context().settings().setIniValue("welcome", "isWelcome", "0");
    // A reminder that hands over to another program: no name of the folder's finds it.
    QFile reminder(home.context().paths().reminderProgram());
    QVERIFY(reminder.open(QIODevice::WriteOnly));
    // The script writes its process number into its working folder, then exec turns that same
    // process into sleep, so no name from the folder finds it any more.
    reminder.write("#!/bin/sh\necho $$ > reminder.pid\nexec sleep 30\n");
    reminder.close();
    QVERIFY(reminder.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // The pid file lands in the home folder, so the reminder runs with that folder as its working
    // folder.
    const QString pidPath = home.home() + "/reminder.pid";

    // Held in a unique_ptr so the "destroyed" row can delete the window while the test goes on.
    auto window = std::make_unique<Tmain_frm>(home.context(), noWindows());
    emit window->loginWindow()->loggedIn();
    // Polled until the script has written its number.
    QTRY_VERIFY(QFileInfo(pidPath).size() > 0);
    QFile pidFile(pidPath);
    QVERIFY(pidFile.open(QIODevice::ReadOnly));
    const qint64 pid = pidFile.readAll().trimmed().toLongLong();
    QVERIFY(pid > 0);
    // Kills a reminder still running when a check fails, so nothing outlives the test.
    const auto leaveNothing = qScopeGuard([pid] {
        if (isRunning(pid))
            ::kill(pid_t(pid), SIGKILL);
    });
    // Waits until exec has turned the script into sleep, so the end below must find the process by
    // its number.
    QTRY_VERIFY(QFile::symLinkTarget(QString("/proc/%1/exe").arg(pid)).endsWith("sleep"));

    if (end == "exit") {
        prompt.answers << true;
        window->exitSystem();
    } else if (end == "restore") {
        // Tells the program that another ledger was restored.
        home.context().changes().ledgerRestored();
    } else {
        window.reset();
    }
    // The reminder ends in every row; a process waiting to be reaped counts as ended.
    QTRY_VERIFY(!isRunning(pid));
}

void tst_App::autostartEntryIsPrivateWhateverTheUmask()
{
    // A mask of zero, as in lockIsPrivateWhateverTheUmask, so the modes checked come from the
    // code.
    const mode_t userMask = ::umask(0);
    const auto restoreMask = qScopeGuard([userMask] { ::umask(userMask); });
    QTemporaryDir config;
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString key = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    QVERIFY(Autostart::setRegedit(key, "墨篱家庭财务软件", "/opt/project"));
    // The entry file is 0600 and the autostart folder 0700.
    QCOMPARE(modeOf(Autostart::entryFile()), 0600);
    QCOMPARE(modeOf(config.filePath("autostart")), 0700);
    // An entry an older release left readable by all becomes the user's alone.
    QVERIFY(QFile::setPermissions(Autostart::entryFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                              | QFileDevice::ReadOther));
    QVERIFY(Autostart::setRegedit(key, "墨篱家庭财务软件", ""));
    // Rewriting the entry, here to turn it off, narrows it to 0600 again.
    QCOMPARE(modeOf(Autostart::entryFile()), 0600);
}

void tst_App::autostartExecQuotesEveryArgument_data()
{
    // program and arguments go to execLine; exec is the expected Exec value, written as a raw
    // string.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/usr/bin/project" << QStringList() << R"("/usr/bin/project")";
    QTest::newRow("home with a space") << "/usr/bin/project" << QStringList{"--home", "/home/li/我的 帐本"}
                                       << R"("/usr/bin/project" "--home" "/home/li/我的 帐本")";
    QTest::newRow("shell characters") << "/opt/a\"b`c$d/project" << QStringList()
                                      << R"("/opt/a\\"b\\`c\\$d/project")";
    // One backslash in the path becomes four on the line.
    QTest::newRow("backslash") << "/opt/a\\b/project" << QStringList() << R"("/opt/a\\\\b/project")";
    // A % is doubled, so it cannot be read as a field code such as %u.
    QTest::newRow("percent is no field code") << "/opt/100%u/project" << QStringList()
                                              << R"("/opt/100%%u/project")";
    QTest::newRow("newline stays in the value") << "/usr/bin/project" << QStringList{"--home", "/tmp/a\nb"}
                                                << R"("/usr/bin/project" "--home" "/tmp/a\nb")";
}

void tst_App::autostartExecQuotesEveryArgument()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, exec);
    // execLine is compared as a plain string.
    QCOMPARE(Autostart::execLine(program, arguments), exec);
}

void tst_App::autostartFromSettingsNamesAFolderOutsideTheDefault()
{
    ScriptedPrompt prompt;
    TestHome home;
    QTemporaryDir config;
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    Tmain_frm window(home.context(), noWindows());
    // ModalAnswerer handles modal dialogs of the class named Tconfigure_frm and counts them.
    ModalAnswerer settings("Tconfigure_frm", [](QWidget *dialog) {
        // The entry follows the box at once; the dialog is left without saving.
        auto *box = dialog->findChild<QCheckBox *>("autoRun_chk");
        // Toggled and then set, so the box changes at least once and ends ticked whatever its
        // start.
        box->setChecked(!box->isChecked());
        box->setChecked(true);
        // Cancelled: the entry written is the one the box's change caused.
        WidgetSteps::click(dialog, "cancel_btn");
    });
    window.showSettings();
    // The settings dialog opened exactly once.
    QCOMPARE(settings.count(), 1);
    QFile file(Autostart::entryFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The test's ledger is never the default folder: a start at login must find it again.
    QVERIFY2(text.contains(QString("Exec=\"%1\" \"--home\" \"%2\"\n")
                               .arg(QCoreApplication::applicationFilePath(), home.home())),
             qPrintable(text));
}

void tst_App::migrationToolStartsOnTheOpenLedger_data()
{
    // The ledger folder is given relative to the temporary root, and withHome says whether --home
    // is expected.
    QTest::addColumn<QString>("home");       // relative to the test's folder
    QTest::addColumn<bool>("portable");      // the program's folder holds init1.ini
    QTest::addColumn<bool>("withHome");
    QTest::newRow("default folder") << "data/moli-finance" << false << false;
    // A trailing slash or a ".." detour still counts as the default folder.
    QTest::newRow("default folder, written with a slash") << "data/moli-finance/" << false << false;
    QTest::newRow("default folder, by a detour") << "data/../data/moli-finance" << false << false;
    QTest::newRow("another folder") << "elsewhere/帐本 一" << false << true;
    QTest::newRow("portable copy on its own folder") << "bin" << true << false;
    // A portable copy passes --home only when the ledger is not its own folder.
    QTest::newRow("portable copy on the desktop's folder") << "data/moli-finance" << true << true;
    // An installed program passes --home for any folder but the default.
    QTest::newRow("installed program on its own folder") << "bin" << false << true;
}

void tst_App::migrationToolStartsOnTheOpenLedger()
{
    QFETCH(QString, home);
    QFETCH(bool, portable);
    QFETCH(bool, withHome);
    QTemporaryDir root;
    // The default data folder is moved under the root, so "data/moli-finance" below is the
    // default.
    const ScopedEnvironment dataHome("XDG_DATA_HOME", QFile::encodeName(root.filePath("data")));
    QVERIFY(QDir(root.path()).mkpath("bin"));
    const QString programFolder = root.filePath("bin");
    if (portable) {
        // An empty init1.ini beside the program makes it a portable copy; the file is closed when
        // it goes out of scope.
        QFile ini(programFolder + "/init1.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
    }
    const ProgramStart start = ProgramLaunch::upgrader(root.filePath(home), programFolder);
    // The tool is looked for beside the program.
    QCOMPARE(start.program, programFolder + "/upgrader");
    // The expected folder is cleaned, so the slash and the detour rows compare equal.
    const QStringList expected = withHome ? QStringList{"--home", QDir::cleanPath(root.filePath(home))}
                                          : QStringList();
    QCOMPARE(start.arguments, expected);
    // Autostart uses the same rule.
    QCOMPARE(ProgramLaunch::homeArguments(root.filePath(home), programFolder), expected);
}

void tst_App::notificationsOnlyWhileAway_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("notified");
    QTest::newRow("in view") << "shown" << false;
    QTest::newRow("hidden") << "hidden" << true;
    QTest::newRow("minimised") << "minimised" << true;
}

void tst_App::notificationsOnlyWhileAway()
{
    QFETCH(QString, window);
    ScriptedPrompt prompt;
    TestHome home;
    // No welcome window is opened after the login.
    home.context().settings().setIniValue("welcome", "isWelcome", "0");
    Tmain_frm main(home.context(), noWindows());
    // Logged in through the signal, as the other tests do.
    emit main.loginWindow()->loggedIn();
    if (window == "hidden")
        main.hide();
    else if (window == "minimised")
        main.showMinimized();
    // Created after the window state is changed, so only the call below is counted.
    QSignalSpy notified(main.notifier(), &DesktopNotifier::notified);
    main.notifyIfAway("自动录入", "计划任务已自动录入 1 笔帐务。");
    // One notification while hidden or minimised, none while in view.
    QTEST(notified.size() == 1, "notified");
}

void tst_App::migrationCommandAsksToExitFirst_data()
{
    // toolThere puts the tool beside the program; agree is the answer queued for the question.
    QTest::addColumn<bool>("toolThere");
    QTest::addColumn<bool>("agree");
    QTest::newRow("no tool beside the program") << false << true;
    QTest::newRow("the user stays") << true << false;
    QTest::newRow("the user goes") << true << true;
}

void tst_App::migrationCommandAsksToExitFirst()
{
    QFETCH(bool, toolThere);
    QFETCH(bool, agree);
    ScriptedPrompt prompt;
    TestHome home;
    QTemporaryDir programFolder;
    const QString tool = programFolder.filePath("upgrader");
    if (toolThere) {
        QFile file(tool);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Read and execute for the owner, so the tool counts as present.
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    Tmain_frm window(home.context(), noWindows());
    // The tool is looked for in this folder.
    window.setProgramFolder(programFolder.path());
    emit window.loginWindow()->loggedIn();
    QAction *migrate = window.findChild<QAction *>("migrate_act");
    QVERIFY(migrate);
    QCOMPARE(migrate->text(), QString("数据迁升…"));
    // Queued before the trigger; the row without a tool never uses it.
    prompt.answers.enqueue(agree);
    migrate->trigger();

    if (!toolThere) {
        // A missing tool gives one message that names its path, and asks no question.
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY(prompt.messages.first().second.contains(tool));
        QVERIFY(prompt.questions.isEmpty());
    } else {
        // With the tool present, the only question asks whether to exit first.
        QCOMPARE(prompt.questions, QList<ScriptedPrompt::Message>(
                                       {{"系统提示", "数据迁升前需要退出墨篱家庭财务软件。\n"
                                                     "现在退出系统并打开数据迁升工具吗？"}}));
    }
    const bool goes = toolThere && agree;
    // Only an accepted question with the tool present lets the window close.
    QCOMPARE(window.close(), goes); // only a program on its way out really closes
    // A start after the exit is arranged exactly when the program leaves.
    QCOMPARE(bool(window.startAfterExit()), goes);
    if (goes) {
        // The test's ledger is not the default folder: the tool is told which one it is.
        QCOMPARE(window.startAfterExit()->program, tool);
        // The tool is told the ledger folder, because the test's folder is not the default.
        QCOMPARE(window.startAfterExit()->arguments, QStringList({"--home", home.home()}));
    }
}

void tst_App::secondStartReachesTheRunningCopy()
{
    // A mask of zero, so the socket's 0600 comes from the code.
    const mode_t userMask = ::umask(0);
    const auto restoreMask = qScopeGuard([userMask] { ::umask(userMask); });
    QTemporaryDir folder;
    const QString file = folder.filePath(InstanceChannel::socketFileName());
    // With no listener, the request reports failure.
    QVERIFY(!InstanceChannel::askToComeForward(folder.path())); // nobody listens yet

    // A socket left by a copy that ended without removing it.
    const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(file).constData(), sizeof(address.sun_path));
    QCOMPARE(::bind(left, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(left);

    {
        InstanceChannel channel;
        QSignalSpy asked(&channel, &InstanceChannel::comeForwardRequested);
        // listen takes over the left socket file.
        QVERIFY(channel.listen(folder.path()));
        QCOMPARE(modeOf(file), 0600);
        QVERIFY(InstanceChannel::askToComeForward(folder.path()));
        // Each request is delivered as one signal.
        QVERIFY(asked.wait(3000));
        QVERIFY(InstanceChannel::askToComeForward(folder.path()));
        // A second request works too, so one request does not end the channel.
        QTRY_COMPARE(asked.count(), 2);
    }
    // Gone with the program.
    QVERIFY(!QFileInfo::exists(file));

    // A file of the user's own of that name is not taken for a socket.
    QFile own(file);
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();
    InstanceChannel channel;
    // A regular file of that name makes listen fail instead of removing the file.
    QVERIFY(!channel.listen(folder.path()));
    QVERIFY(own.open(QIODevice::ReadOnly));
    // And the file keeps its content.
    QCOMPARE(own.readAll(), QByteArray("mine"));
}

void tst_App::channelTakesOnlyItsRequest_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("close");
    // The exact request, from which the other rows are built.
    const QByteArray request = InstanceChannel::request();
    QTest::newRow("other text") << QByteArray("show\n") << true;
    // The request followed by more bytes is not taken.
    QTest::newRow("request and more") << request + "rm -rf ~\n" << true;
    QTest::newRow("request cut short") << request.left(request.size() - 1) << true;
    QTest::newRow("request twice") << request + request << true;
    QTest::newRow("nothing at all") << QByteArray() << true;
    // The exact request from a peer that stays connected, without closing.
    QTest::newRow("request, then staying on") << request << false;
}

void tst_App::channelTakesOnlyItsRequest()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, close);
    QTemporaryDir folder;
    InstanceChannel channel;
    QSignalSpy asked(&channel, &InstanceChannel::comeForwardRequested);
    QVERIFY(channel.listen(folder.path()));
    sendRaw(folder.path(), bytes, close);
    // Waits, so any request that was taken would have been signalled by now.
    QTest::qWait(300);
    QCOMPARE(asked.count(), 0);
    // The channel still takes the request after it.
    QVERIFY(InstanceChannel::askToComeForward(folder.path()));
    QTRY_COMPARE(asked.count(), 1);
}

void tst_App::restoreResultComesBeforeTheLogin()
{
    TestHome home;
    QTemporaryDir folder;
    home.context().settings().setIniValue("fileName", "backUpFile", folder.path());
    // A backup of the open ledger, named as a backup would be.
    const QString backup = folder.filePath("2026-06-01WJ9_q7_V1.1.mdb");
    QVERIFY(LedgerBackup::copyTo(home.context().database(), backup));
    // Real message boxes, so the answerer below finds them as QMessageBox widgets.
    DesktopPromptInstalled messageBoxes;
    Tmain_frm window(home.context(), noWindows());
    window.show();

    // Fills in the backup and starts the restore inside the restore dialog.
    ModalAnswerer restore("Treset_frm", [&backup](QWidget *dialog) {
        edit(*dialog, "file_edt")->setText(backup);
        QTest::mouseClick(button(*dialog, "restore_btn"), Qt::LeftButton);
    });
    QString result;
    bool loginOverTheResult = true;
    // Handles every modal message box: one with Yes is the confirmation and is accepted; the
    // others are the result.
    ModalAnswerer boxes([](QWidget *widget) { return qobject_cast<QMessageBox *>(widget) != nullptr; },
                        [&](QWidget *widget) {
                            auto *box = static_cast<QMessageBox *>(widget);
                            if (box->standardButtons() & QMessageBox::Yes) {
                                box->button(QMessageBox::Yes)->click();
                                return;
                            }
                            // Read a moment later, as a person would.
                            QTest::qWait(200);
                            result = box->text();
                            // Whether the login window showed while the result was still on
                            // screen.
                            loginOverTheResult = window.loginWindow()->isVisible();
                            box->button(QMessageBox::Ok)->click();
                        });
    window.findChild<QAction *>("restore_act")->trigger();
    // The result reports success and the backup made of the ledger before it.
    QVERIFY2(result.startsWith("数据还原成功\n还原前的帐本已备份为："), qPrintable(result));
    QVERIFY(!loginOverTheResult);
    // Two boxes: the question and the result.
    QCOMPARE(boxes.count(), 2); // the question and the result, nothing of the login yet
    // Then, with the restore dialog closed, whoever goes on logs in to the restored ledger.
    QTRY_VERIFY(window.loginWindow()->isVisible());
    QVERIFY(!home.context().session().loggedIn);
    // Nobody is logged in, so the commands stay disabled.
    QVERIFY(!window.menuBar()->isEnabled());
}

void tst_App::restoreClosesWindowsOnlyForALedgerThatGoes_data()
{
    // Whether the chosen file is a real backup or plain text.
    QTest::addColumn<bool>("aLedger");
    QTest::newRow("a backup") << true;
    QTest::newRow("a file of another kind") << false;
}

void tst_App::restoreClosesWindowsOnlyForALedgerThatGoes()
{
    QFETCH(bool, aLedger);
    TestHome home;
    ScriptedPrompt prompt;
    QTemporaryDir folder;
    home.context().settings().setIniValue("fileName", "backUpFile", folder.path());
    // Named like a backup either way.
    const QString chosen = folder.filePath("2026-06-01WJ9_q7_V1.1.mdb");
    if (aLedger) {
        QVERIFY(LedgerBackup::copyTo(home.context().database(), chosen));
    } else {
        QFile text(chosen);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("a shopping list");
    }
    Tmain_frm window(home.context(), [](WindowKind, AppContext &context, QWidget *parent) {
        return new CountingWindow(context, parent);
    });
    // QPointer becomes null when the child is deleted.
    QPointer<ChildWindow> open = window.openWindow(WindowKind::Categories);
    QVERIFY(open);
    // Whether the ledger was still the open one when the window went.
    bool ledgerOpenAsItWent = false;
    // Records whether the database was still open at the moment the child was destroyed.
    connect(open.data(), &QObject::destroyed, &window,
            [&] { ledgerOpenAsItWent = home.context().database().isOpen(); });

    Treset_frm dialog(home.context(), &window);
    edit(dialog, "file_edt")->setText(chosen);
    // Accepts the restore confirmation.
    prompt.answers << true;
    QTest::mouseClick(button(dialog, "restore_btn"), Qt::LeftButton);
    // One message: success for a backup, an error otherwise.
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages[0].second.startsWith("数据还原成功"), aLedger);
    // Children close only when the ledger really changes.
    QCOMPARE(open.isNull(), aLedger);
    // And they close while the old ledger is still open.
    QCOMPARE(ledgerOpenAsItWent, aLedger);
    // A failed restore leaves the child open.
    QCOMPARE(window.childCount(), aLedger ? 0 : 1);
}

void tst_App::startShowsTheLoginBeforeTheWindow()
{
    ScriptedPrompt prompt;
    TestHome home;
    home.context().session() = Session();
    home.context().settings().setIniValue("login", "isFirstLogin", "0");
    home.context().settings().setIniValue("welcome", "isWelcome", "0");
    Tmain_frm window(home.context(), noWindows());
    // start shows the login first and not the main window.
    window.start();
    Tlogin_frm &login = *window.loginWindow();
    QVERIFY(login.isVisible());
    QVERIFY(!window.isVisible());
    // The dialogs only the logged-in window uses are not made for the login.
    QVERIFY(!window.findChild<Taccount_frm *>());
    QVERIFY(!window.findChild<Tpassword_frm *>());

    edit(login, "pwd_edt")->setText("907535");
    QTest::mouseClick(button(login, "login_btn"), Qt::LeftButton);
    // The login shows the main window with its commands enabled.
    QVERIFY(home.context().session().loggedIn);
    QVERIFY(!login.isVisible());
    QVERIFY(window.isVisible());
    QVERIFY(window.menuBar()->isEnabled());
}

FINANCE_TEST_OBJECT(tst_App)
#include "tst_app.moc"
