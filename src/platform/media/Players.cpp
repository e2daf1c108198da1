/*
 * Builds the real GStreamer-backed player behind the Player interface.
 */
#include "platform/media/Players.h"

#include "platform/media/MediaPlayer.h"

namespace trelvan {

std::unique_ptr<Player> makeMediaPlayer() {
    return std::make_unique<MediaPlayer>();
}

} // namespace trelvan
