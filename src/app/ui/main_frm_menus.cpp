// The main window's menus, toolbar and status bar.

#include "app/ui/main_frm.h"

#include "app/ui/mdiarrangement.h"
#include "data/ui/childwindow.h"

#include <QActionGroup>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <tuple>

namespace {

// An action that runs a handler; menu entries and toolbar buttons with one handler share it.
template <typename Handler>
QAction *command(QObject *owner, const QString &text, const QString &name, Handler handler)
{
    auto *action = new QAction(text, owner);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, owner, handler);
    return action;
}

} // namespace

void Tmain_frm::buildMenus()
{
    const auto opener = [this](WindowKind kind) { return [this, kind] { openWindow(kind); }; };
    QMenuBar *bar = menuBar();

    QMenu *file = bar->addMenu(tr("【文件】"));
    file->addAction(command(this, tr("导入账单"), QStringLiteral("importBill_act"),
                            [this] { runDialog(DialogKind::ImportBill); }));
    file->addSeparator();
    file->addAction(command(this, tr("关闭当前窗口"), QStringLiteral("closeCurrent_act"),
                            [this] { closeActiveChild(); }));
    file->addAction(command(this, tr("关闭所有窗口"), QStringLiteral("closeAll_act"),
                            [this] { closeAllChildren(); }));
    file->addSeparator();
    file->addAction(command(this, tr("退出系统"), QStringLiteral("exit_act"), [this] { exitSystem(); }));

    QMenu *ledger = bar->addMenu(tr("【财务管理】"));
    ledger->addAction(command(this, tr("支出帐务管理"), QStringLiteral("payoutList_act"),
                              opener(WindowKind::PayoutList)));
    ledger->addAction(command(this, tr("收入帐务管理"), QStringLiteral("incomeList_act"),
                              opener(WindowKind::IncomeList)));

    QMenu *query = bar->addMenu(tr("【财务查询】"));
    query->addAction(command(this, tr("支出帐务查询"), QStringLiteral("payoutQuery_act"),
                             opener(WindowKind::PayoutQuery)));
    query->addAction(command(this, tr("收入帐务查询"), QStringLiteral("incomeQuery_act"),
                             opener(WindowKind::IncomeQuery)));

    QMenu *analysis = bar->addMenu(tr("【统计分析】"));
    analysis->addAction(command(this, tr("财务预警分析"), QStringLiteral("warningResults_act"),
                                opener(WindowKind::WarningResults)));
    QMenu *payoutAnalysis = analysis->addMenu(tr("支出分析"));
    payoutAnalysis->addAction(command(this, tr("按时间分析"), QStringLiteral("payoutByDate_act"),
                                      opener(WindowKind::PayoutByDate)));
    payoutAnalysis->addAction(command(this, tr("按科目分析"), QStringLiteral("payoutByItem_act"),
                                      opener(WindowKind::PayoutByItem)));
    payoutAnalysis->addAction(command(this, tr("按支出对象分析"), QStringLiteral("payoutByMember_act"),
                                      opener(WindowKind::PayoutByMember)));
    payoutAnalysis->addAction(command(this, tr("综合分析"), QStringLiteral("payoutComposite_act"),
                                      opener(WindowKind::PayoutComposite)));
    QMenu *incomeAnalysis = analysis->addMenu(tr("收入分析"));
    incomeAnalysis->addAction(command(this, tr("按时间分析"), QStringLiteral("incomeByDate_act"),
                                      opener(WindowKind::IncomeByDate)));
    incomeAnalysis->addAction(command(this, tr("按科目分析"), QStringLiteral("incomeByItem_act"),
                                      opener(WindowKind::IncomeByItem)));
    incomeAnalysis->addAction(command(this, tr("按收入人分析"), QStringLiteral("incomeByMember_act"),
                                      opener(WindowKind::IncomeByMember)));
    incomeAnalysis->addAction(command(this, tr("综合分析"), QStringLiteral("incomeComposite_act"),
                                      opener(WindowKind::IncomeComposite)));
    analysis->addAction(command(this, tr("收支平衡"), QStringLiteral("balance_act"),
                                opener(WindowKind::Balance)));

    QMenu *settings = bar->addMenu(tr("【设置】"));
    settings->addAction(command(this, tr("系统设置"), QStringLiteral("settings_act"),
                                [this] { showSettings(); }));
    settings->addAction(command(this, tr("财务科目编辑"), QStringLiteral("categories_act"),
                                opener(WindowKind::Categories)));
    settings->addAction(command(this, tr("家庭成员编辑"), QStringLiteral("family_act"),
                                opener(WindowKind::FamilyMembers)));
    settings->addSeparator();
    settings->addAction(command(this, tr("数据备份"), QStringLiteral("backup_act"),
                                [this] { showBackup(); }));
    settings->addAction(command(this, tr("数据还原"), QStringLiteral("restore_act"),
                                [this] { showRestore(); }));
    settings->addSeparator();
    settings->addAction(command(this, tr("用户管理"), QStringLiteral("account_act"),
                                [this] { showAccountDialog(); }));

    QMenu *wizards = bar->addMenu(tr("【向导】"));
    wizards->addAction(command(this, tr("财务预警设置向导"), QStringLiteral("warningRules_act"),
                               opener(WindowKind::WarningRules)));
    wizards->addAction(command(this, tr("录入任务计划向导"), QStringLiteral("taskList_act"),
                               opener(WindowKind::TaskList)));

    QMenu *tools = bar->addMenu(tr("【系统工具】"));
    using Tool = ExternalTools::Tool;
    const QList<std::tuple<QString, QString, Tool>> toolCommands = {
        {tr("计算器"), QStringLiteral("calculator_act"), Tool::Calculator},
        {tr("记事本"), QStringLiteral("notepad_act"), Tool::TextEditor},
        {tr("红心大战"), QStringLiteral("hearts_act"), Tool::Hearts},
        {tr("蜘蛛纸牌"), QStringLiteral("spider_act"), Tool::Spider},
        {tr("空档接龙"), QStringLiteral("freecell_act"), Tool::FreeCell},
        {tr("扫雷"), QStringLiteral("mines_act"), Tool::Mines},
        {tr("纸牌"), QStringLiteral("solitaire_act"), Tool::Solitaire}};
    for (const auto &[name, objectName, tool] : toolCommands)
        tools->addAction(command(this, name, objectName, [this, tool = tool] { startTool(tool); }));
    tools->addSeparator();
    tools->addAction(command(this, tr("万年历"), QStringLiteral("calendar_act"), [this] { showCalendar(); }));

    QMenu *windows = bar->addMenu(tr("【窗口】"));
    windows->addAction(command(this, tr("层叠窗口"), QStringLiteral("cascade_act"),
                               [this] { MdiArrangement::cascade(*m_mdi); }));
    windows->addAction(command(this, tr("横向平铺"), QStringLiteral("tileSideBySide_act"),
                               [this] { MdiArrangement::tileSideBySide(*m_mdi); }));
    windows->addAction(command(this, tr("纵向平铺"), QStringLiteral("tileStacked_act"),
                               [this] { MdiArrangement::tileStacked(*m_mdi); }));
    windows->addSeparator();
    QMenu *windowList = windows->addMenu(tr("窗口"));
    windowList->setObjectName(QStringLiteral("windowList_mnu"));
    connect(windowList, &QMenu::aboutToShow, this, [this, windowList] { fillWindowList(windowList); });

    QMenu *help = bar->addMenu(tr("【帮助】"));
    QAction *helpTopics = command(this, tr("帮助主题"), QStringLiteral("help_act"),
                                  [this] { showManual(); });
    helpTopics->setShortcut(QKeySequence(Qt::Key_F1));
    help->addAction(helpTopics);
    help->addAction(command(this, tr("欢迎屏幕"), QStringLiteral("welcome_act"),
                            [this] { showWelcome(); }));
    help->addSeparator();
    help->addAction(command(this, tr("关于..."), QStringLiteral("about_act"), [this] { showAbout(); }));
    help->addAction(command(this, tr("联系作者"), QStringLiteral("contact_act"),
                            [this] { contactAuthor(); }));
}

