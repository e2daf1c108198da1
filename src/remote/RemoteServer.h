#pragma once

#include "remote/RemoteAccess.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponse;
class QTimer;
class QWebSocket;
class QWebSocketServer;

namespace trelvan {

class ConnectionGuard;

// Where and with which PIN the remote page is offered.
struct RemoteServerSetup {
    quint16 port = 0;          // the page's port; the live state goes out on port + 1
    bool localNetwork = false; // all addresses; otherwise this PC only
    QString pin;
};

// The remote page's server: the one embedded page, its state as JSON and its
// commands, and the state pushed live over a WebSocket. It knows nothing of
// the show: `state` gives the state, `command` runs a command by its name
// (false when there is no such command or it is not taken).
//
//   GET  /?pin=…            the page
//   GET  /zustand?pin=…     the state
//   POST /befehl/NAME       a command (PIN in the X-PIN header or the query)
//   ws://host:port+1/?pin=… the state on every change, and every few seconds
class RemoteServer : public QObject {
    Q_OBJECT
public:
    using State = std::function<QJsonObject()>;
    using Command = std::function<bool(const QString&)>;

    RemoteServer(State state, Command command, QObject* parent = nullptr);
    ~RemoteServer() override;

    // Listens; an empty text when it does, otherwise what went wrong, in
    // German for the operator. A running server is stopped first.
    QString start(const RemoteServerSetup& setup);
    void stop();
    bool isRunning() const;
    quint16 port() const;
    quint16 liveStatePort() const;

    // Sends the state to every page at once when it differs from what they have.
    void pushState();

    int liveClients() const { return static_cast<int>(clients_.size()); }
    const WrongPinBrake& brake() const { return brake_; }
    // The guards of the page's and the live state's port (null while stopped).
    const ConnectionGuard* pageGuard() const { return pageGuard_; }

    // How often the state is looked at while pages are connected, and how
    // long at most between two pushes (which also keeps the connection alive).
    // A step holds the event loop while its announcement plays, so its new
    // movement reaches the page by this look: often enough that the page
    // shows it well within a fifth of a second of the press.
    static constexpr int kLookMs = 50;
    static constexpr int kHeartbeatMs = 5000;

private:
    RemoteVerdict judge(const QHttpServerRequest& request) const;
    QHttpServerResponse refusal(const QHttpServerRequest& request, RemoteVerdict verdict);
    void routes();
    void takeLiveClient();
    void refuseLiveClient(QWebSocket* client, RemoteVerdict verdict);
    void logRefusal(const QHostAddress& from, RemoteVerdict verdict);
    QByteArray stateText() const;

    State state_;
    Command command_;
    RemoteServerSetup setup_;
    WrongPinBrake brake_;
    std::unique_ptr<QHttpServer> http_;
    std::unique_ptr<QWebSocketServer> live_;
    ConnectionGuard* pageGuard_ = nullptr;
    ConnectionGuard* liveGuard_ = nullptr;
    QList<QWebSocket*> clients_; // children of live_, taken and let in
    QTimer* look_ = nullptr;
    QByteArray lastState_;
    qint64 lastPushMs_ = 0;
};

} // namespace trelvan
