#pragma once

#include "app/CommandDoor.h"

#include <QList>
#include <QString>
#include <optional>

namespace trelvan {

// What on a controller gives a command: a note (a pad, a key) or a controller
// change (a button sending CC), on a channel 1..16, number 0..127.
struct MidiTrigger {
    enum class Kind { Note, Controller };
    Kind kind = Kind::Note;
    int channel = 1;
    int number = 0;

    bool operator==(const MidiTrigger&) const = default;
};

// One event from a controller; a value of 0 (note off, a button let go) is a
// release and gives no command, as only a key's release counts once.
struct MidiEvent {
    MidiTrigger trigger;
    int value = 0;
};

// "Note 60, Kanal 1" or "Regler 20, Kanal 1".
QString midiTriggerText(const MidiTrigger& trigger);

// Which trigger gives which command (remoteCommands()); kept in the settings
// as text: "next=n1.60;cue1=c10.20" (n note, c controller, channel.number).
class MidiMapping {
public:
    // Unknown commands and malformed parts of the text are left out.
    static MidiMapping fromText(const QString& text);
    QString toText() const;

    // None for a release and for a trigger given to no command.
    ShowCommand commandFor(const MidiEvent& event) const;
    std::optional<MidiTrigger> triggerOf(const QString& commandName) const;
    // A trigger gives one command: given to another one, it is taken from it.
    void assign(const QString& commandName, const MidiTrigger& trigger);
    void clear(const QString& commandName);

private:
    struct Entry {
        QString commandName;
        MidiTrigger trigger;
    };
    QList<Entry> entries_;
};

} // namespace trelvan
