#pragma once

#include "data/ui/prompt.h"

#include <QList>
#include <QPair>
#include <QQueue>
#include <QStringList>

// Records every message and question (title, text) and answers from queues the test fills.
// An unexpected question or picker, with nothing queued, answers No / cancels.
class ScriptedPrompt final : public Prompt
{
public:
    using Message = QPair<QString, QString>; // title, text

    ScriptedPrompt();  // installs itself
    ~ScriptedPrompt() override; // restores the silent default

    void info(const QString &title, const QString &text) override;
    void warn(const QString &title, const QString &text) override;
    void error(const QString &title, const QString &text) override;
    bool ask(const QString &title, const QString &text) override;
    QString openFile(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &title, const QString &proposedPath, const QString &filter) override;
    QString pickFolder(const QString &title, const QString &folder) override;
    QString pickColor(const QString &title, const QString &initial) override;

    // Answers, used in order.
    QQueue<bool> answers;
    QQueue<QString> files; // for openFile, saveFile and pickFolder
    QQueue<QString> colors;

    QList<Message> messages;  // info, warn and error, in order
    QList<Message> questions; // ask, in order
    QStringList proposedPaths; // what saveFile was offered

    QStringList texts() const;          // texts of messages and questions, in order of arrival
    bool saw(const QString &text) const; // a message or question with exactly this text
    void clear();

private:
    void record(const QString &title, const QString &text);
    QStringList m_all;
};
