#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// How a second start of the program reaches the copy that runs in the same program folder:
// a local socket in the folder, owner-only, that takes one fixed request, to come forward.
// Whatever else a peer sends is ignored, and a peer of another user is not heard at all.
class InstanceChannel : public QObject
{
    Q_OBJECT
public:
    explicit InstanceChannel(QObject *parent = nullptr);
    ~InstanceChannel() override;

    // Only the copy that holds the folder's single-instance lock listens: it replaces a socket
    // that a copy which ended without removing it left behind, but never a file of another
    // kind. False when the channel cannot be opened (for one, a folder whose path is too long
    // for a socket's address); the program then runs without it.
    bool listen(const QString &programFolder);
    // Asks the copy running in the folder to come forward; false when none listens.
    static bool askToComeForward(const QString &programFolder);

    static QString socketFileName() { return QStringLiteral("project.socket"); }
    // The one request the channel takes.
    static QByteArray request() { return QByteArrayLiteral("moli-finance: come forward\n"); }

signals:
    void comeForwardRequested();

private:
    void takeConnection();
    void hear(QLocalSocket *peer);

    QLocalServer *m_server;
    QString m_file;
};
