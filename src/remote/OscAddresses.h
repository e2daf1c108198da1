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
// Replies to a command: taken by the show's door, or not an address of this
// program. A step may wait in the door, so whether its button takes it is
// known only later; the deck learns the outcome from the state that follows.
inline constexpr char kOscDoneAddress[] = "/trelvan/done";
inline constexpr char kOscUnknownAddress[] = "/trelvan/unknown";

// The command of a message; none for an unknown address and for a button's
// release: button decks send 1 on press and 0 on release, and only the press
// gives the command, as a key's release does once.
ShowCommand showCommandForOsc(const OscMessage& message);
bool isOscRelease(const OscMessage& message);

} // namespace trelvan
