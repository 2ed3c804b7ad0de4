/*
 * Holds the one Prompt in use behind a static pointer. A silent prompt stands in until one is
 * installed, and again after a null install, so instance() always has an object to return.
 */
#include "data/ui/prompt.h"

namespace {

// Used until the program installs its own: never blocks, answers No, records nothing.
class SilentPrompt final : public Prompt
{
public:
    void info(const QString &, const QString &) override {}
    void warn(const QString &, const QString &) override {}
    void error(const QString &, const QString &) override {}
    bool ask(const QString &, const QString &) override { return false; }
    QString openFile(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFile(const QString &, const QString &, const QString &) override { return {}; }
    QString pickFolder(const QString &, const QString &) override { return {}; }
    QString pickColor(const QString &, const QString &) override { return {}; }
};

// Function-local statics are built on first use, so instance() works even before any install.
Prompt *&installed()
{
    static SilentPrompt silent;
    static Prompt *current = &silent;
    return current;
}

} // namespace

Prompt &Prompt::instance()
{
    return *installed();
}

void Prompt::install(Prompt *prompt)
{
    static SilentPrompt silent;
    // A null argument puts a silent prompt back instead of leaving the pointer null.
    installed() = prompt ? prompt : &silent;
}
