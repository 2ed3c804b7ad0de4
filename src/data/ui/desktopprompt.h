/*
 * Declares the desktop implementation of Prompt, in which each method opens a blocking dialog over
 * the window parentWindow picks.
 */
#pragma once

#include "data/ui/prompt.h"

class QWidget;

// Message boxes and the standard file, folder and colour pickers of the desktop.
class DesktopPrompt final : public Prompt
{
public:
    void info(const QString &title, const QString &text) override;
    void warn(const QString &title, const QString &text) override;
    void error(const QString &title, const QString &text) override;
    bool ask(const QString &title, const QString &text) override;
    QString openFile(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &title, const QString &proposedPath, const QString &filter) override;
    QString pickFolder(const QString &title, const QString &folder) override;
    QString pickColor(const QString &title, const QString &initial) override;

private:
    // Static because it depends only on application state: the active modal widget, else the
    // active window.
    static QWidget *parentWindow();
};
