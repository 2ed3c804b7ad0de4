/*
 * Holds the main window's commands as plain data. menus() lists every menu entry in menu-bar
 * order, each with its top menu, optional submenu, text, object name and target. toolBar() lists
 * the buttons from left to right. The main window turns both lists into actions and routes each
 * target through its run() dispatcher. Adding a command therefore takes an entry here and, for a
 * new MainCommand, a case in that dispatcher. Titles pass through AppTr::tr for translation, while
 * object names are fixed strings for lookup.
 */
#include "app/ui/maincommands.h"

#include "app/apptr.h"

namespace {

// A separator is an entry with only its menu set. Its empty text is what marks it, and its default
// Exit target is never wired because no action is made for it.
MenuEntry separator(const QString &menu)
{
    return {menu, QString(), QString(), QString()};
}

} // namespace

// Both menus() and the main window take this title from here. The main window finds the window
// menu by comparing this exact string with the menu names used in the table.
QString MainCommands::windowMenu()
{
    return AppTr::tr("【窗口】");
}

// Entries are grouped by comparing menu strings as text, so every entry carrying the same
// translated title lands in one menu. The list order decides both the order of menus in the bar
// and the order of entries inside each menu.
QList<MenuEntry> MainCommands::menus()
{
    using C = MainCommand;
    using W = WindowKind;
    const QString file = AppTr::tr("【文件】");
    const QString ledger = AppTr::tr("【财务管理】");
    const QString query = AppTr::tr("【财务查询】");
    const QString analysis = AppTr::tr("【统计分析】");
    // These two are submenu names, used as the second field. Each one gathers four entries under
    // the analysis menu.
    const QString payout = AppTr::tr("支出分析");
    const QString income = AppTr::tr("收入分析");
    const QString settings = AppTr::tr("【设置】");
    const QString wizards = AppTr::tr("【向导】");
    const QString tools = AppTr::tr("【系统工具】");
    // Taken from windowMenu() so that the main window's lookup matches.
    const QString windows = windowMenu();
    const QString help = AppTr::tr("【帮助】");
    // The window menu ends with a separator, below which the main window appends its list of open
    // windows. The manual entry is the only one with a shortcut (F1); all other entries keep the
    // empty default.
    return {
        {file, {}, AppTr::tr("导入账单"), QStringLiteral("importBill_act"), C::ImportBill},
        separator(file),
        {file, {}, AppTr::tr("关闭当前窗口"), QStringLiteral("closeCurrent_act"), C::CloseCurrent},
        {file, {}, AppTr::tr("关闭所有窗口"), QStringLiteral("closeAll_act"), C::CloseAll},
        separator(file),
        {file, {}, AppTr::tr("退出系统"), QStringLiteral("exit_act"), C::Exit},

        {ledger, {}, AppTr::tr("支出帐务管理"), QStringLiteral("payoutList_act"), W::PayoutList},
        {ledger, {}, AppTr::tr("收入帐务管理"), QStringLiteral("incomeList_act"), W::IncomeList},
        separator(ledger),
        {ledger, {}, AppTr::tr("资金账户"), QStringLiteral("purses_act"), W::Purses},

        {query, {}, AppTr::tr("支出帐务查询"), QStringLiteral("payoutQuery_act"), W::PayoutQuery},
        {query, {}, AppTr::tr("收入帐务查询"), QStringLiteral("incomeQuery_act"), W::IncomeQuery},

        {analysis, {}, AppTr::tr("家庭财务概览"), QStringLiteral("overview_act"), W::Overview},
        {analysis, {}, AppTr::tr("财务预警分析"), QStringLiteral("warningResults_act"), W::WarningResults},
        {analysis, payout, AppTr::tr("按时间分析"), QStringLiteral("payoutByDate_act"), W::PayoutByDate},
        {analysis, payout, AppTr::tr("按科目分析"), QStringLiteral("payoutByItem_act"), W::PayoutByItem},
        {analysis, payout, AppTr::tr("按支出对象分析"), QStringLiteral("payoutByMember_act"), W::PayoutByMember},
        {analysis, payout, AppTr::tr("综合分析"), QStringLiteral("payoutComposite_act"), W::PayoutComposite},
        {analysis, income, AppTr::tr("按时间分析"), QStringLiteral("incomeByDate_act"), W::IncomeByDate},
        {analysis, income, AppTr::tr("按科目分析"), QStringLiteral("incomeByItem_act"), W::IncomeByItem},
        {analysis, income, AppTr::tr("按收入人分析"), QStringLiteral("incomeByMember_act"), W::IncomeByMember},
        {analysis, income, AppTr::tr("综合分析"), QStringLiteral("incomeComposite_act"), W::IncomeComposite},
        {analysis, {}, AppTr::tr("收支平衡"), QStringLiteral("balance_act"), W::Balance},

        {settings, {}, AppTr::tr("系统设置"), QStringLiteral("settings_act"), C::Settings},
        {settings, {}, AppTr::tr("财务科目编辑"), QStringLiteral("categories_act"), W::Categories},
        {settings, {}, AppTr::tr("家庭成员编辑"), QStringLiteral("family_act"), W::FamilyMembers},
        separator(settings),
        {settings, {}, AppTr::tr("数据备份"), QStringLiteral("backup_act"), C::Backup},
        {settings, {}, AppTr::tr("数据还原"), QStringLiteral("restore_act"), C::Restore},
        separator(settings),
        {settings, {}, AppTr::tr("用户管理"), QStringLiteral("account_act"), C::Accounts},

        {wizards, {}, AppTr::tr("财务预警设置向导"), QStringLiteral("warningRules_act"), W::WarningRules},
        {wizards, {}, AppTr::tr("录入任务计划向导"), QStringLiteral("taskList_act"), W::TaskList},

        {tools, {}, AppTr::tr("计算器"), QStringLiteral("calculator_act"), C::Calculator},
        {tools, {}, AppTr::tr("记事本"), QStringLiteral("notepad_act"), C::TextEditor},
        {tools, {}, AppTr::tr("红心大战"), QStringLiteral("hearts_act"), C::Hearts},
        {tools, {}, AppTr::tr("蜘蛛纸牌"), QStringLiteral("spider_act"), C::Spider},
        {tools, {}, AppTr::tr("空档接龙"), QStringLiteral("freecell_act"), C::FreeCell},
        {tools, {}, AppTr::tr("扫雷"), QStringLiteral("mines_act"), C::Mines},
        {tools, {}, AppTr::tr("纸牌"), QStringLiteral("solitaire_act"), C::Solitaire},
        separator(tools),
        {tools, {}, AppTr::tr("万年历"), QStringLiteral("calendar_act"), C::Calendar},
        separator(tools),
        {tools, {}, AppTr::tr("数据迁升…"), QStringLiteral("migrate_act"), C::Migrate},

        {windows, {}, AppTr::tr("层叠窗口"), QStringLiteral("cascade_act"), C::Cascade},
        {windows, {}, AppTr::tr("横向平铺"), QStringLiteral("tileSideBySide_act"), C::TileSideBySide},
        {windows, {}, AppTr::tr("纵向平铺"), QStringLiteral("tileStacked_act"), C::TileStacked},
        separator(windows),

        {help, {}, AppTr::tr("帮助主题"), QStringLiteral("help_act"), C::Manual, QKeySequence(Qt::Key_F1)},
        {help, {}, AppTr::tr("欢迎屏幕"), QStringLiteral("welcome_act"), C::Welcome},
        separator(help),
        {help, {}, AppTr::tr("关于..."), QStringLiteral("about_act"), C::About},
        {help, {}, AppTr::tr("联系作者"), QStringLiteral("contact_act"), C::Contact},
    };
}

