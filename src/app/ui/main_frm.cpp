#include "app/ui/main_frm.h"

#include "app/platform/autostart.h"
#include "app/platform/desktopnotifier.h"
#include "app/platform/inputmethodcheck.h"
#include "app/platform/sessionbus.h"
#include "app/ui/desktophiding.h"
#include "app/platform/manual.h"
#include "app/programlaunch.h"
#include "app/projectcontact.h"
#include "app/remindercontrol.h"
#include "app/ui/about_frm.h"
#include "app/ui/account_frm.h"
#include "app/ui/greetingpanel.h"
#include "app/ui/login_frm.h"
#include "app/ui/password_frm.h"
#include "app/ui/welcome_frm.h"
#include "app/ui/windowcatalog.h"
#include "billimport/ui/billimportcommand.h"
#include "calendar/ui/calendar_frm.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/ui/childwindow.h"
#include "data/ui/dialogopenguard.h"
#include "data/ui/fileopener.h"
#include "data/ui/prompt.h"
#include "purse/ui/transferdialog.h"
#include "schedule/ui/schedulerunner.h"
#include "settings/preferences.h"
#include "settings/ui/backup_frm.h"
#include "settings/ui/configure_frm.h"
#include "settings/ui/reset_frm.h"
#include "warning/ui/warn_result_frm.h"
#include "data/ui/reportlist.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

