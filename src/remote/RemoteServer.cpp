/*
 * Serves the remote page and its JSON over HTTP, and the live state over a WebSocket on the next
 * port up. Both sit behind ConnectionGuard listeners that hold back connections from addresses the
 * WrongPinBrake slows. Every route and every WebSocket handshake passes the same PIN-then-origin
 * judgement; refusals are logged, wrong PINs feed the brake, and an accepted request clears it.
 * Commands go out through command_, state comes in from state_, and pushState sends it to live
 * clients, driven by look_ while any client is connected. start() first calls stop(), so both can
 * be called again.
 */
#include "remote/RemoteServer.h"

#include "remote/ConnectionGuard.h"

#include <QDateTime>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketCorsAuthenticator>
#include <QWebSocketServer>
#include <chrono>
#include <optional>

// The page lies in a static library: its resource is registered by hand.
static void registerRemotePage() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped here at file scope and
    // called from the constructor.
    Q_INIT_RESOURCE(remote);
}

namespace trelvan {

namespace {

using Status = QHttpServerResponse::StatusCode;

// Qt 6.8 keeps a request's headers in QHttpHeaders; before, they were a
// list of pairs. Names are compared without regard to case in both.
QByteArray headerOf(const QHttpServerRequest& request, const QByteArray& name) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    return request.headers().value(QLatin1StringView(name)).toByteArray();
#else
    // The first header with a matching name wins; later repeats are ignored.
    for (const auto& [key, value] : request.headers())
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
#endif
}

bool hasHeader(const QHttpServerRequest& request, const QByteArray& name) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    return request.headers().contains(QLatin1StringView(name));
#else
    for (const auto& header : request.headers())
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
#endif
}

// The PIN of a request: the X-PIN header, else the "pin" query item.
void readPin(RemoteRequest& into, const QHttpServerRequest& request) {
    // An X-PIN header wins even when it is empty. The query is then not read, so an empty header
    // gives NoPin even if the URL carries a pin.
    if (hasHeader(request, "X-PIN")) {
        into.pin = headerOf(request, "X-PIN");
        into.hasPin = true;
        return;
    }
    const QUrlQuery query = request.query();
    into.hasPin = query.hasQueryItem(QStringLiteral("pin"));
    // Decoded, so a percent-encoded PIN compares as it was typed.
    into.pin = query.queryItemValue(QStringLiteral("pin"), QUrl::FullyDecoded).toUtf8();
}

// Sets one header of an answer: by name up to Qt 6.7, in QHttpHeaders from 6.8 on.
void setHeader(QHttpServerResponse& response, const QByteArray& name, const QByteArray& value) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // replaceOrAppend keeps a single value per name, like setHeader does.
    QHttpHeaders headers = response.headers();
    headers.replaceOrAppend(QLatin1StringView(name), QLatin1StringView(value));
    response.setHeaders(std::move(headers));
#else
    response.setHeader(name, value);
#endif
}

// Answers that no page keeps, frames or hands on with its address.
QHttpServerResponse withCareHeaders(QHttpServerResponse response) {
    setHeader(response, "Cache-Control", "no-store");
    setHeader(response, "X-Frame-Options", "DENY");
    setHeader(response, "X-Content-Type-Options", "nosniff");
    setHeader(response, "Referrer-Policy", "no-referrer");
    return response;
}

// Compact JSON, with status 200 unless another is given.
QHttpServerResponse jsonAnswer(const QJsonObject& object, Status status = Status::Ok) {
    return withCareHeaders(QHttpServerResponse(QByteArrayLiteral("application/json"),
                                               QJsonDocument(object).toJson(QJsonDocument::Compact),
                                               status));
}

QHttpServerResponse wrongMethod(const QByteArray& allowed) {
    QHttpServerResponse response(Status::MethodNotAllowed);
    setHeader(response, "Allow", allowed);
    return withCareHeaders(std::move(response));
}

QString originFor(const QString& host, quint16 port) {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    if (port != 80)
        url.setPort(port);
    return url.toString(QUrl::FullyEncoded);
}

QString verdictText(RemoteVerdict verdict) {
    switch (verdict) {
    case RemoteVerdict::NoPin:
        return QStringLiteral("ohne PIN");
    case RemoteVerdict::WrongPin:
        return QStringLiteral("mit falscher PIN");
    case RemoteVerdict::ForeignOrigin:
        return QStringLiteral("von einer fremden Seite");
    // Allowed gives an empty text; it is never logged.
    case RemoteVerdict::Allowed:
        break;
    }
    return {};
}

} // namespace

RemoteServer::RemoteServer(State state, Command command, QObject* parent)
    : QObject(parent), state_(std::move(state)), command_(std::move(command)) {
    registerRemotePage();
    // Parented to this object, so it lives across stop() and start(); only the live clients start
    // and stop it.
    look_ = new QTimer(this);
    look_->setInterval(kLookMs);
    connect(look_, &QTimer::timeout, this, &RemoteServer::pushState);
}

RemoteServer::~RemoteServer() {
    stop();
}

