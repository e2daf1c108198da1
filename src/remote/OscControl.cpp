/*
 * Receives OSC over UDP, filters senders, and replies to every message. readDatagrams reads a
 * bounded batch per turn and drops datagrams from non-local senders when local-network mode is on.
 * It hands each parsed message to answer(), which gives the command to take_ and replies with done
 * or unknown, then with the state from state_. The two callbacks given at construction are the
 * only link to the show.
 */
#include "remote/OscControl.h"

#include "remote/OscAddresses.h"
#include "remote/OscPacket.h"

#include <QNetworkDatagram>

namespace trelvan {

namespace {

// Datagrams read in one turn of the event loop: a flood waits for the next
// turn, so the windows and the players' messages are never kept waiting.
constexpr int kDatagramsPerTurn = 64;
// OSC from a button deck is small; anything larger is no command.
constexpr qint64 kMaxDatagramSize = 8192;

// Returns false when the address lies outside the subnet parsed from the literal.
bool inSubnet(const QHostAddress& address, const char* subnet) {
    return address.isInSubnet(QHostAddress::parseSubnet(QString::fromLatin1(subnet)));
}

} // namespace

// IPv4-mapped IPv6 senders, which a socket bound to Any may report, are reduced to plain IPv4
// first, so the private ranges below match them. IPv6 senders count only as loopback, link-local
// or unique local.
bool isLocalNetworkAddress(const QHostAddress& address) {
    bool isIpv4 = false;
    const QHostAddress plain(address.toIPv4Address(&isIpv4));
    const QHostAddress& sender = isIpv4 ? plain : address;
    if (sender.isLoopback() || sender.isLinkLocal())
        return true;
    if (isIpv4)
        return inSubnet(sender, "10.0.0.0/8") || inSubnet(sender, "172.16.0.0/12") ||
               inSubnet(sender, "192.168.0.0/16");
    return sender.isUniqueLocalUnicast();
}

OscControl::OscControl(CommandTaker take, StateFor state, QObject* parent)
    : QObject(parent), take_(std::move(take)), state_(std::move(state)) {
    connect(&socket_, &QUdpSocket::readyRead, this, &OscControl::readDatagrams);
}

QString OscControl::listen(quint16 port, bool localNetwork) {
    // Any previous binding is closed first, so listen() also changes the port or the mode.
    close();
    localNetwork_ = localNetwork;
    // Any lets the network reach the socket; in that mode readDatagrams still drops senders that
    // isLocalNetworkAddress refuses.
    const QHostAddress where =
        localNetwork ? QHostAddress(QHostAddress::Any) : QHostAddress(QHostAddress::LocalHost);
    // With DontShareAddress, a second program on the same port makes bind fail instead of sharing
    // the datagrams.
    if (socket_.bind(where, port, QAbstractSocket::DontShareAddress))
        return {};
    return QStringLiteral("OSC-Steuerung: UDP-Port %1 kann nicht geöffnet werden (%2). "
                          "Bitte in den Optionen einen freien Port wählen.")
        .arg(port)
        .arg(socket_.errorString());
}

void OscControl::close() {
    socket_.close();
}

bool OscControl::isListening() const {
    return socket_.state() == QAbstractSocket::BoundState;
}

void OscControl::readDatagrams() {
    for (int read = 0; read < kDatagramsPerTurn && socket_.hasPendingDatagrams(); ++read) {
        // A datagram larger than kMaxDatagramSize is cut to that size. The truncated bytes then
        // usually fail to parse and give no messages.
        const QNetworkDatagram datagram = socket_.receiveDatagram(kMaxDatagramSize);
        const QHostAddress sender = datagram.senderAddress();
        if (!datagram.isValid() || (localNetwork_ && !isLocalNetworkAddress(sender)))
            continue;
        for (const OscMessage& message : readOscPacket(datagram.data()))
            answer(message, sender, static_cast<quint16>(datagram.senderPort()));
    }
    // Leftover datagrams are read on a later turn through a queued call, because readyRead need
    // not fire again for data that is already pending.
    if (socket_.hasPendingDatagrams())
        QMetaObject::invokeMethod(this, &OscControl::readDatagrams, Qt::QueuedConnection);
}

void OscControl::answer(const OscMessage& message, const QHostAddress& sender, quint16 senderPort) {
    // A release gets no reply at all, not even the state.
    if (isOscRelease(message))
        return;
    // The state query gets only the state reply, with no done or unknown before it.
    if (message.address != kOscStateQuery) {
        const ShowCommand command = showCommandForOsc(message);
        if (!command.isNone())
            take_(command);
        // Done means only that the door was handed the command. The echoed address tells the deck
        // which button it was.
        send({command.isNone() ? kOscUnknownAddress : kOscDoneAddress,
              {QString::fromUtf8(message.address)}},
             sender, senderPort);
    }
    // For example, movementCounter 5 with a cue playing and no list playing gives the int32
    // arguments 5, 1, 0.
    const OscShowState state = state_();
    send({kOscStateAddress,
          {qint32{state.movementCounter}, qint32{state.cuePlays}, qint32{state.listPlays}}},
         sender, senderPort);
}

void OscControl::send(const OscMessage& message, const QHostAddress& to, quint16 toPort) {
    // Port 0 cannot be answered, so nothing is sent.
    if (toPort != 0)
        socket_.writeDatagram(writeOscMessage(message), to, toPort);
}

} // namespace trelvan
