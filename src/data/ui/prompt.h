#pragma once

#include "data/messages.h"
#include "data/result.h"

#include <QString>

// Every message box, question and picker of the system goes through this interface, so that
// feature code never calls a dialog directly and tests can script the answers.
class Prompt
{
public:
    virtual ~Prompt() = default;

    virtual void info(const QString &title, const QString &text) = 0;
    virtual void warn(const QString &title, const QString &text) = 0;
    virtual void error(const QString &title, const QString &text) = 0;
    // Yes/No question; true for Yes.
    virtual bool ask(const QString &title, const QString &text) = 0;

    // Pickers return empty text when the user cancels.
    virtual QString openFile(const QString &title, const QString &folder, const QString &filter) = 0;
    virtual QString saveFile(const QString &title, const QString &proposedPath,
                             const QString &filter) = 0;
    virtual QString pickFolder(const QString &title, const QString &folder) = 0;
    // A colour as "#rrggbb", or empty text when cancelled.
    virtual QString pickColor(const QString &title, const QString &initial) = 0;

    // Shows a failure the logic gave back, as an error.
    void report(const Failure &failure) { error(failure.title, failure.text); }
    // True when the result holds its value; otherwise shows its failure.
    template<typename T>
    bool succeeded(const Result<T> &result)
    {
        if (!result)
            report(result.failure());
        return result.ok();
    }
    // The result's value; or, after showing its failure, the fallback.
    template<typename T>
    T valueOr(const Result<T> &result, T fallback = T())
    {
        return succeeded(result) ? *result : fallback;
    }

    // The prompt in use; the program installs the desktop one, tests a scripted one.
    static Prompt &instance();
    static void install(Prompt *prompt);
};