bool RemoteServer::isRunning() const {
    return pageGuard_ && pageGuard_->isListening();
}

quint16 RemoteServer::port() const {
    return pageGuard_ ? pageGuard_->serverPort() : 0;
}

quint16 RemoteServer::liveStatePort() const {
    return liveGuard_ ? liveGuard_->serverPort() : 0;
}

QString RemoteServer::start(const RemoteServerSetup& setup) {
    stop();
    setup_ = setup;
    const QHostAddress where = setup.localNetwork ? QHostAddress::Any : QHostAddress::LocalHost;

    // routes() fills the server before anything is bound. The guard listens first, so a busy port
    // is reported before the server is attached.
    http_ = std::make_unique<QHttpServer>();
    routes();
    pageGuard_ = new ConnectionGuard(http_.get());
    // The live guard copies this function below, so wrong PINs on either port slow the same
    // address on both.
    pageGuard_->delayFor = [this](const QHostAddress& from) { return brake_.delayMs(from); };
    if (!pageGuard_->listen(where, setup.port)) {
        const QString why = pageGuard_->errorString();
        // The error text is read first, because stop() deletes the guard with its server.
        stop();
        return QStringLiteral("Die Fernbedienung ist aus: Port %1 ist schon belegt oder nicht "
                              "erlaubt (%2). Bitte in den Optionen einen anderen Port wählen.")
            .arg(setup.port)
            .arg(why);
    }
    http_->bind(pageGuard_);

    live_ = std::make_unique<QWebSocketServer>(QStringLiteral("Trelvan-Control"),
                                               QWebSocketServer::NonSecureMode);
    live_->setHandshakeTimeout(std::chrono::milliseconds(5000));
    connect(live_.get(), &QWebSocketServer::newConnection, this, &RemoteServer::takeLiveClient);
    liveGuard_ = new ConnectionGuard(live_.get());
    liveGuard_->delayFor = pageGuard_->delayFor;
    liveGuard_->idleMs = 3 * kHeartbeatMs; // a live page hears the state at least this often
    liveGuard_->maxLifeMs = 0;
    // The live port is the page port plus one, so 8080 gives 8081. Port 0 lets the system pick,
    // and 65535 has no next port, so it is refused before listening.
    const quint16 livePort = setup.port == 0 ? 0 : static_cast<quint16>(setup.port + 1);
    if (setup.port == 65535 || !liveGuard_->listen(where, livePort)) {
        const QString why = liveGuard_->errorString();
        stop();
        return QStringLiteral("Die Fernbedienung ist aus: Port %1 (für den laufenden Zustand) "
                              "ist schon belegt oder nicht erlaubt (%2). Bitte in den Optionen "
                              "einen anderen Port wählen.")
            .arg(livePort)
            .arg(why);
    }
    // The guard accepts the TCP connections and hands each to the WebSocket server, which does the
    // handshake and then emits newConnection to takeLiveClient. Using live_ as the context ends
    // the slot when that server is destroyed.
    connect(liveGuard_, &QTcpServer::newConnection, live_.get(), [this] {
        while (QTcpSocket* socket = liveGuard_->nextPendingConnection())
            live_->handleConnection(socket);
    });
    return {};
}

void RemoteServer::stop() {
    // The timer is stopped and the client list cleared before live_ is destroyed, so pushState
    // never reaches sockets that are being deleted with their server.
    look_->stop();
    clients_.clear();
    live_.reset(); // its sockets and guard with it
    http_.reset();
    // The guards went with their servers; only the pointers are reset here.
    pageGuard_ = nullptr;
    liveGuard_ = nullptr;
    // Cleared so that the first push after a new start is always sent.
    lastState_.clear();
}

RemoteVerdict RemoteServer::judge(const QHttpServerRequest& request) const {
    RemoteRequest parts;
    readPin(parts, request);
    parts.hasOrigin = hasHeader(request, "Origin");
    parts.origin = headerOf(request, "Origin");
    parts.ownOrigin = "http://" + headerOf(request, "Host");
    return judgeRemoteRequest(parts, setup_.pin.toUtf8());
}

void RemoteServer::logRefusal(const QHostAddress& from, RemoteVerdict verdict) {
    qWarning("Fernbedienung: Anfrage von %s %s abgewiesen", qPrintable(from.toString()),
             qPrintable(verdictText(verdict)));
    // Only wrong PINs are slowed. A missing PIN, such as a visit without ?pin, or a foreign origin
    // is logged only.
    if (verdict != RemoteVerdict::WrongPin)
        return;
    brake_.wrongPin(from);
    // The next try has to come through the wait of a new connection. A live
    // page already let in takes no requests: it stays.
    if (pageGuard_)
        pageGuard_->dropConnectionsFrom(from);
}

QHttpServerResponse RemoteServer::refusal(const QHttpServerRequest& request,
                                          RemoteVerdict verdict) {
    logRefusal(request.remoteAddress(), verdict);
    // The body is empty; only the status and the headers answer.
    return withCareHeaders(QHttpServerResponse(static_cast<Status>(statusOf(verdict))));
}

