#pragma once

#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

namespace trelvan {

// A listening socket that keeps abuse away from the server behind it: it takes
// at most kMaxConnections connections at once (kMaxPerAddress from one
// address), closes one that stays silent for idleMs, that lives longer than
// maxLifeMs (0: no limit) or that sends more than kMaxBytes, and holds a new
// connection back for as long as `delayFor` says before handing it on.
// Nothing here blocks: the waits are timers.
class ConnectionGuard : public QTcpServer {
    Q_OBJECT
public:
    static constexpr int kMaxConnections = 48;
    static constexpr int kMaxPerAddress = 16;
    static constexpr qint64 kMaxBytes = 256 * 1024;

    explicit ConnectionGuard(QObject* parent = nullptr);

    int idleMs = 15000;
    int maxLifeMs = 120000;
    // The wait before a new connection from an address is handed on.
    std::function<int(const QHostAddress&)> delayFor;

    // Closes every connection from `address` once what was written to it has
    // gone out: a sender of a wrong PIN must come back through the wait.
    void dropConnectionsFrom(const QHostAddress& address);

    int openConnections() const;
    // How many connections were refused for the limits, for the log and the tests.
    int refusedConnections() const { return refused_; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    int connectionsFrom(const QHostAddress& address) const;
    void watch(QTcpSocket* socket);
    void handOn(QTcpSocket* socket);

    // Taken and not yet gone: waiting, or handed on. The server behind may
    // hand a socket on again (a WebSocket takes it over): a pointer that
    // follows its end.
    QList<QPointer<QTcpSocket>> open_;
    int refused_ = 0;
};

} // namespace trelvan
