#pragma once

#include "music/Musik.h"
#include "platform/media/Player.h"
#include "platform/media/Players.h"

#include <memory>

namespace trelvan::test {

// The music desk on two GStreamer players, made as start-up makes them. The
// desk goes first, then its players, as at the end of the program.
struct RealPlayerDesk {
    std::unique_ptr<Player> cuePlayer = makeMediaPlayer();
    std::unique_ptr<Player> listPlayer = makeMediaPlayer();
    TfrmMusik desk{*cuePlayer, *listPlayer};
};

} // namespace trelvan::test
