#pragma once

#include "music/rules/CueDeck.h"
#include "music/rules/ListLowering.h"
#include "music/rules/ListPlayer.h"
#include "music/rules/LiveFades.h"

#include <functional>
#include <memory>

namespace trelvan {

class TfrmMusik;

// The desk's rules (music/rules) on its two players, each with the desk's
// side of what it uses: the lists' songs and display, the cues' files and
// display, and the fades' timers.
struct DeskRules {
    explicit DeskRules(TfrmMusik& desk);

    std::unique_ptr<ListSongFiles> listFiles;
    std::unique_ptr<ListPlayerDisplay> listDisplay;
    ListPlayer listPlayer;
    std::unique_ptr<CueFiles> cueFiles;
    std::unique_ptr<CueDisplay> cueDisplay;
    CueDeck cueDeck;
    // Each player's fade ends in its Stop when its timer runs out.
    std::unique_ptr<FadeTimer> cueFadeTimer;
    std::unique_ptr<FadeTimer> listFadeTimer;
    LiveFades fades;
    ListLowering lowering;
};

// The desk's sides, beside the handlers that use them: ContinuousPlayers.cpp,
// CuePlayers.cpp and LiveControls.cpp.
std::unique_ptr<ListSongFiles> deskListFiles(TfrmMusik& desk);
std::unique_ptr<ListPlayerDisplay> deskListDisplay(TfrmMusik& desk);
std::unique_ptr<CueFiles> deskCueFiles(TfrmMusik& desk);
std::unique_ptr<CueDisplay> deskCueDisplay(TfrmMusik& desk);
std::unique_ptr<FadeTimer> deskFadeTimer(std::function<void()> ended);

} // namespace trelvan
