#pragma once

#include "remote/RemoteCommands.h"

#include <QObject>
#include <QUdpSocket>
#include <functional>

namespace trelvan {

struct OscMessage;

// What a button deck is told of the show after each message.
struct OscShowState {
    int movementCounter = 0; // the movements called so far
    bool cuePlays = false;
    bool listPlays = false;
};

// Whether a sender is on this PC or on the local network (private and
// link-local addresses), never one from beyond a router.
bool isLocalNetworkAddress(const QHostAddress& address);

// Commands over OSC: datagrams on a UDP port become the show's commands,
// handed to the door for commands from outside, so that a button deck does
// what the keys do; every message is answered to its sender with the result
// and the show's state.
class OscControl : public QObject {
    Q_OBJECT
public:
    using StateFor = std::function<OscShowState()>;

    OscControl(CommandTaker take, StateFor state, QObject* parent = nullptr);

    // Listens on `port`, for this PC alone or also for the local network.
    // Empty when it listens, else the German reason why not.
    QString listen(quint16 port, bool localNetwork);
    void close();
    bool isListening() const;

private:
    void readDatagrams();
    void answer(const OscMessage& message, const QHostAddress& sender, quint16 senderPort);
    void send(const OscMessage& message, const QHostAddress& to, quint16 toPort);

    CommandTaker take_;
    StateFor state_;
    QUdpSocket socket_;
    bool localNetwork_ = false;
};

} // namespace trelvan
