#pragma once

#include "data/ui/windowkind.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStyle>

#include <variant>

// What the main window's menus and toolbar can do besides opening a child window.
enum class MainCommand {
    ImportBill,
    Transfer,
    CloseCurrent,
    CloseAll,
    Exit,
    Settings,
    Backup,
    Restore,
    Accounts,
    Calculator,
    TextEditor,
    Hearts,
    Spider,
    FreeCell,
    Mines,
    Solitaire,
    Calendar,
    Migrate,
    Cascade,
    TileSideBySide,
    TileStacked,
    Manual,
    Welcome,
    About,
    Contact,
};

// A child window to open or a command to run.
using MainTarget = std::variant<WindowKind, MainCommand>;

// One menu entry. An entry without text is a separator; submenu names the submenu of menu
// it goes into, empty for the menu itself.
struct MenuEntry
{
    QString menu;
    QString submenu;
    QString text;
    QString objectName;
    MainTarget target = MainCommand::Exit;
    QKeySequence shortcut = {};
};

// One toolbar button: a plain button, or one whose arrow drops down more commands. A button
// without text is a separator.
struct ToolBarEntry
{
    QString text;
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    QString objectName;
    MainTarget target = MainCommand::Exit;
    QList<MenuEntry> dropDown = {};
};

// The menus in the order they stand in the menu bar, and the toolbar from left to right.
namespace MainCommands {
QList<MenuEntry> menus();
QList<ToolBarEntry> toolBar();
// The menu that ends with the list of open windows.
QString windowMenu();
} // namespace MainCommands
