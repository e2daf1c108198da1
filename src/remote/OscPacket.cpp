/*
 * Parses OSC datagrams into OscMessage values with liblo, and writes replies with it.
 * readOscPacket checks that the length is a multiple of 4. readElement then either hands one
 * message to readMessage or walks a bundle's size-prefixed elements recursively, limited in depth
 * and in the total number of messages. Arguments are copied out of liblo's buffer into OscValue,
 * with numbers narrowed to qint32 or float.
 */
#include "remote/OscPacket.h"

#include <QtEndian>
#include <lo/lo_lowlevel.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace trelvan {

namespace {

// A datagram from a button deck holds a few messages; a flood of them, or
// bundles within bundles without end, is no deck's.
constexpr int kMaxMessagesPerDatagram = 64;
// Bundles at depths 0 to 3 are unpacked; a bundle found at depth 4 is dropped with everything
// inside it.
constexpr int kMaxBundleDepth = 4;
// "#bundle" with its terminating zero, then the time tag.
constexpr qsizetype kBundleHeaderSize = 16;

// The 8 bytes "#bundle\0" are followed by an 8-byte time tag, which is never read.
bool isBundle(QByteArrayView data) {
    return data.size() >= kBundleHeaderSize && data.first(8) == QByteArrayView("#bundle\0", 8);
}

// liblo's arguments lie in its message buffer at OSC's 4-byte steps, not at
// the alignment of its union: each value is copied out of its bytes.
template <typename Value> Value valueAt(const lo_arg* argument) {
    Value value;
    std::memcpy(&value, argument, sizeof value);
    return value;
}

// Doubles and int64 values are narrowed to float, so 16777217 reads as 16777216. True and False
// become 1 and 0, so a toggle button works as press and release.
OscValue valueOf(char type, const lo_arg* argument) {
    switch (type) {
    case LO_INT32:
        return valueAt<qint32>(argument);
    case LO_FLOAT:
        return valueAt<float>(argument);
    case LO_DOUBLE:
        return static_cast<float>(valueAt<double>(argument));
    case LO_INT64:
        return static_cast<float>(valueAt<int64_t>(argument));
    case LO_TRUE:
        return qint32{1};
    case LO_FALSE:
        return qint32{0};
    case LO_STRING:
    case LO_SYMBOL:
        return QString::fromUtf8(reinterpret_cast<const char*>(argument));
    default:
        return std::monostate{};
    }
}

// Deleter for unique_ptr, so that liblo messages are freed on every return path.
struct MessageFree {
    void operator()(lo_message message) const { lo_message_free(message); }
};
using MessagePointer = std::unique_ptr<std::remove_pointer_t<lo_message>, MessageFree>;

// Every OSC address starts with '/'; anything else is skipped before liblo parses the arguments.
void readMessage(QByteArray data, std::vector<OscMessage>& messages) {
    const char* address = lo_get_path(data.data(), data.size());
    if (address == nullptr || address[0] != '/')
        return;
    int result = 0;
    MessagePointer message(lo_message_deserialise(data.data(), data.size(), &result));
    if (!message)
        return;
    // address points into data, which lives until this function returns, so it is copied into the
    // result here.
    OscMessage read{QByteArray(address), {}};
    const char* types = lo_message_get_types(message.get());
    lo_arg** arguments = lo_message_get_argv(message.get());
    const int count = lo_message_get_argc(message.get());
    // types holds one type character per argument, matched to arguments[i] by index.
    for (int i = 0; i < count; ++i)
        read.arguments.push_back(valueOf(types[i], arguments[i]));
    messages.push_back(std::move(read));
}

void readElement(QByteArrayView data, int depth, std::vector<OscMessage>& messages) {
    // Checked for each element, so a bundle stops adding once 64 messages have been collected; the
    // messages already read are kept.
    if (static_cast<int>(messages.size()) >= kMaxMessagesPerDatagram)
        return;
    if (!isBundle(data)) {
        readMessage(data.toByteArray(), messages);
        return;
    }
    if (depth >= kMaxBundleDepth)
        return;
    qsizetype at = kBundleHeaderSize;
    // Each element is a 4-byte big-endian size followed by that many bytes. For example, after the
    // 16-byte header, a size of 20 at bytes 16..19 covers bytes 20..39, and the next size starts
    // at byte 40.
    while (at + 4 <= data.size()) {
        const qint32 size = qFromBigEndian<qint32>(data.data() + at);
        at += 4;
        // A zero, negative, unaligned or overrunning size ends the bundle; the elements before it
        // stay.
        if (size <= 0 || size % 4 != 0 || size > data.size() - at)
            return;
        readElement(data.sliced(at, size), depth + 1, messages);
        at += size;
    }
}

} // namespace

std::vector<OscMessage> readOscPacket(const QByteArray& datagram) {
    std::vector<OscMessage> messages;
    // OSC packets are always a multiple of 4 bytes long; any other length gives no messages.
    if (datagram.size() % 4 == 0)
        readElement(datagram, 0, messages);
    return messages;
}

// monostate arguments are left out of the written message.
QByteArray writeOscMessage(const OscMessage& message) {
    MessagePointer written(lo_message_new());
    for (const OscValue& value : message.arguments) {
        if (const auto* number = std::get_if<qint32>(&value))
            lo_message_add_int32(written.get(), *number);
        else if (const auto* real = std::get_if<float>(&value))
            lo_message_add_float(written.get(), *real);
        else if (const auto* text = std::get_if<QString>(&value))
            lo_message_add_string(written.get(), text->toUtf8().constData());
    }
    size_t size = 0;
    // lo_message_serialise allocates the buffer with malloc, so it is released with free below.
    void* bytes = lo_message_serialise(written.get(), message.address.constData(), nullptr, &size);
    if (bytes == nullptr)
        return {};
    QByteArray datagram(static_cast<const char*>(bytes), static_cast<qsizetype>(size));
    free(bytes);
    return datagram;
}

// Booleans were read as qint32, so True counts as 1 and False as 0 here. A text gives no number.
std::optional<double> firstNumber(const OscMessage& message) {
    if (message.arguments.empty())
        return std::nullopt;
    const OscValue& first = message.arguments.front();
    if (const auto* number = std::get_if<qint32>(&first))
        return *number;
    if (const auto* real = std::get_if<float>(&first))
        return *real;
    return std::nullopt;
}

} // namespace trelvan
