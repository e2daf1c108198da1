#include "app/WaitingDoor.h"

namespace trelvan {

namespace {

// How soon a waiting step follows the end of the step before it.
constexpr int kLookAgainMs = 20;

} // namespace

WaitingDoor::WaitingDoor(CommandDoor& door, StepRuns stepRuns)
    : door_(door), stepRuns_(std::move(stepRuns)) {
    lookAgain_.setInterval(kLookAgainMs);
    connect(&lookAgain_, &QTimer::timeout, this, &WaitingDoor::giveWaiting);
}

void WaitingDoor::give(const ShowCommand& command) {
    if (command.step == StepCommand::None) {
        QTimer::singleShot(0, this, [this, command] {
            door_.give(command);
            emit given();
        });
        return;
    }
    waiting_.push_back(command);
    lookAgain_.start();
}

void WaitingDoor::giveWaiting() {
    while (!waiting_.empty() && !(stepRuns_ && stepRuns_())) {
        // Taken off first: the step it gives may run the event loop, and this
        // is called from there again.
        const ShowCommand next = waiting_.front();
        waiting_.pop_front();
        door_.give(next);
        emit given();
    }
    if (waiting_.empty())
        lookAgain_.stop();
}

} // namespace trelvan
