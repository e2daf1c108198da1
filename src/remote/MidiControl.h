#pragma once

#include "remote/MidiMapping.h"

#include <QObject>

namespace trelvan {

class CommandDoor;
class MidiSource;

// Commands from a MIDI controller: each event of `source` that the mapping
// knows goes through the show's one door, as the key of its command would.
class MidiControl : public QObject {
    Q_OBJECT
public:
    MidiControl(CommandDoor& door, MidiSource& source, QObject* parent = nullptr);

    void setMapping(const MidiMapping& mapping) { mapping_ = mapping; }
    // While off, events are heard (the options learn pads from them) but give
    // no command.
    void setActive(bool active) { active_ = active; }

private:
    void take(const MidiEvent& event);

    CommandDoor& door_;
    MidiMapping mapping_;
    bool active_ = false;
};

} // namespace trelvan
