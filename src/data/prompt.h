#pragma once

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

    // The prompt in use; the program installs the desktop one, tests a scripted one.
    static Prompt &instance();
    static void install(Prompt *prompt);
};

// Texts shared by many operations.
namespace Messages {
inline QString systemTitle() { return QStringLiteral("系统提示"); }
inline QString databaseError() { return QStringLiteral("数据库异常！请联系软件开发者"); }
} // namespace Messages