Tmain_frm::Tmain_frm(AppContext &context, WindowFactory factory, QWidget *parent)
    : QMainWindow(parent),
      m_context(context),
      m_factory(factory ? std::move(factory) : WindowFactory(&WindowCatalog::create)),
      m_mdi(new QMdiArea(this)),
      m_greeting(new GreetingPanel(m_mdi->viewport())),
      m_clock(new QLabel(this)),
      m_clockTimer(new QTimer(this)),
      m_loginTimer(new QTimer(this)),
      m_startTimer(new QTimer(this)),
      m_login(new Tlogin_frm(context, this)),
      m_reminder(std::make_unique<ReminderProcess>())
{
    setObjectName(QStringLiteral("Tmain_frm"));
    setWindowTitle(tr("墨篱家庭财务管理系统"));
    setMinimumSize(800, 560);
    m_mdi->setObjectName(QStringLiteral("mdi_area"));
    m_mdi->setBackground(QColor(QStringLiteral("#e9e6dc")));
    m_mdi->viewport()->installEventFilter(this);
    setCentralWidget(m_mdi);

    buildMenus();
    buildToolBar();
    buildStatusBar();
    setUpHiding();
    m_notifier = new DesktopNotifier(
        [this](const QString &title, const QString &text) { m_hiding->showTrayMessage(title, text); },
        QString(), DesktopNotifier::standardService(), this);

    // Out of sight until the login succeeds; a window manager may still bring it into view,
    // so its commands stay off until then as well.
    const QScreen *screen = QGuiApplication::primaryScreen();
    move(0, screen ? screen->geometry().height() : 2000);
    setCommandsEnabled(m_context.session().loggedIn);

    m_loginTimer->setSingleShot(true);
    m_loginTimer->setInterval(1);
    connect(m_loginTimer, &QTimer::timeout, this, &Tmain_frm::showLogin);
    m_startTimer->setSingleShot(true);
    m_startTimer->setInterval(1);
    connect(m_startTimer, &QTimer::timeout, this, &Tmain_frm::afterStart);

    connect(m_login, &Tlogin_frm::loggedIn, this, &Tmain_frm::afterLogin);
    // Direct: the windows read the ledger that is about to go, and are gone before it is.
    connect(&m_context.changes(), &ChangeNotifier::aboutToRestore, this, [this] {
        closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    // Queued: the restore has finished and put the new ledger in place first.
    connect(&m_context.changes(), &ChangeNotifier::restored, this, &Tmain_frm::afterRestore,
            Qt::QueuedConnection);
    connect(m_login, &QDialog::rejected, this, [this] {
        m_exiting = true;
        m_reminder->stop();
        QCoreApplication::exit(0);
    });
    connect(m_greeting, &GreetingPanel::contactRequested, this, &Tmain_frm::contactAuthor);

    Shell::install(this);
    placeGreeting();
}

Tmain_frm::~Tmain_frm()
{
    // However the program ends, the reminder it started ends with it.
    m_reminder->stop();
    // The child windows outlive this part of the object; their destruction must not reach back.
    const auto windows = m_mdi->findChildren<QMdiSubWindow *>();
    for (QMdiSubWindow *sub : windows)
        sub->disconnect(this);
    if (Shell::instance() == this)
        Shell::install(nullptr);
}

ChildWindow *Tmain_frm::existingWindow(WindowKind kind) const
{
    const QPointer<QMdiSubWindow> sub = m_children.value(kind);
    return sub ? qobject_cast<ChildWindow *>(sub->widget()) : nullptr;
}

ChildWindow *Tmain_frm::openWindow(WindowKind kind)
{
    if (ChildWindow *existing = existingWindow(kind)) {
        existing->reopened();
        QMdiSubWindow *sub = m_children.value(kind);
        sub->show();
        m_mdi->setActiveSubWindow(sub);
        sub->raise();
        return existing;
    }
    setUpdatesEnabled(false);
    ChildWindow *child = m_factory(kind, m_context, nullptr);
    setUpdatesEnabled(true);
    if (!child)
        return nullptr;
    child->setWindowTitle(WindowCatalog::caption(kind));
    QMdiSubWindow *sub = m_mdi->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->installEventFilter(this);
    m_children.insert(kind, sub);
    connect(sub, &QObject::destroyed, this, [this, kind] {
        m_children.remove(kind);
        placeGreeting();
    });
    sub->showMaximized();
    m_mdi->setActiveSubWindow(sub);
    ShowChildForm();
    child->init();
    return child;
}

int Tmain_frm::childCount() const
{
    return int(m_mdi->subWindowList().size());
}

void Tmain_frm::ShowChildForm()
{
    m_greeting->setVisible(childCount() == 0);
}

void Tmain_frm::CloseChildForm()
{
    // Called while the closing window still counts.
    if (childCount() <= 1)
        m_greeting->setVisible(true);
}

bool Tmain_frm::greetingVisible() const
{
    return m_greeting->isVisibleTo(m_mdi->viewport());
}

void Tmain_frm::closeActiveChild()
{
    if (childCount() == 0) {
        Prompt::instance().info(Messages::systemTitle(), tr("当前没有活动的子窗体！"));
        return;
    }
    if (QMdiSubWindow *active = m_mdi->activeSubWindow())
        active->close();
    else
        m_mdi->subWindowList().constFirst()->close();
}

void Tmain_frm::closeAllWindows()
{
    m_mdi->closeAllSubWindows();
}

void Tmain_frm::closeAllChildren()
{
    if (childCount() == 0) {
        Prompt::instance().info(Messages::systemTitle(), tr("当前没有活动的子窗体！"));
        return;
    }
    m_mdi->closeAllSubWindows();
}

void Tmain_frm::exitSystem()
{
    if (!Prompt::instance().ask(Messages::systemTitle(), tr("你确定要退出系统吗？")))
        return;
    leave();
}

void Tmain_frm::startMigration()
{
    const QString programFolder = m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                            : m_programFolder;
    const ProgramStart upgrader = ProgramLaunch::upgrader(m_context.paths().home(), programFolder);
    if (!QFileInfo(upgrader.program).isExecutable()) {
        Prompt::instance().warn(Messages::systemTitle(),
                                tr("没有找到数据迁升工具：%1\n请重新安装墨篱家庭财务软件。").arg(upgrader.program));
        return;
    }
    // The tool refuses a ledger the program holds: it starts once this program has let go.
    if (!Prompt::instance().ask(Messages::systemTitle(),
                                tr("数据迁升前需要退出墨篱家庭财务软件。\n现在退出系统并打开数据迁升工具吗？")))
        return;
    m_startAfterExit = upgrader;
    leave();
}

void Tmain_frm::leave()
{
    // Left from the tray's menu, the program may end unseen: the failure is told on the desktop too.
    if (!ScheduleRunner::runBackupTask(m_context))
        notifyIfAway(tr("自动备份失败"), tr("退出时的自动备份没有完成，请在下次启动后手工备份数据。"));
    m_exiting = true;
    m_reminder->stop();
    m_hiding->release();
    QCoreApplication::exit(0);
}

void Tmain_frm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_context.session().loggedIn && !m_login->isVisible() && !m_loginTimer->isActive())
        m_loginTimer->start();
}

