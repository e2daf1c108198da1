#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

namespace trelvan {

// One argument of an OSC message, as far as this program reads them: whole
// numbers, numbers with a point and texts. Other types are kept as nothing.
using OscValue = std::variant<std::monostate, qint32, float, QString>;

struct OscMessage {
    QByteArray address;
    std::vector<OscValue> arguments;
};

// The messages of one datagram: a message, or a bundle of them (nested
// bundles unpacked, their time tags ignored: a command acts when it comes).
// A malformed part is left out; nothing in the datagram is trusted.
std::vector<OscMessage> readOscPacket(const QByteArray& datagram);

// One message in OSC's form on the wire.
QByteArray writeOscMessage(const OscMessage& message);

// The first argument as a number, when it is one.
std::optional<double> firstNumber(const OscMessage& message);

} // namespace trelvan
