#pragma once

#include <QString>

// Keeps one running copy of the program per program folder. The lock is an advisory lock on
// the file project.lock in the folder, held by the open file: the system drops it when the
// process ends in any way, so a file left by a crash or a power cut, empty or not, locks
// nobody out. What the file says is only for people who look. The migration tool takes the same
// lock, so that it never rewrites a ledger the program has open, nor the program opens one
// half migrated.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &programFolder);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    enum class Result { Acquired, AlreadyRunning, CannotLock };
    Result acquire();

    static QString lockFileName() { return QStringLiteral("project.lock"); }

private:
    QString m_folder;
    QString m_file;
    int m_fd = -1;
};
