#pragma once

#include "app/CommandDoor.h"

#include <QByteArray>
#include <QList>

namespace trelvan {

struct OscMessage;

// The addresses this program answers over OSC, each with the show's command it
// gives; the README lists them for the operator setting up a button deck.
struct OscAddress {
    const char* address;
    ShowCommand command;
};
const QList<OscAddress>& oscAddresses();

// Asking for the show's state: answered with kOscStateAddress, no command.
inline constexpr char kOscStateQuery[] = "/trelvan/state";
inline constexpr char kOscStateAddress[] = "/trelvan/state";
// Replies to a command: taken by the show, or not (a disabled button, no
// desk), or not an address of this program.
inline constexpr char kOscDoneAddress[] = "/trelvan/done";
inline constexpr char kOscRefusedAddress[] = "/trelvan/refused";
inline constexpr char kOscUnknownAddress[] = "/trelvan/unknown";

// The command of a message; none for an unknown address and for a button's
// release: button decks send 1 on press and 0 on release, and only the press
// gives the command, as a key's release does once.
ShowCommand showCommandForOsc(const OscMessage& message);
bool isOscRelease(const OscMessage& message);

} // namespace trelvan
