#pragma once

#include <QLockFile>
#include <QString>

// Keeps one running copy of the program per program folder. The lock lives in the folder
// and is released when the process ends, also when it crashes.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &programFolder);

    enum class Result { Acquired, AlreadyRunning, CannotLock };
    Result acquire();

private:
    QLockFile m_lock;
};
