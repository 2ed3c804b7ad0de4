/*
 * Keeps the one installed Shell in a function-local static pointer, nullptr until install.
 */
#include "data/ui/shell.h"

namespace {
Shell *&current()
{
    static Shell *shell = nullptr;
    return shell;
}
} // namespace

Shell *Shell::instance()
{
    return current();
}

void Shell::install(Shell *shell)
{
    current() = shell;
}
