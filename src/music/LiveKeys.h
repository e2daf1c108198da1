#pragma once

#include <Qt>

namespace trelvan {

// The music desk's commands: its buttons give them all, its keys most. The
// keys are for the operator whose eyes are on the arena. They lie apart from the test caller's keys
// (Enter, Space, Ctrl+Space, F1, F2, Alt+W, Alt+L) and type nothing into a field: F5..F8 the four
// cues in the desk's order, F9 stops the cue, F11 and F12 start or stop the background and the
// break list, Escape stops all music with a fade. F10 stays free: many desktops open the menu bar
// with it. With Ctrl, Alt or Meta held no key counts.
enum class LiveCommand {
    None,
    PlayCue1,
    PlayCue2,
    PlayCue3,
    PlayCue4,
    StopCue,
    ToggleBackgroundList,
    ToggleBreakList,
    StopAll,
    // Given by the desk's buttons and its cue fields, and by no key.
    RestartCue1,
    RestartCue2,
    RestartCue3,
    RestartCue4,
    StartBackgroundList,
    StartBreakList,
    StopList,
};

// The command of the cue at `index` (0..3) among the four that begin with `first`.
constexpr LiveCommand cueCommand(LiveCommand first, int index) {
    return static_cast<LiveCommand>(static_cast<int>(first) + index);
}

// The index (0..3) of the cue a command of the four beginning with `first` is for.
constexpr int cueIndex(LiveCommand command, LiveCommand first) {
    return static_cast<int>(command) - static_cast<int>(first);
}

LiveCommand liveCommandForKey(int key, Qt::KeyboardModifiers modifiers);

} // namespace trelvan
