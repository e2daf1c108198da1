#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace trelvan {

// Opens a sound file as the players do, decoding to no output and waiting at
// most a few seconds, and returns its length in milliseconds (0 when it tells
// none); nothing when it cannot be played: not a readable regular file, its
// type unknown, or its first sound not decoding.
std::optional<qint64> probeSoundLengthMs(const QString& path);

// True when the file opens as sound (see probeSoundLengthMs); used to pass
// over a file before its turn comes rather than fail when it is due.
bool isPlayableSound(const QString& path);

} // namespace trelvan
