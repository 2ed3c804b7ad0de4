#pragma once

#include "app/platform/externaltools.h"
#include "app/programlaunch.h"
#include "app/ui/maincommands.h"
#include "data/ui/shell.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AppContext;
class DesktopHiding;
class DesktopNotifier;
class GreetingPanel;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class ReminderProcess;
class Taccount_frm;
class Tcalendar_frm;
class Tlogin_frm;
class Tpassword_frm;

// The main window: hosts every list, query and analysis window as an MDI child (at most one
// per kind), carries the menus, toolbar and status-bar clock, and runs the login at start.
class Tmain_frm : public QMainWindow, public Shell
{
    Q_OBJECT
public:
    using WindowFactory = std::function<ChildWindow *(WindowKind, AppContext &, QWidget *)>;

    // The factory defaults to the catalog of the program's windows; tests pass their own.
    explicit Tmain_frm(AppContext &context, WindowFactory factory = {}, QWidget *parent = nullptr);
    ~Tmain_frm() override;

    ChildWindow *openWindow(WindowKind kind) override;
    ChildWindow *existingWindow(WindowKind kind) const override;

    // Keeps the greeting panel visible exactly while no child window is open.
    void ShowChildForm();
    void CloseChildForm();

    bool greetingVisible() const;
    int childCount() const;

    void closeActiveChild();
    void closeAllChildren();
    void closeAllWindows() override;
    void runDialog(DialogKind kind) override;

    void showSettings();
    // "转账" between two purses of the account.
    void showTransfer();
    void showWelcome();
    void showAbout();
    void showManual();
    void contactAuthor();
    void startTool(ExternalTools::Tool tool);
    void showBackup();
    void showRestore();
    // Asks, then ends the program.
    void exitSystem();
    // Asks to end the program, then ends it and leaves the migration tool to start once the
    // ledger is free (see startAfterExit()).
    void startMigration();
    // Tells the user what happened while the window was hidden or minimised, through the
    // desktop's notifications or the tray; nothing while the window is in view.
    void notifyIfAway(const QString &title, const QString &text);
    DesktopNotifier *notifier() const { return m_notifier; }

    // Where the migration tool is looked for: the program's own folder unless set.
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }
    // What main() starts after the program has let go of its ledger; empty for none.
    std::optional<ProgramStart> startAfterExit() const { return m_startAfterExit; }
    // Hides the program into the tray (minimises where the desktop has no tray).
    void hideToTray();
    // Brings the hidden program back, asking for the password when the lock is on.
    void restoreFromTray();
    // A second start asks for the program: the login while nobody is logged in, else the
    // window, through the password when it is hidden and the lock is on.
    void comeForward();

    // The time without activity before the window hides itself: at start from [hideMinute],
    // and again from the settings dialog when it saves. 0 never hides.
    void setAutoHideMinutes(int minutes);
    // The same in milliseconds, for tests that cannot wait minutes.
    void setAutoHideInterval(std::chrono::milliseconds interval);
    // Whether the hide key works on this desktop, and if not, why in the user's words.
    bool hideKeyAvailable() const;
    QString hideKeyUnavailableReason() const;

    Tlogin_frm *loginWindow() const { return m_login; }
    // The program's start: the login first, on its own; the window comes with a successful
    // login, and what only it needs is made when first asked for.
    void start();

signals:
    // After a successful login, once the window is maximised.
    void loginCompleted();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void run(const MainTarget &target);
    QAction *commandAction(const MenuEntry &entry);
    void buildToolBar();
    void buildStatusBar();
    void setUpHiding();
    void minimiseLocked();
    void coverContents(bool covered);
    void fillWindowList(QMenu *menu);
    void placeGreeting();
    void showLogin();
    void afterLogin();
    void setCommandsEnabled(bool enabled);
    void afterStart();
    // The end of the program after the user agreed: the backup task, the reminder, the key.
    void leave();
    // Says once, per program folder, when fcitx5 runs without its Qt 6 module.
    void checkInputMethod();
    void tickClock();
    void showAccountDialog();
    Tpassword_frm &passwordPrompt();
    void showCalendar();
    void runModal(class QDialog &dialog);
    void afterRestore();
    void showLoginOnceDialogsClose();

    AppContext &m_context;
    WindowFactory m_factory;
    QMdiArea *m_mdi;
    GreetingPanel *m_greeting;
    QLabel *m_clock;
    QTimer *m_clockTimer;
    QTimer *m_loginTimer;
    QTimer *m_startTimer;
    DesktopHiding *m_hiding = nullptr;
    DesktopNotifier *m_notifier = nullptr;
    Tlogin_frm *m_login;
    Tpassword_frm *m_password = nullptr; // made on first use
    Tcalendar_frm *m_calendar = nullptr; // made on first use
    Taccount_frm *m_account = nullptr; // made on first use
    std::unique_ptr<ReminderProcess> m_reminder;
    QHash<WindowKind, QPointer<QMdiSubWindow>> m_children;
    bool m_exiting = false;
    QString m_programFolder;
    std::optional<ProgramStart> m_startAfterExit;
};
