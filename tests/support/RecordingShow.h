#pragma once

// Header only: the programs that use these doubles link the show's door and
// desk; the support library itself links none of it.
#include "app/CommandDoor.h"
#include "music/MusicDesk.h"
#include "remote/RemoteCommands.h"

#include <QPushButton>
#include <functional>
#include <vector>

namespace trelvan::test {

// A music desk that writes down, in order, the commands given to it.
class RecordingDesk final : public MusicDesk {
public:
    void showDesk() override {}
    bool liveKeyReleased(int, Qt::KeyboardModifiers) override { return false; }
    void runLiveCommand(LiveCommand command) override {
        given.push_back(command);
        if (heard)
            heard(command);
    }
    void setOptions(const Options&) override {}
    void SaveMusicSettings() override {}
    void announcementPlays(bool) override {}

    std::vector<LiveCommand> given;
    std::function<void(LiveCommand)> heard; // told of each command after it is written down
};

// The show's door over three test-caller buttons and a desk, recording every
// command that reaches them, in order.
class RecordingShow {
public:
    RecordingShow() {
        for (auto [command, button] :
             {std::pair{StepCommand::Begin, &begin}, std::pair{StepCommand::Next, &next},
              std::pair{StepCommand::Repeat, &repeat}})
            QObject::connect(button, &QPushButton::clicked, [this, command = command] {
                given.push_back({command, LiveCommand::None});
            });
        desk.heard = [this](LiveCommand command) { given.push_back({StepCommand::None, command}); };
    }
    RecordingShow(const RecordingShow&) = delete;
    RecordingShow& operator=(const RecordingShow&) = delete;

    // The door as a remote control is handed it.
    CommandTaker taker() {
        return [this](const ShowCommand& command) { door.give(command); };
    }

    QPushButton begin, next, repeat;
    RecordingDesk desk;             // the desk's commands alone
    std::vector<ShowCommand> given; // every command, the buttons' and the desk's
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
                     [this] { return static_cast<MusicDesk*>(&desk); }};
};

} // namespace trelvan::test
