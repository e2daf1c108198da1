#pragma once

#include <QByteArray>
#include <chrono>
#include <optional>

namespace trelvan {

// Messages to the service manager that started the program (the notify
// protocol of a systemd unit of Type=notify): one datagram a message, such
// as "READY=1" or "WATCHDOG=1", to the local socket the manager names in
// NOTIFY_SOCKET. Started any other way, the program has none and sends nothing.
class ServiceNotifier {
public:
    // `socketName`: a path, or "@name" for a socket in the abstract namespace.
    explicit ServiceNotifier(QByteArray socketName);

    // The manager's socket from the environment; nothing without one.
    static std::optional<ServiceNotifier> fromEnvironment();

    // False when the message could not be sent (the manager has gone, or has
    // read nothing for 2 s); the program goes on as without one.
    bool send(const QByteArray& message) const;
    // As send, but never waits: a message the manager has no room for now is
    // dropped. For the signs of life, which the event loop sends and the next
    // of which follows soon.
    bool sendWithoutWaiting(const QByteArray& message) const;

private:
    bool sendDatagram(const QByteArray& message, bool wait) const;

    QByteArray socketName_;
};

// How often the manager's watchdog wants to hear from this process
// (WATCHDOG_USEC, for this process when WATCHDOG_PID names one); nothing
// when no watchdog watches it.
std::optional<std::chrono::milliseconds> watchdogTimeout();

} // namespace trelvan
