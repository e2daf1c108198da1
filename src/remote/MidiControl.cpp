/*
 * Passes each controller event the mapping knows to the command taker, but only while active.
 */
#include "remote/MidiControl.h"

#include "remote/MidiPort.h"

namespace trelvan {

MidiControl::MidiControl(CommandTaker take, MidiSource& source, QObject* parent)
    : QObject(parent), take_(std::move(take)) {
    connect(&source, &MidiSource::received, this, &MidiControl::take);
}

void MidiControl::take(const MidiEvent& event) {
    if (!active_)
        return;
    const ShowCommand command = mapping_.commandFor(event);
    if (!command.isNone())
        take_(command);
}

} // namespace trelvan
