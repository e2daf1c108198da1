#pragma once

#include <QString>

namespace trelvan {

// True when the file opens as sound: its type is known and its first sound
// decodes. Decodes to no output, waiting at most a few seconds; used to pass
// over a file before its turn comes rather than fail when it is due.
bool isPlayableSound(const QString& path);

} // namespace trelvan
