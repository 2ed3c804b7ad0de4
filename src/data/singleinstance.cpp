#include "data/singleinstance.h"

#include "data/privatefiles.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool sameFile(int fd, const QByteArray &name)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::stat(name.constData(), &named) == 0
           && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Who holds the lock, for a person who looks at the file.
bool noteHolder(int fd)
{
    const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    return ::ftruncate(fd, 0) == 0
           && ::write(fd, holder.constData(), size_t(holder.size())) == holder.size();
}

} // namespace

SingleInstance::SingleInstance(const QString &programFolder)
    : m_folder(programFolder), m_file(programFolder + QLatin1Char('/') + lockFileName())
{
}

SingleInstance::~SingleInstance()
{
    if (m_fd < 0)
        return;
    // Removed while still held: a copy that opened the file just before and locks it after us
    // finds that it is no longer the folder's file and starts over on a new one.
    ::unlink(QFile::encodeName(m_file).constData());
    ::close(m_fd);
}

SingleInstance::Result SingleInstance::acquire()
{
    if (m_fd >= 0)
        return Result::Acquired;
    if (!PrivateFiles::makeFolder(m_folder))
        return Result::CannotLock;
    const QByteArray name = QFile::encodeName(m_file);
    // A few rounds at most: each one lost means another copy released the lock in between.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Close-on-exec, so that the reminder program started later does not keep the lock.
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0)
            return Result::CannotLock;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int why = errno;
            ::close(fd);
            return why == EWOULDBLOCK ? Result::AlreadyRunning : Result::CannotLock;
        }
        if (!sameFile(fd, name)) {
            ::close(fd);
            continue;
        }
        ::fchmod(fd, S_IRUSR | S_IWUSR);
        // The lock holds all the same when the note cannot be written.
        static_cast<void>(noteHolder(fd));
        m_fd = fd;
        return Result::Acquired;
    }
    return Result::CannotLock;
}
