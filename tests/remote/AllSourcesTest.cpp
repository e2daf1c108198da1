/*
 * Checks that keyboard keys, OSC addresses and MIDI pads all give the same show command for each
 * remote command. A static table pairs each command name with its key, address and pad. The first
 * test checks that the table covers `remoteCommands()` and that every route yields the command.
 * The second test plays a fixed show with the three sources mixed in different ways and checks
 * that the show receives exactly what it gets from keys alone. Pad presses pass from a
 * `FakeController` through `MidiControl`, which hands them to the show's door through `taker()`.
 */
#include "remote/MidiControl.h"
#include "remote/MidiPort.h"
#include "remote/OscAddresses.h"
#include "remote/OscPacket.h"
#include "remote/RemoteCommands.h"

#include "FakeController.h"
#include "RecordingShow.h"

#include <gtest/gtest.h>

namespace trelvan {
namespace {

using test::FakeController;
using test::RecordingShow;

// The key, the OSC address and the MIDI pad that give one command.
struct Ways {
    int key;
    // Empty for every command but repeat, which shares Space with next and is told apart only by
    // Control.
    Qt::KeyboardModifiers modifiers;
    const char* oscAddress;
    // Notes are on channel 1 and controllers on channel 2, so no two pads collide.
    MidiTrigger pad;
};

// Each command of a controller, by key, by OSC and by MIDI.
const std::vector<std::pair<const char*, Ways>>& waysOfCommands() {
    using Kind = MidiTrigger::Kind;
    // Static, so the table is built once and the reference returned below stays valid for every
    // caller.
    static const std::vector<std::pair<const char*, Ways>> ways{
        {"begin", {Qt::Key_Return, {}, "/trelvan/begin", {Kind::Note, 1, 36}}},
        {"next", {Qt::Key_Space, {}, "/trelvan/next", {Kind::Note, 1, 37}}},
        {"repeat", {Qt::Key_Space, Qt::ControlModifier, "/trelvan/repeat", {Kind::Note, 1, 38}}},
        {"cue1", {Qt::Key_F5, {}, "/trelvan/cue/1/play", {Kind::Note, 1, 39}}},
        {"cue2", {Qt::Key_F6, {}, "/trelvan/cue/2/play", {Kind::Note, 1, 40}}},
        {"cue3", {Qt::Key_F7, {}, "/trelvan/cue/3/play", {Kind::Note, 1, 41}}},
        {"cue4", {Qt::Key_F8, {}, "/trelvan/cue/4/play", {Kind::Note, 1, 42}}},
        {"cuestop", {Qt::Key_F9, {}, "/trelvan/cue/stop", {Kind::Controller, 2, 1}}},
        {"background",
         {Qt::Key_F11, {}, "/trelvan/list/background/toggle", {Kind::Controller, 2, 2}}},
        {"break", {Qt::Key_F12, {}, "/trelvan/list/break/toggle", {Kind::Controller, 2, 3}}},
        {"stopall", {Qt::Key_Escape, {}, "/trelvan/stopall", {Kind::Controller, 2, 4}}},
    };
    return ways;
}

// Every command a pad can learn has a key, an OSC address and a pad here,
// and all three give the same command.
TEST(AllSources, EachCommandIsTheSameByKeyOscAndMidi) {
    // A command added to `remoteCommands()` without a row here fails on this count before the loop
    // starts.
    ASSERT_EQ(remoteCommands().size(), static_cast<qsizetype>(waysOfCommands().size()));
    MidiMapping mapping;
    for (const auto& [name, ways] : waysOfCommands())
        mapping.assign(QLatin1String(name), ways.pad);
    for (const RemoteCommand& command : remoteCommands()) {
        SCOPED_TRACE(command.name);
        const auto found =
            std::find_if(waysOfCommands().begin(), waysOfCommands().end(), [&](const auto& way) {
                return QLatin1String(way.first) == QLatin1String(command.name);
            });
        ASSERT_NE(found, waysOfCommands().end());
        const Ways& ways = found->second;
        EXPECT_EQ(showCommandForKey(ways.key, ways.modifiers), command.command);
        // The argument 1.0 makes this a press; 0 would be a release and give nothing.
        EXPECT_EQ(showCommandForOsc({ways.oscAddress, {1.0f}}), command.command);
        // Velocity 100 is a press; velocity 0 would be a release and give no command.
        EXPECT_EQ(mapping.commandFor({ways.pad, 100}), command.command);
    }
}

// A show's commands, each given by whichever source: in every interleaving
// the show receives what the keys alone give it, in the same order.
TEST(AllSources, AnyInterleavingOfSourcesGivesWhatTheKeysGive) {
    const std::vector<const char*> show{"begin",   "background", "next",   "cue2",
                                        "next",    "stopall",    "repeat", "cue4",
                                        "cuestop", "break",      "next",   "cue1"};
    const auto waysOf = [](const char* name) {
        for (const auto& [known, ways] : waysOfCommands())
            if (QLatin1String(known) == QLatin1String(name))
                return ways;
        // An unknown name gives a zeroed `Ways`; every name in `show` has a row.
        return Ways{};
    };
    RecordingShow byKeys;
    for (const char* name : show)
        byKeys.door.give(showCommandForKey(waysOf(name).key, waysOf(name).modifiers));
    // Each key gave exactly one command, so `byKeys.given` is the reference sequence for every
    // mix.
    ASSERT_EQ(byKeys.given.size(), show.size());

    MidiMapping mapping;
    for (const auto& [name, ways] : waysOfCommands())
        mapping.assign(QLatin1String(name), ways.pad);
    for (unsigned pattern = 0; pattern < 81; ++pattern) {
        RecordingShow mixed;
        FakeController controller;
        // The pads reach the show through the same door as keys and OSC, so all three share one
        // ordered record.
        MidiControl midi(mixed.taker(), controller);
        midi.setMapping(mapping);
        // While inactive, `MidiControl` hears presses but gives nothing, so every mix would miss
        // its pad steps.
        midi.setActive(true);
        unsigned choice = pattern;
        // Adding the step keeps the choices changing after the pattern's digits run out. For
        // pattern 0 the steps go key, OSC, MIDI, key, MIDI, key, MIDI, key, MIDI, key, MIDI, key
        // (choices 0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15).
        for (size_t step = 0; step < show.size(); ++step, choice = choice / 3 + step) {
            const Ways ways = waysOf(show[step]);
            switch (choice % 3) {
            case 0:
                mixed.door.give(showCommandForKey(ways.key, ways.modifiers));
                break;
            case 1:
                mixed.door.give(showCommandForOsc({ways.oscAddress, {1.0f}}));
                break;
            default:
                controller.press(ways.pad);
            }
        }
        // `given` is a vector, so this checks the order as well as the commands.
        EXPECT_EQ(mixed.given, byKeys.given) << "pattern " << pattern;
    }
}

} // namespace
} // namespace trelvan
