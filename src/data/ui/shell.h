#pragma once

#include "data/ui/windowkind.h"

#include <QtGlobal>

class ChildWindow;

// What windows and dialogs may ask of the main window without knowing it: open another
// window by its kind (the "设置" buttons of the entry dialogs open the category window).
class Shell
{
public:
    virtual ~Shell() = default;

    // Opens the window of that kind (or brings it to the front) and returns it; nullptr when
    // the kind is not available.
    virtual ChildWindow *openWindow(WindowKind kind) = 0;
    // The open window of that kind, or nullptr.
    virtual ChildWindow *existingWindow(WindowKind kind) const = 0;
    // Runs the dialog of that kind; a shell without it does nothing.
    virtual void runDialog(DialogKind kind) { Q_UNUSED(kind) }
    // Closes every open window (a restore replaces the ledger they show).
    virtual void closeAllWindows() = 0;

    // The main window in a running program; nullptr in tests that run a window alone.
    static Shell *instance();
    static void install(Shell *shell);
};
