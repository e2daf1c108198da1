#pragma once

#include "platform/media/Player.h"

#include <memory>

namespace trelvan {

// A new real player, on GStreamer: the windows and start-up make their players
// here and never see GStreamer itself.
std::unique_ptr<Player> makeMediaPlayer();

} // namespace trelvan
