/*
 * Test double for Prompt. It installs itself on construction and uninstalls by installing null on
 * destruction. Messages and questions are recorded with title and text, and answers are taken from
 * queues the test fills.
 */
#include "common/scriptedprompt.h"

ScriptedPrompt::ScriptedPrompt()
{
    Prompt::install(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    Prompt::install(nullptr);
}

void ScriptedPrompt::record(const QString &title, const QString &text)
{
    messages.append({title, text});
    // m_all holds the texts of messages and questions together in arrival order, which is what
    // texts and saw search.
    m_all.append(text);
}

void ScriptedPrompt::info(const QString &title, const QString &text)
{
    record(title, text);
}

void ScriptedPrompt::warn(const QString &title, const QString &text)
{
    record(title, text);
}

void ScriptedPrompt::error(const QString &title, const QString &text)
{
    record(title, text);
}

bool ScriptedPrompt::ask(const QString &title, const QString &text)
{
    questions.append({title, text});
    m_all.append(text);
    // An empty queue answers false.
    return answers.isEmpty() ? false : answers.dequeue();
}

QString ScriptedPrompt::openFile(const QString &, const QString &, const QString &)
{
    // openFile, saveFile and pickFolder share the files queue, so entries must be queued in the
    // order those calls happen. An empty queue returns an empty string.
    return files.isEmpty() ? QString() : files.dequeue();
}

QString ScriptedPrompt::saveFile(const QString &, const QString &proposedPath, const QString &)
{
    proposedPaths.append(proposedPath);
    return files.isEmpty() ? QString() : files.dequeue();
}

QString ScriptedPrompt::pickFolder(const QString &, const QString &)
{
    return files.isEmpty() ? QString() : files.dequeue();
}

QString ScriptedPrompt::pickColor(const QString &, const QString &)
{
    return colors.isEmpty() ? QString() : colors.dequeue();
}

QStringList ScriptedPrompt::texts() const
{
    return m_all;
}

bool ScriptedPrompt::saw(const QString &text) const
{
    return m_all.contains(text);
}

// The answer, file and color queues are left as they are.
void ScriptedPrompt::clear()
{
    messages.clear();
    questions.clear();
    proposedPaths.clear();
    m_all.clear();
}
