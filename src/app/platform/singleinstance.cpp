/*
 * Guards a program folder with project.lock, creating the folder first.
 */
#include "app/platform/singleinstance.h"

#include <QDir>

SingleInstance::SingleInstance(const QString &programFolder)
    : m_lock(programFolder + QStringLiteral("/project.lock"))
{
    QDir().mkpath(programFolder);
    m_lock.setStaleLockTime(0);
}

SingleInstance::Result SingleInstance::acquire()
{
    // tryLock(0) does not wait: another holder gives AlreadyRunning, any other failure CannotLock.
    if (m_lock.tryLock(0))
        return Result::Acquired;
    return m_lock.error() == QLockFile::LockFailedError ? Result::AlreadyRunning : Result::CannotLock;
}
