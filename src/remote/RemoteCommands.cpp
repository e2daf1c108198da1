/*
 * Holds the fixed list of commands a remote control can be given, built on first call and shared
 * by reference. The name is the key stored in mapping text, so a changed name no longer matches
 * saved settings. The order of the list is the order shown to the operator, and each entry sets
 * exactly one half of its ShowCommand.
 */
#include "remote/RemoteCommands.h"

namespace trelvan {

const QList<RemoteCommand>& remoteCommands() {
    static const QList<RemoteCommand> commands{
        {"begin", "Aufgabe beginnen", {StepCommand::Begin, LiveCommand::None}},
        {"next", "Nächste Lektion", {StepCommand::Next, LiveCommand::None}},
        {"repeat", "Wiederholen", {StepCommand::Repeat, LiveCommand::None}},
        {"cue1", "Einzeltitel 1", {StepCommand::None, LiveCommand::PlayCue1}},
        {"cue2", "Einzeltitel 2", {StepCommand::None, LiveCommand::PlayCue2}},
        {"cue3", "Einzeltitel 3", {StepCommand::None, LiveCommand::PlayCue3}},
        {"cue4", "Einzeltitel 4", {StepCommand::None, LiveCommand::PlayCue4}},
        {"cuestop", "Einzeltitel stoppen", {StepCommand::None, LiveCommand::StopCue}},
        {"background",
         "Hintergrundliste an/aus",
         {StepCommand::None, LiveCommand::ToggleBackgroundList}},
        {"break", "Pausenliste an/aus", {StepCommand::None, LiveCommand::ToggleBreakList}},
        {"stopall", "Alle Musik stoppen", {StepCommand::None, LiveCommand::StopAll}},
    };
    return commands;
}

} // namespace trelvan
