#pragma once

#include <Qt>

namespace trelvan {

// The music desk's keys, for the operator whose eyes are on the arena. They
// lie apart from the test caller's keys (Enter, Space, Ctrl+Space, F1, F2,
// Alt+W, Alt+L) and type nothing into a field: F5..F8 the four cues in the
// desk's order, F9 stops the cue, F11 and F12 start or stop the background and
// the break list, Escape stops all music with a fade. F10 stays free: many
// desktops open the menu bar with it. With Ctrl, Alt or Meta held no key counts.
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
};

LiveCommand liveCommandForKey(int key, Qt::KeyboardModifiers modifiers);

} // namespace trelvan
