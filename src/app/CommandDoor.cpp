/*
 * Turns released keys into show commands and hands each command on, either to the test caller's
 * button or to the music desk. Both key maps set at most one side of a ShowCommand, and give looks
 * at the step side first.
 */
#include "app/CommandDoor.h"

#include "music/MusicDesk.h"

#include <QAbstractButton>

namespace trelvan {

ShowCommand showCommandForKey(int key, Qt::KeyboardModifiers modifiers) {
    // A key with a step command never reaches the desk's map, so the step wins.
    const StepCommand step = commandForReleasedKey(key, modifiers);
    if (step != StepCommand::None)
        return {step, LiveCommand::None};
    return {StepCommand::None, liveCommandForKey(key, modifiers)};
}

ShowCommand clickerCommandForKey(int key, Qt::KeyboardModifiers modifiers) {
    // Any modifier voids a clicker key: Shift+PageDown gives no command.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier))
        return {};
    switch (key) {
    case Qt::Key_PageDown:
        return {StepCommand::Next, LiveCommand::None};
    case Qt::Key_PageUp:
        return {StepCommand::Repeat, LiveCommand::None};
    case Qt::Key_B:
    case Qt::Key_Period:
        return {StepCommand::None, LiveCommand::StopAll};
    default:
        return {};
    }
}

bool CommandDoor::give(const ShowCommand& command) {
    if (command.step != StepCommand::None) {
        // An unset ButtonFor, or one that gives nullptr, means nothing takes the command.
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
