#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QString>

namespace trelvan {

// What the remote server answers a request before looking at what it asks.
enum class RemoteVerdict {
    Allowed,
    NoPin,         // 401: the request carries no PIN
    WrongPin,      // 403, and the sender is slowed down
    ForeignOrigin, // 403: sent by a page of another origin (a cross-site command)
};

// The parts of a request the gate looks at.
struct RemoteRequest {
    QByteArray pin; // from the X-PIN header or the "pin" query item
    bool hasPin = false;
    QByteArray origin; // the Origin header, when sent
    bool hasOrigin = false;
    QByteArray ownOrigin; // the page's own origin, "http://host:port"
};

// The PIN first, so that nobody learns anything else without it; then the
// origin: a browser sends the Origin of the page that makes the request, and
// only the remote page itself may command.
RemoteVerdict judgeRemoteRequest(const RemoteRequest& request, const QByteArray& pin);

// The status code of a verdict (200 when allowed).
int statusOf(RemoteVerdict verdict);

// Compares in a time that does not depend on where the texts first differ.
bool samePin(const QByteArray& given, const QByteArray& pin);

// A new PIN of 12 characters from the system's random source: letters and
// digits that cannot be mistaken for one another when typed from the screen.
QString generateRemotePin();

// Slows down senders of wrong PINs: each wrong PIN from an address doubles the
// wait before that address's next connection is taken, from 250 ms up to
// 30 s; a right PIN forgives it.
class WrongPinBrake {
public:
    static constexpr int kFirstDelayMs = 250;
    static constexpr int kMaxDelayMs = 30000;

    void wrongPin(const QHostAddress& from);
    void rightPin(const QHostAddress& from);
    // How long to hold a new connection from `from`; 0 for an address in good standing.
    int delayMs(const QHostAddress& from) const;
    int failures(const QHostAddress& from) const;

private:
    QHash<QString, int> failures_; // by address text
};

} // namespace trelvan