void Tmain_frm::buildToolBar()
{
    QToolBar *toolBar = addToolBar(tr("工具栏"));
    toolBar->setObjectName(QStringLiteral("main_tbr"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar->setIconSize(QSize(24, 24));
    QStyle *look = style();

    const auto button = [&](const QString &text, QStyle::StandardPixmap icon, const QString &name,
                            auto handler, const QList<QAction *> &dropDown = {}) {
        QAction *action = command(this, text, name, handler);
        action->setIcon(look->standardIcon(icon));
        if (dropDown.isEmpty()) {
            toolBar->addAction(action);
            return;
        }
        auto *tool = new QToolButton(toolBar);
        tool->setDefaultAction(action);
        tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tool->setPopupMode(QToolButton::MenuButtonPopup);
        auto *menu = new QMenu(tool);
        menu->addActions(dropDown);
        tool->setMenu(menu);
        toolBar->addWidget(tool);
    };
    const auto opener = [this](WindowKind kind) { return [this, kind] { openWindow(kind); }; };

    button(tr("帐务录入"), QStyle::SP_FileDialogNewFolder, QStringLiteral("entry_tbtn"),
           opener(WindowKind::PayoutList),
           {command(this, tr("支出录入"), QStringLiteral("payoutEntry_act"), opener(WindowKind::PayoutList)),
            command(this, tr("收入录入"), QStringLiteral("incomeEntry_act"), opener(WindowKind::IncomeList))});
    button(tr("财务预警"), QStyle::SP_MessageBoxWarning, QStringLiteral("warning_tbtn"),
           opener(WindowKind::WarningResults));
    toolBar->addSeparator();
    button(tr("预警设置"), QStyle::SP_FileDialogDetailedView, QStringLiteral("warningRules_tbtn"),
           opener(WindowKind::WarningRules));
    button(tr("自动录入"), QStyle::SP_BrowserReload, QStringLiteral("tasks_tbtn"),
           opener(WindowKind::TaskList));
    toolBar->addSeparator();
    button(tr("帐务查询"), QStyle::SP_FileDialogContentsView, QStringLiteral("query_tbtn"),
           opener(WindowKind::PayoutQuery),
           {command(this, tr("支出检索"), QStringLiteral("payoutSearch_act"), opener(WindowKind::PayoutQuery)),
            command(this, tr("收入检索"), QStringLiteral("incomeSearch_act"), opener(WindowKind::IncomeQuery))});
    button(tr("帐务分析"), QStyle::SP_FileDialogInfoView, QStringLiteral("analysis_tbtn"),
           opener(WindowKind::PayoutComposite),
           {command(this, tr("支出统计分析"), QStringLiteral("payoutStats_act"), opener(WindowKind::PayoutComposite)),
            command(this, tr("收入统计分析"), QStringLiteral("incomeStats_act"), opener(WindowKind::IncomeComposite))});
    toolBar->addSeparator();
    button(tr("科目管理"), QStyle::SP_DirIcon, QStringLiteral("categories_tbtn"),
           opener(WindowKind::Categories));
    button(tr("系统设置"), QStyle::SP_ComputerIcon, QStringLiteral("settings_tbtn"),
           [this] { showSettings(); });
    toolBar->addSeparator();
    button(tr("帮助手册"), QStyle::SP_DialogHelpButton, QStringLiteral("help_tbtn"),
           [this] { showManual(); });
    button(tr("联系作者"), QStyle::SP_DriveNetIcon, QStringLiteral("contact_tbtn"),
           [this] { contactAuthor(); });
    button(tr("万 年 历"), QStyle::SP_FileDialogListView, QStringLiteral("calendar_tbtn"),
           [this] { showCalendar(); });
    toolBar->addSeparator();
    button(tr("退出系统"), QStyle::SP_DialogCloseButton, QStringLiteral("exit_tbtn"),
           [this] { exitSystem(); });
}

void Tmain_frm::buildStatusBar()
{
    m_clock->setObjectName(QStringLiteral("clock_lbl"));
    auto *invitation = new QLabel(tr("欢迎您对本软件提出宝贵的意见和建议！"), this);
    invitation->setObjectName(QStringLiteral("invitation_lbl"));
    statusBar()->addWidget(m_clock, 1);
    statusBar()->addPermanentWidget(invitation);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &Tmain_frm::tickClock);
    m_clockTimer->start();
    tickClock();
}

void Tmain_frm::fillWindowList(QMenu *menu)
{
    menu->clear();
    auto *group = new QActionGroup(menu);
    const auto windows = m_mdi->subWindowList();
    for (QMdiSubWindow *sub : windows) {
        QAction *entry = menu->addAction(sub->widget()->windowTitle());
        entry->setCheckable(true);
        entry->setChecked(sub == m_mdi->activeSubWindow());
        group->addAction(entry);
        connect(entry, &QAction::triggered, sub, [this, sub] {
            sub->showMaximized();
            m_mdi->setActiveSubWindow(sub);
        });
    }
    if (windows.isEmpty())
        menu->addAction(tr("（没有打开的窗口）"))->setEnabled(false);
}