void Tmain_frm::closeEvent(QCloseEvent *event)
{
    if (m_exiting) {
        event->accept();
        return;
    }
    event->ignore();
    hideToTray();
}

void Tmain_frm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    placeGreeting();
}

bool Tmain_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mdi->viewport() && event->type() == QEvent::Resize)
        placeGreeting();
    if (event->type() == QEvent::Close && qobject_cast<QMdiSubWindow *>(watched))
        CloseChildForm();
    return QMainWindow::eventFilter(watched, event);
}

void Tmain_frm::placeGreeting()
{
    const QRect area = m_mdi->viewport()->rect();
    m_greeting->move(qMax(0, (area.width() - m_greeting->width()) / 2),
                     qMax(0, (area.height() - m_greeting->height()) / 2));
    m_greeting->setVisible(childCount() == 0);
}

void Tmain_frm::showLogin()
{
    m_login->prepare();
    m_login->adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_login->move(screen->geometry().center() - m_login->rect().center());
    m_login->show();
    m_login->raise();
    m_login->activateWindow();
}

void Tmain_frm::setCommandsEnabled(bool enabled)
{
    menuBar()->setEnabled(enabled);
    const auto toolBars = findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly);
    for (QToolBar *toolBar : toolBars)
        toolBar->setEnabled(enabled);
    m_mdi->setEnabled(enabled);
}

void Tmain_frm::afterLogin()
{
    setCommandsEnabled(true);
    // Placed on screen before maximising, so that it also appears where no window manager
    // maximises it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    show();
    m_context.session().shown = true;
    // Entries the tasks write now are counted by the next evaluation, not this one.
    auto *warnings = qobject_cast<Twarn_result_frm *>(openWindow(WindowKind::WarningResults));
    if (warnings && warnings->list()->topLevelItemCount() > 0)
        notifyIfAway(tr("财务预警"), tr("有 %1 项财务预警，请查看财务预警分析。")
                                        .arg(warnings->list()->topLevelItemCount()));
    int written = 0;
    ScheduleRunner::runEntryTasks(m_context, &written);
    if (written > 0)
        notifyIfAway(tr("自动录入"), tr("计划任务已自动录入 %1 笔帐务。").arg(written));
    // In front of the warnings: the month at a glance is what a household asks first.
    if (Preferences::load(m_context.settings(), m_context.paths()).overviewAtLogin)
        openWindow(WindowKind::Overview);
    showMaximized();
    m_startTimer->start();
    emit loginCompleted();
}

void Tmain_frm::afterStart()
{
    if (Twelcome_frm::wanted(m_context))
        showWelcome();
    m_reminder->start(m_context.paths());
    checkInputMethod();
}

void Tmain_frm::checkInputMethod()
{
    const IniFile &settings = m_context.settings();
    if (InputMethodCheck::noticeShown(settings))
        return;
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    InputMethodCheck::Desktop desktop =
        InputMethodCheck::fromEnvironment(environment, false, QCoreApplication::libraryPaths());
    // The bus is asked only when the environment does not already tell.
    if (!InputMethodCheck::fcitxModuleMissing(desktop)) {
        desktop.fcitxOnBus = SessionBus::hasService(QStringLiteral("org.fcitx.Fcitx5"));
        if (!desktop.fcitxOnBus || !InputMethodCheck::fcitxModuleMissing(desktop))
            return;
    }
    InputMethodCheck::rememberNoticeShown(settings);
    Prompt::instance().info(Messages::systemTitle(), InputMethodCheck::notice());
}

void Tmain_frm::notifyIfAway(const QString &title, const QString &text)
{
    if (isVisible() && !isMinimized())
        return;
    m_notifier->notify(title, text);
}

