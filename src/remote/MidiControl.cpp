#include "remote/MidiControl.h"

#include "app/CommandDoor.h"
#include "remote/MidiPort.h"

namespace trelvan {

MidiControl::MidiControl(CommandDoor& door, MidiSource& source, QObject* parent)
    : QObject(parent), door_(door) {
    connect(&source, &MidiSource::received, this, &MidiControl::take);
}

void MidiControl::take(const MidiEvent& event) {
    if (!active_)
        return;
    const ShowCommand command = mapping_.commandFor(event);
    if (!command.isNone())
        door_.give(command);
}

} // namespace trelvan
