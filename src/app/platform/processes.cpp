#include "app/platform/processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Pids of this user's processes whose executable matches the name or path.
QList<pid_t> matchingProcesses(const QString &fileName)
{
    QList<pid_t> result;
    const QString wanted = fileName.trimmed();
    if (wanted.isEmpty())
        return result;
    const uid_t me = getuid();
    const pid_t self = getpid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const pid_t pid = entry.toInt(&isPid);
        if (!isPid || pid == self)
            continue;
        const QFileInfo procDir(QStringLiteral("/proc/") + entry);
        if (procDir.ownerId() != me)
            continue;
        // The executable link names the program; a program started through an interpreter
        // is recognised by the first word of its command line.
        QString path = QFile::symLinkTarget(procDir.filePath() + QStringLiteral("/exe"));
        if (path.endsWith(QLatin1String(" (deleted)")))
            path.chop(10);
        QFile cmdline(procDir.filePath() + QStringLiteral("/cmdline"));
        QString firstArgument;
        if (cmdline.open(QIODevice::ReadOnly))
            firstArgument = QString::fromLocal8Bit(cmdline.readAll().split('\0').value(0));
        for (const QString &candidate : {path, firstArgument}) {
            if (candidate.isEmpty())
                continue;
            if (candidate.compare(wanted, Qt::CaseInsensitive) == 0
                || QFileInfo(candidate).fileName().compare(wanted, Qt::CaseInsensitive) == 0) {
                result.append(pid);
                break;
            }
        }
    }
    return result;
}

} // namespace

bool Processes::KillTask(const QString &fileName)
{
    bool lastSucceeded = false;
    for (const pid_t pid : matchingProcesses(fileName))
        lastSucceeded = ::kill(pid, SIGTERM) == 0;
    return lastSucceeded;
}

bool Processes::isRunning(const QString &fileName)
{
    return !matchingProcesses(fileName).isEmpty();
}

Processes::Identity Processes::identify(qint64 pid)
{
    if (pid <= 0)
        return {};
    const QString folder = QStringLiteral("/proc/%1").arg(pid);
    if (QFileInfo(folder).ownerId() != getuid())
        return {};
    QFile stat(folder + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    // "pid (name) state ppid …": the name may hold blanks and brackets, so the fields are
    // counted from its last closing bracket; the state is the first of them, the start time
    // the twentieth.
    const QByteArray line = stat.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return {};
    const QList<QByteArray> fields = line.mid(nameEnd + 1).simplified().split(' ');
    if (fields.size() < 20 || fields.at(0) == "Z" || fields.at(0) == "X")
        return {};
    bool isNumber = false;
    const quint64 startTicks = fields.at(19).toULongLong(&isNumber);
    if (!isNumber)
        return {};
    return {pid, startTicks};
}

bool Processes::terminate(const Identity &process)
{
    if (!process.isValid())
        return false;
    const Identity now = identify(process.pid);
    if (!now.isValid() || now.startTicks != process.startTicks)
        return false;
    return ::kill(pid_t(process.pid), SIGTERM) == 0;
}
