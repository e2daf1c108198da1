#include "app/CommandDoor.h"

#include "music/MusicDesk.h"

#include <QAbstractButton>

namespace trelvan {

ShowCommand showCommandForKey(int key, Qt::KeyboardModifiers modifiers) {
    const StepCommand step = commandForReleasedKey(key, modifiers);
    if (step != StepCommand::None)
        return {step, LiveCommand::None};
    return {StepCommand::None, liveCommandForKey(key, modifiers)};
}

bool CommandDoor::give(const ShowCommand& command) {
    if (command.step != StepCommand::None) {
        QAbstractButton* button = button_ ? button_(command.step) : nullptr;
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
    if (command.live == LiveCommand::None)
        return false;
    MusicDesk* desk = desk_ ? desk_() : nullptr;
    if (!desk)
        return false;
    desk->runLiveCommand(command.live);
    return true;
}

} // namespace trelvan
