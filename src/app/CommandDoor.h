#pragma once

#include "music/LiveKeys.h"
#include "testcaller/KeyCommands.h"

#include <QString>
#include <Qt>
#include <functional>

class QAbstractButton;

namespace trelvan {

class MusicDesk;

// A command of the show: one of the test caller's or one of the music desk's.
struct ShowCommand {
    StepCommand step = StepCommand::None;
    LiveCommand live = LiveCommand::None;

    bool isNone() const { return step == StepCommand::None && live == LiveCommand::None; }
    bool operator==(const ShowCommand&) const = default;
};

// The command of a key released in the main window: the test caller's keys
// first, then the desk's, which work from there too.
ShowCommand showCommandForKey(int key, Qt::KeyboardModifiers modifiers);

// The command of a key that a presenter's clicker or a foot switch sends, for
// the operator at the arena's side: PageDown the next movement, PageUp the
// last one again, B or the full stop (the clicker's screen button) stops all
// music. The keys many clickers send to start a presentation (F5, Escape)
// keep their meaning here.
ShowCommand clickerCommandForKey(int key, Qt::KeyboardModifiers modifiers);

// The one door every command of the show goes through, whichever way it is
// given, so that each way behaves alike: a test caller's command is its
// button's click (a disabled button takes none), a desk's command is given to
// the desk as its key would.
class CommandDoor {
public:
    using ButtonFor = std::function<QAbstractButton*(StepCommand)>;
    using DeskFor = std::function<MusicDesk*()>;

    CommandDoor(ButtonFor button, DeskFor desk)
        : button_(std::move(button)), desk_(std::move(desk)) {}

    // False when nothing takes the command: none, a disabled button, or no
    // desk for a desk's command.
    bool give(const ShowCommand& command);

private:
    ButtonFor button_;
    DeskFor desk_;
};

} // namespace trelvan
