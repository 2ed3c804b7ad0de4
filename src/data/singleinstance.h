#pragma once

#include "data/privatelock.h"

#include <QString>

// Keeps one running copy of the program per program folder: a private lock on the file
// project.lock in the folder (see PrivateLock). The migration tool takes the same lock, so that
// it never rewrites a ledger the program has open, nor the program opens one half migrated.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &programFolder);
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    enum class Result { Acquired, AlreadyRunning, CannotLock };
    Result acquire();

    static QString lockFileName() { return QStringLiteral("project.lock"); }

private:
    QString m_folder;
    PrivateLock m_lock;
};
