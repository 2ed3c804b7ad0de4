/*
 * Opens an owner-only Unix socket in the program folder so that a second start can ask the running
 * copy to come forward. listen builds and binds the socket by hand, then hands the descriptor to
 * QLocalServer. takeConnection drops peers of another user and passes the rest to hear, which
 * collects each peer's bytes in a shared record until the peer closes. askToComeForward is the
 * client side: it connects, writes the request, waits for it to leave and closes. The destructor
 * removes only a socket file that a successful listen recorded.
 */
#include "app/platform/instancechannel.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How long either side waits for the other: both run on the same machine, for the same user.
constexpr int kPatienceMs = 2000;

QString socketFile(const QString &programFolder)
{
    return programFolder + QLatin1Char('/') + InstanceChannel::socketFileName();
}

// Accepts only a complete SO_PEERCRED answer whose user id equals this process's real user id; a
// failed query counts as another user.
bool isSameUser(qintptr descriptor)
{
    struct ucred peer = {};
    socklen_t size = sizeof(peer);
    return ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
           && size == sizeof(peer) && peer.uid == ::getuid();
}

} // namespace

InstanceChannel::InstanceChannel(QObject *parent) : QObject(parent), m_server(new QLocalServer(this))
{
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::takeConnection);
}

InstanceChannel::~InstanceChannel()
{
    // m_file is set only by a successful listen, so a channel that never listened leaves another
    // copy's socket alone.
    m_server->close();
    if (!m_file.isEmpty())
        ::unlink(QFile::encodeName(m_file).constData());
}

bool InstanceChannel::listen(const QString &programFolder)
{
    if (m_server->isListening())
        return true;
    const QString file = socketFile(programFolder);
    const QByteArray name = QFile::encodeName(file);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // sun_path must keep room for the terminating zero left by the zeroed address: with Linux's
    // 108-byte sun_path, a name of 108 bytes or more is refused.
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));

    struct stat existing = {};
    // lstat does not follow links, so a link with the socket's name counts as a file of another
    // kind and stops listen rather than being removed.
    if (::lstat(name.constData(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode))
            return false;
        ::unlink(name.constData());
    }
    // Built by hand so that the mode can be set between bind and listen; CLOEXEC keeps the
    // descriptor out of programs this process starts.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return false;
    }
    // Made owner-only before it listens: until then nobody can connect, whatever mode the
    // umask gave the new file.
    if (::chmod(name.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0
        || !m_server->listen(fd)) {
        ::close(fd);
        ::unlink(name.constData());
        return false;
    }
    // Recorded only here, after every step succeeded.
    m_file = file;
    return true;
}

void InstanceChannel::takeConnection()
{
    // nextPendingConnection gives null once the queue is empty, so one signal drains every
    // connection that arrived together.
    while (QLocalSocket *peer = m_server->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        if (!isSameUser(peer->socketDescriptor())) {
            peer->abort();
            peer->deleteLater();
            continue;
        }
        hear(peer);
    }
}

void InstanceChannel::hear(QLocalSocket *peer)
{
    // The request counts only when the peer sent exactly it and closed: a longer text, another
    // text, or a peer that stays on is turned away.
    struct Hearing
    {
        QByteArray received;
        bool refused = false;
    };
    // Shared by the three handlers below, which outlive this call.
    const auto hearing = std::make_shared<Hearing>();
    const QByteArray wanted = request();
    const auto readMore = [peer, hearing, wanted] {
        if (hearing->refused)
            return;
        // Reads at most one byte past the request: with the 27-byte request and 10 bytes in hand
        // it asks for up to 18, so a longer text shows as a mismatch.
        hearing->received += peer->read(wanted.size() + 1 - hearing->received.size());
        // Every prefix of the request passes; the first differing or extra byte refuses the peer.
        if (!wanted.startsWith(hearing->received)) {
            hearing->refused = true;
            peer->abort();
        }
    };
    connect(peer, &QLocalSocket::readyRead, peer, readMore);
    // readMore first takes in any bytes still unread when the peer closed.
    connect(peer, &QLocalSocket::disconnected, this, [this, hearing, wanted, readMore] {
        readMore();
        if (hearing->refused || hearing->received != wanted)
            return;
        hearing->refused = true; // heard once
        // Answered after this connection is done with: coming forward may wait for a password.
        QMetaObject::invokeMethod(this, &InstanceChannel::comeForwardRequested, Qt::QueuedConnection);
    });
    // A peer still connected after kPatienceMs is marked refused before the abort, so the
    // disconnect that follows hears nothing.
    QTimer::singleShot(kPatienceMs, peer, [peer, hearing] {
        hearing->refused = true;
        peer->abort();
    });
}

bool InstanceChannel::askToComeForward(const QString &programFolder)
{
    QLocalSocket socket;
    socket.connectToServer(socketFile(programFolder));
    // No listener, or no answer within kPatienceMs, means no running copy in that folder.
    if (!socket.waitForConnected(kPatienceMs))
        return false;
    if (socket.write(request()) != request().size())
        return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kPatienceMs))
            return false;
    }
    socket.disconnectFromServer();
    // Waits only when the close did not complete at once.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kPatienceMs);
    return true;
}
