#pragma once

#include <QString>
#include <QStringList>

namespace trelvan {

// Started by its user unit's failure notice ("--service-stopped"): the
// service manager has given up restarting the program.
bool asksForServiceStoppedNotice(const QStringList& arguments);

// Tells the operator in the error box why the program is not started again
// and what to do.
void showServiceStoppedNotice();

} // namespace trelvan
