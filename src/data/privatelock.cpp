#include "data/privatelock.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

bool sameFile(int fd, const QByteArray &name)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::stat(name.constData(), &named) == 0
           && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool noteHolder(int fd)
{
    const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    return ::ftruncate(fd, 0) == 0
           && ::write(fd, holder.constData(), size_t(holder.size())) == holder.size();
}

} // namespace

PrivateLock::PrivateLock(QString file) : m_file(std::move(file)) {}

PrivateLock::~PrivateLock()
{
    if (m_fd < 0)
        return;
    // Removed while still held: a copy that opened the file just before and locks it after us
    // finds that it is no longer the folder's file and starts over on a new one.
    ::unlink(QFile::encodeName(m_file).constData());
    ::close(m_fd);
}

PrivateLock::Result PrivateLock::acquire()
{
    if (m_fd >= 0)
        return Result::Acquired;
    const QByteArray name = QFile::encodeName(m_file);
    // A few rounds at most: each one lost means another copy released the lock in between.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Close-on-exec, so that a program started later does not keep the lock. The mode
        // given here is only for a new file, and it still goes through the umask.
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnly);
        if (fd < 0)
            return Result::Failed;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int why = errno;
            ::close(fd);
            return why == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
        }
        if (!sameFile(fd, name)) {
            ::close(fd);
            continue;
        }
        ::fchmod(fd, kOwnerOnly);
        // The lock holds all the same when the note cannot be written.
        static_cast<void>(noteHolder(fd));
        m_fd = fd;
        return Result::Acquired;
    }
    return Result::Failed;
}