void RemoteServer::routes() {
    using Method = QHttpServerRequest::Method;
    http_->route("/", [this](const QHttpServerRequest& request) {
        if (const RemoteVerdict verdict = judge(request); verdict != RemoteVerdict::Allowed)
            return refusal(request, verdict);
        // The PIN is checked before the method, so only those who know the PIN learn the allowed
        // method, and any judged-correct request clears the brake.
        brake_.rightPin(request.remoteAddress());
        if (request.method() != Method::Get)
            return wrongMethod("GET");
        QFile page(QStringLiteral(":/remote/fernbedienung.html"));
        if (!page.open(QIODevice::ReadOnly))
            return withCareHeaders(QHttpServerResponse(Status::InternalServerError));
        return withCareHeaders(
            QHttpServerResponse(QByteArrayLiteral("text/html; charset=utf-8"), page.readAll()));
    });
    http_->route("/zustand", [this](const QHttpServerRequest& request) {
        if (const RemoteVerdict verdict = judge(request); verdict != RemoteVerdict::Allowed)
            return refusal(request, verdict);
        brake_.rightPin(request.remoteAddress());
        if (request.method() != Method::Get)
            return wrongMethod("GET");
        // Without a state_ callback the answer is {}.
        return jsonAnswer(state_ ? state_() : QJsonObject());
    });
    http_->route("/befehl/<arg>", [this](const QString& name, const QHttpServerRequest& request) {
        if (const RemoteVerdict verdict = judge(request); verdict != RemoteVerdict::Allowed)
            return refusal(request, verdict);
        brake_.rightPin(request.remoteAddress());
        // A command changes the show: never by a link or a page's image.
        if (request.method() != Method::Post)
            return wrongMethod("POST");
        // Stays empty without a command_ callback, and is then reported as "angenommen": false.
        std::optional<bool> taken;
        if (command_)
            taken = command_(name);
        // Pushed at once, so live pages see the result without waiting for the timer.
        pushState();
        return jsonAnswer({{QStringLiteral("angenommen"), taken.value_or(false)}});
    });
}

void RemoteServer::takeLiveClient() {
    while (live_ && live_->hasPendingConnections()) {
        QWebSocket* client = live_->nextPendingConnection();
        if (!client)
            return;
        RemoteRequest parts;
        // Browsers cannot set headers on a WebSocket, so the PIN is read only from the URL's
        // query.
        const QUrlQuery query(client->requestUrl());
        parts.hasPin = query.hasQueryItem(QStringLiteral("pin"));
        parts.pin = query.queryItemValue(QStringLiteral("pin"), QUrl::FullyDecoded).toUtf8();
        parts.hasOrigin = !client->origin().isEmpty();
        parts.origin = client->origin().toUtf8();
        // Built from the URL's host and the page port, not the live port, because the socket is
        // opened by the page, whose origin carries the page's port.
        parts.ownOrigin = originFor(client->requestUrl().host(), port()).toUtf8();
        const RemoteVerdict verdict = judgeRemoteRequest(parts, setup_.pin.toUtf8());
        if (verdict != RemoteVerdict::Allowed) {
            refuseLiveClient(client, verdict);
            // A refused client does not stop the remaining pending clients from being taken.
            continue;
        }
        brake_.rightPin(client->peerAddress());
        clients_.append(client);
        // On disconnect the client leaves the list and is deleted later; the timer stops once no
        // client is left.
        connect(client, &QWebSocket::disconnected, this, [this, client] {
            clients_.removeOne(client);
            client->deleteLater();
            if (clients_.isEmpty())
                look_->stop();
        });
        // The first state goes to this client at once, without waiting for the timer. start()
        // restarts the timer if it is already running.
        client->sendTextMessage(QString::fromUtf8(stateText()));
        look_->start();
    }
}

void RemoteServer::refuseLiveClient(QWebSocket* client, RemoteVerdict verdict) {
    logRefusal(client->peerAddress(), verdict);
    // The client is deleted only when the close handshake ends with disconnected.
    connect(client, &QWebSocket::disconnected, client, &QObject::deleteLater);
    // The HTTP status of the verdict, such as "403", goes along as the close reason.
    client->close(QWebSocketProtocol::CloseCodePolicyViolated, QString::number(statusOf(verdict)));
}

QByteArray RemoteServer::stateText() const {
    return QJsonDocument(state_ ? state_() : QJsonObject()).toJson(QJsonDocument::Compact);
}

void RemoteServer::pushState() {
    if (clients_.isEmpty())
        return;
    const QByteArray state = stateText();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // An unchanged state is sent only as a heartbeat, once kHeartbeatMs have passed since the last
    // push. A changed state goes out at the next timer tick.
    if (state == lastState_ && now - lastPushMs_ < kHeartbeatMs)
        return;
    lastState_ = state;
    lastPushMs_ = now;
    const QString text = QString::fromUtf8(state);
    // std::as_const keeps the QList from detaching while it is iterated.
    for (QWebSocket* client : std::as_const(clients_))
        client->sendTextMessage(text);
}

} // namespace trelvan
