// The main window's menus, toolbar and status bar.

#include "app/ui/main_frm.h"

#include "app/ui/maincommands.h"
#include "app/ui/mdiarrangement.h"
#include "data/ui/childwindow.h"

#include <QActionGroup>
#include <QHash>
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

// Dispatches one menu or toolbar target. A window kind goes to openWindow(); a command runs its
// matching slot. The switch has no default branch, so a MainCommand value with no case here does
// nothing when its action is triggered.
void Tmain_frm::run(const MainTarget &target)
{
    if (const auto *kind = std::get_if<WindowKind>(&target)) {
        openWindow(*kind);
        return;
    }
    using Tool = ExternalTools::Tool;
    // After the get_if above, only a MainCommand can be left in the variant, so std::get cannot
    // throw bad_variant_access here.
    switch (std::get<MainCommand>(target)) {
    case MainCommand::ImportBill: runDialog(DialogKind::ImportBill); break;
    case MainCommand::Transfer: showTransfer(); break;
    case MainCommand::CloseCurrent: closeActiveChild(); break;
    case MainCommand::CloseAll: closeAllChildren(); break;
    case MainCommand::Exit: exitSystem(); break;
    case MainCommand::Settings: showSettings(); break;
    case MainCommand::Backup: showBackup(); break;
    case MainCommand::Restore: showRestore(); break;
    case MainCommand::Accounts: showAccountDialog(); break;
    case MainCommand::Calculator: startTool(Tool::Calculator); break;
    case MainCommand::TextEditor: startTool(Tool::TextEditor); break;
    case MainCommand::Hearts: startTool(Tool::Hearts); break;
    case MainCommand::Spider: startTool(Tool::Spider); break;
    case MainCommand::FreeCell: startTool(Tool::FreeCell); break;
    case MainCommand::Mines: startTool(Tool::Mines); break;
    case MainCommand::Solitaire: startTool(Tool::Solitaire); break;
    case MainCommand::Calendar: showCalendar(); break;
    case MainCommand::Migrate: startMigration(); break;
    case MainCommand::Cascade: MdiArrangement::cascade(*m_mdi); break;
    case MainCommand::TileSideBySide: MdiArrangement::tileSideBySide(*m_mdi); break;
    case MainCommand::TileStacked: MdiArrangement::tileStacked(*m_mdi); break;
    case MainCommand::Manual: showManual(); break;
    case MainCommand::Welcome: showWelcome(); break;
    case MainCommand::About: showAbout(); break;
    case MainCommand::Contact: contactAuthor(); break;
    }
}

// Each call makes a new action parented to the main window. Calling it twice for the same entry
// gives two independent actions, as happens when a menu entry and a toolbar entry share a target.
QAction *Tmain_frm::commandAction(const MenuEntry &entry)
{
    auto *action = new QAction(entry.text, this);
    action->setObjectName(entry.objectName);
    action->setShortcut(entry.shortcut);
    // The target is copied into the lambda because the entry can be a temporary, such as the one
    // built in buildToolBar().
    connect(action, &QAction::triggered, this, [this, target = entry.target] { run(target); });
    return action;
}

// Builds the menu bar from the MainCommands table. A menu or submenu is created the first time an
// entry names it, so the bar shows the menus in the order each first appears in the list.
void Tmain_frm::buildMenus()
{
    QMenuBar *bar = menuBar();
    QHash<QString, QMenu *> menus;
    const auto menuFor = [&](const MenuEntry &entry) {
        // Top menus are keyed by their own title and submenus by "menu/submenu". Submenus with the
        // same title under different menus therefore stay apart, and a repeated title reuses the
        // menu already made.
        QMenu *&menu = menus[entry.menu];
        if (!menu)
            menu = bar->addMenu(entry.menu);
        if (entry.submenu.isEmpty())
            return menu;
        QMenu *&submenu = menus[entry.menu + QLatin1Char('/') + entry.submenu];
        if (!submenu)
            submenu = menu->addMenu(entry.submenu);
        return submenu;
    };
    const QList<MenuEntry> entries = MainCommands::menus();
    for (const MenuEntry &entry : entries) {
        QMenu *menu = menuFor(entry);
        // An entry with no text becomes a separator in whichever menu or submenu menuFor()
        // returned.
        if (entry.text.isEmpty())
            menu->addSeparator();
        else
            menu->addAction(commandAction(entry));
    }

    // The open-window list is appended last, below the entries of the window menu. menus.value()
    // gives null if no entry uses the windowMenu() title, so the table must contain at least one
    // such entry.
    QMenu *windowList = menus.value(MainCommands::windowMenu())->addMenu(tr("窗口"));
    windowList->setObjectName(QStringLiteral("windowList_mnu"));
    // The list is rebuilt each time the menu is about to open, so it always matches the current
    // MDI children.
    connect(windowList, &QMenu::aboutToShow, this, [this, windowList] { fillWindowList(windowList); });
}

void Tmain_frm::buildToolBar()
{
    QToolBar *toolBar = addToolBar(tr("工具栏"));
    toolBar->setObjectName(QStringLiteral("main_tbr"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar->setIconSize(QSize(24, 24));

    const QList<ToolBarEntry> buttons = MainCommands::toolBar();
    for (const ToolBarEntry &button : buttons) {
        if (button.text.isEmpty()) {
            toolBar->addSeparator();
            continue;
        }
        // The button is wrapped as a MenuEntry with empty menu, submenu and shortcut, so that it
        // shares commandAction()'s wiring.
        QAction *action = commandAction({{}, {}, button.text, button.objectName, button.target});
        action->setIcon(style()->standardIcon(button.icon));
        // A button with a drop-down list becomes a QToolButton in MenuButtonPopup mode. Clicking
        // its face runs the button's own target; its arrow opens the extra commands.
        if (button.dropDown.isEmpty()) {
            toolBar->addAction(action);
            continue;
        }
        auto *tool = new QToolButton(toolBar);
        tool->setDefaultAction(action);
        tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tool->setPopupMode(QToolButton::MenuButtonPopup);
        auto *menu = new QMenu(tool);
        for (const MenuEntry &entry : button.dropDown)
            menu->addAction(commandAction(entry));
        tool->setMenu(menu);
        toolBar->addWidget(tool);
    }
}

// The clock label takes the stretch on the left and the invitation stays at the right. m_clock and
// m_clockTimer must already exist when this runs.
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
    // Called once at once so the clock is not blank during the first second before the timer
    // fires.
    tickClock();
}

void Tmain_frm::fillWindowList(QMenu *menu)
{
    menu->clear();
    auto *group = new QActionGroup(menu);
    const auto windows = m_mdi->subWindowList();
    for (QMdiSubWindow *sub : windows) {
        // Each entry shows the title of the child widget, not of its subwindow frame.
        QAction *entry = menu->addAction(sub->widget()->windowTitle());
        entry->setCheckable(true);
        // Only the active subwindow starts checked, and the action group keeps the checks
        // exclusive.
        entry->setChecked(sub == m_mdi->activeSubWindow());
        group->addAction(entry);
        // The subwindow is the connection's context, so the connection is dropped if that child
        // closes while the menu is open.
        connect(entry, &QAction::triggered, sub, [this, sub] {
            sub->showMaximized();
            m_mdi->setActiveSubWindow(sub);
        });
    }
    // With no children, a single disabled entry says so instead of leaving the submenu empty.
    if (windows.isEmpty())
        menu->addAction(tr("（没有打开的窗口）"))->setEnabled(false);
}
