#pragma once

#include "data/ui/windowkind.h"

#include <QString>

class AppContext;
class ChildWindow;
class QWidget;

// Which window class stands behind each kind; the one place that knows every subsystem's
// windows, so that the main window does not.
namespace WindowCatalog {
// A new window of that kind, or nullptr while the kind is not available.
ChildWindow *create(WindowKind kind, AppContext &context, QWidget *parent);
// The window's caption, also used for its menu entry in the window list.
QString caption(WindowKind kind);
// Opens the statement window of the main window on that purse of the logged-in account (or
// brings it to the front and switches it); false where no main window runs.
bool openPurseStatement(const QString &purseCode);
} // namespace WindowCatalog
