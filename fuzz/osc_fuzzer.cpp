// Feeds arbitrary datagrams to the OSC reader, and writes back what it read,
// as the program answers a deck.
#include "remote/OscPacket.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray datagram(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const trelvan::OscMessage& message : trelvan::readOscPacket(datagram)) {
        (void)trelvan::firstNumber(message);
        (void)trelvan::writeOscMessage(message);
    }
    return 0;
}
