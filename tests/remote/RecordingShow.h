#pragma once

#include "app/CommandDoor.h"
#include "music/MusicDesk.h"
#include "remote/MidiPort.h"
#include "remote/RemoteCommands.h"

#include <QPushButton>
#include <vector>

namespace trelvan::test {

// The show's door over three test-caller buttons and a desk, recording every
// command that reaches them, in order.
class RecordingShow final : public MusicDesk {
public:
    RecordingShow() {
        for (auto [command, button] :
             {std::pair{StepCommand::Begin, &begin}, std::pair{StepCommand::Next, &next},
              std::pair{StepCommand::Repeat, &repeat}})
            QObject::connect(button, &QPushButton::clicked, [this, command = command] {
                given.push_back({command, LiveCommand::None});
            });
    }

    void showDesk() override {}
    bool liveKeyReleased(int, Qt::KeyboardModifiers) override { return false; }
    void runLiveCommand(LiveCommand command) override {
        given.push_back({StepCommand::None, command});
    }
    void setOptions(const Options&) override {}
    void SaveMusicSettings() override {}
    void announcementPlays(bool) override {}

    // The door as a remote control is handed it.
    CommandTaker taker() {
        return [this](const ShowCommand& command) { return door.give(command); };
    }

    QPushButton begin, next, repeat;
    std::vector<ShowCommand> given;
    CommandDoor door{[this](StepCommand command) -> QAbstractButton* {
                         switch (command) {
                         case StepCommand::Begin:
                             return &begin;
                         case StepCommand::Next:
                             return &next;
                         case StepCommand::Repeat:
                             return &repeat;
                         default:
                             return nullptr;
                         }
                     },
                     [this] { return static_cast<MusicDesk*>(this); }};
};

// A controller for tests: it sends what the test says.
class FakeController : public MidiSource {
public:
    void press(const MidiTrigger& trigger, int value = 100) { emit received({trigger, value}); }
};

} // namespace trelvan::test
