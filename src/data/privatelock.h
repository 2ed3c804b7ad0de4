#pragma once

#include <QString>

// An advisory lock on an owner-only file, held by the open file: the system drops it when the
// process ends in any way, so a file left by a crash or a power cut, empty or not, locks
// nobody out. The holder notes its process id in the file, only for people who look.
class PrivateLock
{
public:
    explicit PrivateLock(QString file);
    ~PrivateLock();
    PrivateLock(const PrivateLock &) = delete;
    PrivateLock &operator=(const PrivateLock &) = delete;

    enum class Result { Acquired, HeldElsewhere, Failed };
    // The folder must exist. A file there already (left by a crash, or made by an older
    // release readable by all) is taken over and made owner-only.
    Result acquire();

private:
    QString m_file;
    int m_fd = -1;
};
