#pragma once

#include <QStringList>

namespace trelvan {

// The author's tools on the command line:
//   --check [FOLDER]                             report on the tests, exit code 0/1/2
//   --make-announcements TESTFOLDER [--overwrite] [--voice NAME]
// They need no screen: they run on the offscreen platform, so a terminal or
// CI runs them as well.
bool asksForCommandLineTool(int argc, char** argv);

// Runs the tool the command line names and returns the program's exit code.
int runCommandLineTool(int argc, char** argv);

} // namespace trelvan
