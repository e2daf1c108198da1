#include "remote/ConnectionGuard.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

namespace trelvan {

namespace {

// The number of bytes a socket has received so far, kept on the socket.
constexpr char kReceived[] = "trelvanReceived";

} // namespace

ConnectionGuard::ConnectionGuard(QObject* parent) : QTcpServer(parent) {
    // The server behind takes connections as they come; the guard itself
    // decides how many there are.
    setMaxPendingConnections(kMaxConnections);
}

int ConnectionGuard::connectionsFrom(const QHostAddress& address) const {
    int count = 0;
    for (const QPointer<QTcpSocket>& socket : open_)
        if (socket && socket->peerAddress().isEqual(address, QHostAddress::TolerantConversion))
            ++count;
    return count;
}

int ConnectionGuard::openConnections() const {
    return static_cast<int>(std::count_if(open_.begin(), open_.end(),
                                          [](const auto& socket) { return !socket.isNull(); }));
}

void ConnectionGuard::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    const QHostAddress from = socket->peerAddress();
    open_.removeIf([](const QPointer<QTcpSocket>& gone) { return gone.isNull(); });
    if (open_.size() >= kMaxConnections || connectionsFrom(from) >= kMaxPerAddress) {
        ++refused_;
        socket->abort();
        delete socket;
        return;
    }
    open_.append(socket);
    watch(socket);
    const int delay = delayFor ? delayFor(from) : 0;
    if (delay <= 0) {
        handOn(socket);
        return;
    }
    QTimer::singleShot(delay, socket, [this, socket] { handOn(socket); });
}

void ConnectionGuard::watch(QTcpSocket* socket) {
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);

    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(idleMs);
    connect(idle, &QTimer::timeout, socket, &QTcpSocket::abort);
    idle->start();
    if (maxLifeMs > 0)
        QTimer::singleShot(maxLifeMs, socket, &QTcpSocket::abort);

    // Connected before the server behind reads the socket: bytesAvailable()
    // is what has just come in.
    connect(socket, &QTcpSocket::readyRead, socket, [socket, idle] {
        idle->start();
        const qint64 received = socket->property(kReceived).toLongLong() + socket->bytesAvailable();
        socket->setProperty(kReceived, received);
        if (received > kMaxBytes)
            socket->abort();
    });
    connect(socket, &QTcpSocket::bytesWritten, idle, qOverload<>(&QTimer::start));
}

void ConnectionGuard::handOn(QTcpSocket* socket) {
    if (socket->state() != QAbstractSocket::ConnectedState) {
        socket->deleteLater();
        return;
    }
    addPendingConnection(socket);
    emit newConnection();
    // What came in while the connection was held has already been announced:
    // the server behind, which reads on readyRead, hears of it once more.
    if (socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(
            socket, [socket] { emit socket->readyRead(); }, Qt::QueuedConnection);
}

void ConnectionGuard::dropConnectionsFrom(const QHostAddress& address) {
    for (const QPointer<QTcpSocket>& socket : std::as_const(open_)) {
        if (!socket || !socket->peerAddress().isEqual(address, QHostAddress::TolerantConversion))
            continue;
        // After the answer already written: disconnectFromHost() sends what
        // waits first.
        QTimer::singleShot(0, socket, [gone = socket] {
            if (gone)
                gone->disconnectFromHost();
        });
    }
}

} // namespace trelvan
