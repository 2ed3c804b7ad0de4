/*
 * Applies the owner-only rules with POSIX calls, setting each new mode with chmod or fchmod after
 * creation because the umask is left as it is. replace writes a hidden temporary beside the real
 * file, syncs it, renames it over and syncs the folder. removeLeftovers deletes temporaries that
 * match that name shape.
 */
#include "data/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFiles {
namespace {

constexpr mode_t kFolderMode = S_IRWXU;
constexpr mode_t kFileMode = S_IRUSR | S_IWUSR;

// ".init1.ini-" … ".part": hidden, and never mistaken for a file of the user's.
QString temporaryPrefix(const QFileInfo &file)
{
    return QLatin1Char('.') + file.fileName() + QLatin1Char('-');
}
const QString kTemporarySuffix = QStringLiteral(".part");

bool writeAll(int fd, const QByteArray &content)
{
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t written = ::write(fd, content.constData() + done, size_t(content.size() - done));
        // An interrupted write is retried. A zero or failed write ends the loop, since no progress
        // would follow.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// The rename is only durable once the folder that holds the new name is on disk.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool makeFolder(const QString &path)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    QString partial;
    const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        partial += QLatin1Char('/') + part;
        const QByteArray name = QFile::encodeName(partial);
        // Levels are made from the root down. EEXIST lets existing folders pass with their mode
        // untouched; any other error stops at that level.
        if (::mkdir(name.constData(), kFolderMode) == 0)
            ::chmod(name.constData(), kFolderMode); // mkdir's mode went through the umask
        else if (errno != EEXIST)
            return false;
    }
    // A plain file in the way also gives EEXIST, so this final isDir check is what reports that
    // case as a failure.
    return QFileInfo(absolute).isDir();
}

bool createEmpty(const QString &path)
{
    // O_EXCL makes a taken name fail instead of opening it, and fchmod then sets 0600 exactly.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (fd < 0)
        return false;
    const bool done = ::fchmod(fd, kFileMode) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    if (!done) {
        // A file that could not be made owner-only or synced is not left behind.
        QFile::remove(path);
        return false;
    }
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

bool replace(const QString &path, const QByteArray &content)
{
    // A file kept elsewhere behind a link is replaced there; the link stays.
    const QFileInfo named(path);
    const QFileInfo target(named.isSymLink() ? named.symLinkTarget() : path);
    QByteArray temporary = QFile::encodeName(target.absolutePath() + QLatin1Char('/')
                                             + temporaryPrefix(target)
                                             + QStringLiteral("XXXXXX") + kTemporarySuffix);
    // mkostemps fills the six X characters and leaves the ".part" suffix, whose length it is
    // given, in place.
    const int fd = ::mkostemps(temporary.data(), int(kTemporarySuffix.size()), O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat existing = {};
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type; a target that does not exist yet gets 0600.
    const mode_t mode = ::stat(targetName.constData(), &existing) == 0
                            ? existing.st_mode & 07777
                            : kFileMode;
    const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // rename only replaces atomically within one filesystem, which is why the temporary sits in
    // the target's own folder.
    if (!written || !closed || std::rename(temporary.constData(), targetName.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    syncFolder(target.absolutePath());
    return true;
}

void removeLeftovers(const QString &path)
{
    const QFileInfo target(path);
    QDir folder = target.absoluteDir();
    const QString prefix = temporaryPrefix(target);
    // QDir::Hidden is needed because every temporary name starts with a dot.
    const QStringList found = folder.entryList({prefix + QLatin1Char('*') + kTemporarySuffix},
                                               QDir::Files | QDir::Hidden);
    for (const QString &name : found) {
        // Only names replace() makes: the prefix, six random characters, the suffix.
        if (name.size() == prefix.size() + 6 + kTemporarySuffix.size())
            folder.remove(name);
    }
}

} // namespace PrivateFiles
