#pragma once

#include "remote/MidiMapping.h"
#include "remote/RemoteCommands.h"

#include <QObject>

namespace trelvan {

class MidiSource;

// Commands from a MIDI controller: each event of `source` that the mapping
// knows is handed to the door for commands from outside, as the key of its
// command would be.
class MidiControl : public QObject {
    Q_OBJECT
public:
    MidiControl(CommandTaker take, MidiSource& source, QObject* parent = nullptr);

    void setMapping(const MidiMapping& mapping) { mapping_ = mapping; }
    // While off, events are heard (the options learn pads from them) but give
    // no command.
    void setActive(bool active) { active_ = active; }

private:
    void take(const MidiEvent& event);

    CommandTaker take_;
    MidiMapping mapping_;
    bool active_ = false;
};

} // namespace trelvan
