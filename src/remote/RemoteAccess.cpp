/*
 * Decides whether a remote request may act, checking the PIN first and the origin second, and maps
 * the verdict to an HTTP status. It also makes new PINs. WrongPinBrake counts wrong PINs for each
 * address text and turns the count into a delay that doubles up to a cap; the counts are held only
 * in memory.
 */
#include "remote/RemoteAccess.h"

#include <QRandomGenerator>
#include <algorithm>

namespace trelvan {

RemoteVerdict judgeRemoteRequest(const RemoteRequest& request, const QByteArray& pin) {
    // A present but empty PIN, as in "?pin=", is treated like no PIN and gives 401 instead of 403.
    if (!request.hasPin || request.pin.isEmpty())
        return RemoteVerdict::NoPin;
    if (!samePin(request.pin, pin))
        return RemoteVerdict::WrongPin;
    // Without an Origin header, as from a client that is not a browser, the origin is not checked.
    if (request.hasOrigin && request.origin != request.ownOrigin)
        return RemoteVerdict::ForeignOrigin;
    return RemoteVerdict::Allowed;
}

int statusOf(RemoteVerdict verdict) {
    switch (verdict) {
    case RemoteVerdict::Allowed:
        return 200;
    case RemoteVerdict::NoPin:
        return 401;
    case RemoteVerdict::WrongPin:
    case RemoteVerdict::ForeignOrigin:
        return 403;
    }
    // Reached only for a value outside the enum, which is refused.
    return 403;
}

bool samePin(const QByteArray& given, const QByteArray& pin) {
    // An empty stored PIN lets nobody in.
    if (pin.isEmpty())
        return false;
    // A length difference sets a bit, but the loop still runs over all of given and compares it
    // with pin repeated cyclically. For example, "ab" against "abc" is false because the lengths
    // differ.
    unsigned difference = given.size() == pin.size() ? 0U : 1U;
    for (qsizetype i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned>(given.at(i) ^ pin.at(i % pin.size()));
    return difference == 0;
}

QString generateRemotePin() {
    // No 0/O, 1/l/I: the PIN may be typed from the options window.
    static const char kAlphabet[] = "abcdefghjkmnpqrstuvwxyz23456789";
    constexpr int kLength = 12;
    QString pin;
    for (int i = 0; i < kLength; ++i)
        pin += QLatin1Char(
            kAlphabet[QRandomGenerator::system()->bounded(static_cast<int>(sizeof kAlphabet - 1))]);
    return pin;
}

void WrongPinBrake::wrongPin(const QHostAddress& from) {
    int& count = failures_[from.toString()];
    // Capped at 64 so that the count stays small; the delay reaches its cap long before that.
    count = std::min(count + 1, 64);
}

void WrongPinBrake::rightPin(const QHostAddress& from) {
    failures_.remove(from.toString());
}

int WrongPinBrake::failures(const QHostAddress& from) const {
    return failures_.value(from.toString(), 0);
}

int WrongPinBrake::delayMs(const QHostAddress& from) const {
    const int count = failures(from);
    if (count == 0)
        return 0;
    qint64 delay = kFirstDelayMs;
    // The loop stops once the cap is reached. For example, 3 failures give 1000 ms and 7 give
    // 16000 ms; from 8 failures on, the 32000 ms reached is cut to 30000.
    for (int i = 1; i < count && delay < kMaxDelayMs; ++i)
        delay *= 2;
    return static_cast<int>(std::min<qint64>(delay, kMaxDelayMs));
}

} // namespace trelvan
