#pragma once

#include <QDateTime>
#include <QString>

namespace trelvan {

// The program's user unit marks the end of a crash (its ExecStopPost touches
// this file in the user's runtime folder, which a reboot empties); empty when
// the session has no runtime folder.
QString crashMarkPath();

// True when the file marks a crash less than a minute before `now`: the
// service manager is starting the program again after it, so the show comes
// back without asking. The mark is used up either way.
bool takeRecentCrashMark(const QString& path, const QDateTime& now);

} // namespace trelvan