void Tmain_frm::tickClock()
{
    m_clock->setText(tr("当前系统时间：") + AppClock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

void Tmain_frm::runModal(QDialog &dialog)
{
    const DialogOpenGuard open(m_context.session());
    dialog.exec();
}

void Tmain_frm::showTransfer()
{
    TransferDialog dialog(m_context, QString(), this);
    runModal(dialog);
}

void Tmain_frm::showSettings()
{
    Tconfigure_frm::Hooks hooks;
    hooks.setAutostart = [this](bool on) {
        // A ledger outside the default folder is the one the desktop must start on as well.
        Autostart::setRegedit(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run"),
                              QStringLiteral("墨篱家庭财务软件"),
                              on ? QCoreApplication::applicationFilePath() : QString(),
                              ProgramLaunch::homeArguments(m_context.paths().home(),
                                                           QCoreApplication::applicationDirPath()));
    };
    hooks.setAutoHideMinutes = [this](int minutes) { setAutoHideMinutes(minutes); };
    hooks.hideKeyUnavailable = [this] {
        return hideKeyAvailable() ? QString() : hideKeyUnavailableReason();
    };
    Tconfigure_frm dialog(m_context, hooks, this);
    runModal(dialog);
}

void Tmain_frm::runDialog(DialogKind kind)
{
    switch (kind) {
    case DialogKind::ImportBill: {
        const DialogOpenGuard open(m_context.session());
        BillImportCommand::run(m_context, this);
        break;
    }
    }
}

void Tmain_frm::showBackup()
{
    Tbackup_frm dialog(m_context, this);
    runModal(dialog);
}

void Tmain_frm::showRestore()
{
    Treset_frm dialog(m_context, this);
    runModal(dialog);
}

void Tmain_frm::showWelcome()
{
    Twelcome_frm dialog(m_context, *this, this);
    runModal(dialog);
}

void Tmain_frm::showAbout()
{
    Tabout_frm dialog(m_context, this);
    runModal(dialog);
}

void Tmain_frm::startTool(ExternalTools::Tool tool)
{
    if (!ExternalTools::start(tool))
        Prompt::instance().info(Messages::systemTitle(), ExternalTools::missingMessage(tool));
}

void Tmain_frm::showManual()
{
    // Without a manual, or without a program to show it, nothing happens.
    const QString manual = Manual::file();
    if (!manual.isEmpty())
        FileOpener::openWithDesktop(manual, FileOpener::WhenNotOpened::StaySilent);
}

void Tmain_frm::contactAuthor()
{
    const QString page = ProjectContact::homePage().isEmpty() ? Manual::feedbackPage()
                                                              : ProjectContact::homePage();
    if (!page.isEmpty())
        FileOpener::openWithDesktop(page, FileOpener::WhenNotOpened::StaySilent);
}

void Tmain_frm::afterRestore()
{
    // Accounts and passwords may differ in the restored ledger: whoever goes on logs in to it.
    m_context.session().loggedIn = false;
    setCommandsEnabled(false);
    // The reminder belongs to the ledger that went; the next login starts one again.
    m_reminder->stop();
    showLoginOnceDialogsClose();
}

void Tmain_frm::showLoginOnceDialogsClose()
{
    // The result of the restore (and the path of the copy of the old ledger) is read first:
    // the login comes once its message and the restore dialog are closed, not over them.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(100, this, &Tmain_frm::showLoginOnceDialogsClose);
        return;
    }
    if (!m_context.session().loggedIn && !m_login->isVisible())
        showLogin();
}

void Tmain_frm::showAccountDialog()
{
    if (!m_account)
        m_account = new Taccount_frm(m_context, this);
    runModal(*m_account);
}

Tpassword_frm &Tmain_frm::passwordPrompt()
{
    if (!m_password)
        m_password = new Tpassword_frm(m_context, this);
    return *m_password;
}

void Tmain_frm::start()
{
    showLogin();
}

void Tmain_frm::showCalendar()
{
    // One calendar for the program's life: it keeps its pickers and the chosen day between
    // showings.
    if (!m_calendar)
        m_calendar = new Tcalendar_frm(m_context, this);
    runModal(*m_calendar);
}
