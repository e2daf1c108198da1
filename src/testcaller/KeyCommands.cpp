/*
 * Maps a released key and its modifiers to a step command. Ctrl is checked before the switch, so
 * Ctrl+Enter or Ctrl+F2 gives None instead of Begin or Repeat.
 */
#include "testcaller/KeyCommands.h"

namespace trelvan {

StepCommand commandForReleasedKey(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::ControlModifier))
        return key == Qt::Key_Space ? StepCommand::Repeat : StepCommand::None;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return StepCommand::Begin;
    case Qt::Key_Space:
        return StepCommand::Next;
    case Qt::Key_F1:
        return StepCommand::RepeatFrom;
    case Qt::Key_F2:
        return StepCommand::Repeat;
    default:
        return StepCommand::None;
    }
}

} // namespace trelvan
