/*
 * Sends notify messages to the socket named in NOTIFY_SOCKET, one datagram each, and opens and
 * closes a socket for every message. It also reads the watchdog interval from the environment.
 * send may wait for room up to the socket's send timeout, while sendWithoutWaiting gives up at
 * once.
 */
#include "platform/ServiceNotifier.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace trelvan {

ServiceNotifier::ServiceNotifier(QByteArray socketName) : socketName_(std::move(socketName)) {}

std::optional<ServiceNotifier> ServiceNotifier::fromEnvironment() {
    const QByteArray name = qgetenv("NOTIFY_SOCKET");
    if (name.isEmpty())
        return std::nullopt;
    return ServiceNotifier(name);
}

namespace {

// The longest a message waits for room in the manager's queue.
constexpr timeval kLongestWait{2, 0};

} // namespace

bool ServiceNotifier::send(const QByteArray& message) const {
    return sendDatagram(message, true);
}

bool ServiceNotifier::sendWithoutWaiting(const QByteArray& message) const {
    return sendDatagram(message, false);
}

bool ServiceNotifier::sendDatagram(const QByteArray& message, bool wait) const {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The name must leave at least one byte of the zeroed path free, so a file path stays
    // zero-terminated; an empty name sends nothing.
    if (socketName_.isEmpty() || socketName_.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, socketName_.constData(), size_t(socketName_.size()));
    // An abstract socket's name begins with a zero byte in place of the "@".
    if (address.sun_path[0] == '@')
        address.sun_path[0] = '\0';
    // The length counts exactly the name's bytes, which an abstract name needs because it has no
    // terminator.
    const socklen_t length =
        socklen_t(offsetof(sockaddr_un, sun_path) + size_t(socketName_.size()));

    const int descriptor = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    // A manager that reads nothing fills its queue; the window must not hang on it.
    ::setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &kLongestWait, sizeof kLongestWait);
    // MSG_NOSIGNAL keeps a send to a peer that has gone from raising SIGPIPE.
    const int flags = MSG_NOSIGNAL | (wait ? 0 : MSG_DONTWAIT);
    const ssize_t sent = ::sendto(descriptor, message.constData(), size_t(message.size()), flags,
                                  reinterpret_cast<const sockaddr*>(&address), length);
    ::close(descriptor);
    // A send counts as done only when the whole datagram was sent.
    return sent == message.size();
}

std::optional<std::chrono::milliseconds> watchdogTimeout() {
    bool ok = false;
    const qlonglong microseconds = qgetenv("WATCHDOG_USEC").toLongLong(&ok);
    if (!ok || microseconds <= 0)
        return std::nullopt;
    const QByteArray pid = qgetenv("WATCHDOG_PID");
    // A WATCHDOG_PID that names another process, or that is not a number, leaves this process
    // unwatched.
    if (!pid.isEmpty() && pid.toLongLong() != qlonglong(::getpid()))
        return std::nullopt;
    // The interval is in whole milliseconds and at least 1, since 500 µs would otherwise round
    // down to 0.
    return std::chrono::milliseconds(std::max<qlonglong>(1, microseconds / 1000));
}

} // namespace trelvan
