#pragma once

#include "app/CommandDoor.h"

#include <QList>
#include <QString>
#include <functional>

namespace trelvan {

// A command a controller's pad or button can be given: its stored name, its
// German caption for the operator, and the show's command.
struct RemoteCommand {
    const char* name;
    const char* caption;
    ShowCommand command;
};

// Where a remote control hands its commands: the show's door for commands
// from outside the windows, which takes each and gives it as its key would be
// given, a step once the step that runs has ended.
using CommandTaker = std::function<void(const ShowCommand&)>;

// Every command a pad can give, in the order the operator sees them.
const QList<RemoteCommand>& remoteCommands();

} // namespace trelvan
