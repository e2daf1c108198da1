/*
 * Maps OSC addresses to the show's commands through a fixed table, built once on first use, and
 * decides which messages are button releases. showCommandForOsc first turns away releases, then
 * compares the address with each table entry in order.
 */
#include "remote/OscAddresses.h"

#include "remote/OscPacket.h"

namespace trelvan {

namespace {

// Helpers that fill one half of a ShowCommand and leave the other half None.
ShowCommand step(StepCommand command) {
    return {command, LiveCommand::None};
}

ShowCommand live(LiveCommand command) {
    return {StepCommand::None, command};
}

} // namespace

const QList<OscAddress>& oscAddresses() {
    static const QList<OscAddress> addresses{
        {"/trelvan/begin", step(StepCommand::Begin)},
        {"/trelvan/next", step(StepCommand::Next)},
        {"/trelvan/repeat", step(StepCommand::Repeat)},
        {"/trelvan/cue/1/play", live(LiveCommand::PlayCue1)},
        {"/trelvan/cue/2/play", live(LiveCommand::PlayCue2)},
        {"/trelvan/cue/3/play", live(LiveCommand::PlayCue3)},
        {"/trelvan/cue/4/play", live(LiveCommand::PlayCue4)},
        {"/trelvan/cue/1/restart", live(LiveCommand::RestartCue1)},
        {"/trelvan/cue/2/restart", live(LiveCommand::RestartCue2)},
        {"/trelvan/cue/3/restart", live(LiveCommand::RestartCue3)},
        {"/trelvan/cue/4/restart", live(LiveCommand::RestartCue4)},
        {"/trelvan/cue/stop", live(LiveCommand::StopCue)},
        {"/trelvan/list/background/toggle", live(LiveCommand::ToggleBackgroundList)},
        {"/trelvan/list/background/play", live(LiveCommand::StartBackgroundList)},
        {"/trelvan/list/break/toggle", live(LiveCommand::ToggleBreakList)},
        {"/trelvan/list/break/play", live(LiveCommand::StartBreakList)},
        {"/trelvan/list/stop", live(LiveCommand::StopList)},
        {"/trelvan/stopall", live(LiveCommand::StopAll)},
    };
    return addresses;
}

// Only a first argument that is a number and exactly zero marks a release. No argument, a text, or
// 0.5 counts as a press.
bool isOscRelease(const OscMessage& message) {
    const std::optional<double> value = firstNumber(message);
    return value && *value == 0.0;
}

ShowCommand showCommandForOsc(const OscMessage& message) {
    if (isOscRelease(message))
        return {};
    // Matching is exact and case-sensitive, so "/trelvan/next/" or "/Trelvan/next" gives no
    // command.
    for (const OscAddress& known : oscAddresses())
        if (message.address == known.address)
            return known.command;
    // An unknown address gives the empty command, which the caller can tell apart with isNone().
    return {};
}

} // namespace trelvan