// Buttons with a drop-down list leave menu and submenu empty, because those entries go into the
// button's own menu. Each such button repeats the target of its first drop-down entry, so clicking
// the button does the same as picking that entry; for example, the entry button and its first item
// both open PayoutList.
QList<ToolBarEntry> MainCommands::toolBar()
{
    using C = MainCommand;
    using W = WindowKind;
    // A default entry has empty text, so it becomes a toolbar separator. Its SP_CustomBase icon
    // and Exit target are never used.
    const ToolBarEntry gap{};
    return {
        {AppTr::tr("财务概览"), QStyle::SP_DesktopIcon, QStringLiteral("overview_tbtn"), W::Overview},
        {AppTr::tr("帐务录入"), QStyle::SP_FileDialogNewFolder, QStringLiteral("entry_tbtn"), W::PayoutList,
         {{{}, {}, AppTr::tr("支出录入"), QStringLiteral("payoutEntry_act"), W::PayoutList},
          {{}, {}, AppTr::tr("收入录入"), QStringLiteral("incomeEntry_act"), W::IncomeList},
          {{}, {}, AppTr::tr("转账"), QStringLiteral("transfer_act"), C::Transfer}}},
        {AppTr::tr("财务预警"), QStyle::SP_MessageBoxWarning, QStringLiteral("warning_tbtn"), W::WarningResults},
        gap,
        {AppTr::tr("预警设置"), QStyle::SP_FileDialogDetailedView, QStringLiteral("warningRules_tbtn"), W::WarningRules},
        {AppTr::tr("自动录入"), QStyle::SP_BrowserReload, QStringLiteral("tasks_tbtn"), W::TaskList},
        gap,
        {AppTr::tr("帐务查询"), QStyle::SP_FileDialogContentsView, QStringLiteral("query_tbtn"), W::PayoutQuery,
         {{{}, {}, AppTr::tr("支出检索"), QStringLiteral("payoutSearch_act"), W::PayoutQuery},
          {{}, {}, AppTr::tr("收入检索"), QStringLiteral("incomeSearch_act"), W::IncomeQuery}}},
        {AppTr::tr("帐务分析"), QStyle::SP_FileDialogInfoView, QStringLiteral("analysis_tbtn"), W::PayoutComposite,
         {{{}, {}, AppTr::tr("支出统计分析"), QStringLiteral("payoutStats_act"), W::PayoutComposite},
          {{}, {}, AppTr::tr("收入统计分析"), QStringLiteral("incomeStats_act"), W::IncomeComposite}}},
        gap,
        {AppTr::tr("科目管理"), QStyle::SP_DirIcon, QStringLiteral("categories_tbtn"), W::Categories},
        {AppTr::tr("系统设置"), QStyle::SP_ComputerIcon, QStringLiteral("settings_tbtn"), C::Settings},
        gap,
        {AppTr::tr("帮助手册"), QStyle::SP_DialogHelpButton, QStringLiteral("help_tbtn"), C::Manual},
        {AppTr::tr("联系作者"), QStyle::SP_DriveNetIcon, QStringLiteral("contact_tbtn"), C::Contact},
        {AppTr::tr("万 年 历"), QStyle::SP_FileDialogListView, QStringLiteral("calendar_tbtn"), C::Calendar},
        gap,
        {AppTr::tr("退出系统"), QStyle::SP_DialogCloseButton, QStringLiteral("exit_tbtn"), C::Exit},
    };
}
