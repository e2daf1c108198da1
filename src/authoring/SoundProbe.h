#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace trelvan {

// Decodes the start of a sound file with GStreamer, as the announcement's
// player does, and returns its length; nothing when it cannot be played.
// Used for announcements whose header the quick WAV reader does not know.
std::optional<qint64> decodedLengthMs(const QString& path);

} // namespace trelvan
