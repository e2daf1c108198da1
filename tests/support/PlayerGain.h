#pragma once

#include "platform/media/MediaPlayer.h"

#include <gst/gst.h>

namespace trelvan::test {

// The factor the real player's volume element multiplies the sound by now.
inline double gainOf(const MediaPlayer& player) {
    gdouble volume = -1;
    g_object_get(player.gain(), "volume", &volume, nullptr);
    return volume;
}

} // namespace trelvan::test
