#pragma once

#include <QString>
#include <QStringList>

namespace trelvan {

// The groups of the program folder and the tests of a group, as the test
// chooser lists them: subfolders sorted by name, hidden ones and the music
// folder left out. Empty when the folder cannot be listed.
QStringList listTestGroups(const QString& programFolder);
QStringList listTestsOfGroup(const QString& groupFolder);

} // namespace trelvan
