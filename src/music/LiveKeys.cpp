/*
 * Maps a released key to a desk command: F5 to F8, F9, F11, F12 and Escape each give one, and
 * every other key gives None.
 */
#include "music/LiveKeys.h"

namespace trelvan {

LiveCommand liveCommandForKey(int key, Qt::KeyboardModifiers modifiers) {
    // Shift alone does not block a key; any of Ctrl, Alt or Meta does.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return LiveCommand::None;
    switch (key) {
    case Qt::Key_F5:
        return LiveCommand::PlayCue1;
    case Qt::Key_F6:
        return LiveCommand::PlayCue2;
    case Qt::Key_F7:
        return LiveCommand::PlayCue3;
    case Qt::Key_F8:
        return LiveCommand::PlayCue4;
    case Qt::Key_F9:
        return LiveCommand::StopCue;
    case Qt::Key_F11:
        return LiveCommand::ToggleBackgroundList;
    case Qt::Key_F12:
        return LiveCommand::ToggleBreakList;
    case Qt::Key_Escape:
        return LiveCommand::StopAll;
    default:
        return LiveCommand::None;
    }
}

} // namespace trelvan
