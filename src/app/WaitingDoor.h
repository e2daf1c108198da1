#pragma once

#include "app/CommandDoor.h"

#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

namespace trelvan {

// The door for commands from outside the windows (the remote page, a button
// deck, a MIDI pad), which gives them as the keys give theirs. A command is
// never given inside the handling of the message that brought it: that may
// have to be answered at once, and a step plays its announcement with the
// event loop turning. A desk's command follows on the event loop's next turn,
// at once as its key does; a step of the test waits while a step runs (its
// announcement plays), as the test caller's keys wait, and the waiting steps
// follow in the order given, from whichever source.
class WaitingDoor : public QObject {
    Q_OBJECT
public:
    using StepRuns = std::function<bool()>;

    WaitingDoor(CommandDoor& door, StepRuns stepRuns);

    void give(const ShowCommand& command);

signals:
    // A command has gone through the door.
    void given();

private:
    void giveWaiting();

    CommandDoor& door_;
    StepRuns stepRuns_;
    std::deque<ShowCommand> waiting_; // steps given while a step ran
    QTimer lookAgain_;
};

} // namespace trelvan
