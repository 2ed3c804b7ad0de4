/*
 * Creates the program folder if needed, then takes the lock file in it and maps the lock's outcome
 * to the instance result.
 */
#include "data/singleinstance.h"

#include "data/privatefiles.h"

SingleInstance::SingleInstance(const QString &programFolder)
    : m_folder(programFolder), m_lock(programFolder + QLatin1Char('/') + lockFileName())
{
}

SingleInstance::Result SingleInstance::acquire()
{
    if (!PrivateFiles::makeFolder(m_folder))
        return Result::CannotLock;
    switch (m_lock.acquire()) {
    case PrivateLock::Result::Acquired:
        return Result::Acquired;
    case PrivateLock::Result::HeldElsewhere:
        return Result::AlreadyRunning;
    case PrivateLock::Result::Failed:
        // A failed lock does not mean another copy is running, so it reports CannotLock.
        break;
    }
    return Result::CannotLock;
}
