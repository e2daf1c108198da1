#pragma once

#include "app/CommandDoor.h"

#include <QList>
#include <QString>

namespace trelvan {

// A command a controller's pad or button can be given: its stored name, its
// German caption for the operator, and the show's command.
struct RemoteCommand {
    const char* name;
    const char* caption;
    ShowCommand command;
};

// Every command a pad can give, in the order the operator sees them.
const QList<RemoteCommand>& remoteCommands();

} // namespace trelvan
