/*
 * Builds the desk's rules on its two players, owning the desk's sides and passing the rules
 * references to them.
 */
#include "music/DeskRules.h"

#include "music/Musik.h"

namespace trelvan {

// Members start in declaration order, so each side exists before its rule; the timers reach fades
// only once they run out, after fades is built.
DeskRules::DeskRules(TfrmMusik& desk)
    : listFiles(deskListFiles(desk)), listDisplay(deskListDisplay(desk)),
      listPlayer(desk.MediaPlayer2, desk.backgroundList, desk.breakList, *listFiles, *listDisplay),
      cueFiles(deskCueFiles(desk)), cueDisplay(deskCueDisplay(desk)),
      cueDeck(desk.MediaPlayer1, *cueFiles, *cueDisplay),
      cueFadeTimer(deskFadeTimer([this] { fades.cueFadeEnded(); })),
      listFadeTimer(deskFadeTimer([this] { fades.listFadeEnded(); })),
      fades(desk.MediaPlayer1, cueDeck, desk.MediaPlayer2, listPlayer, *cueFadeTimer,
            *listFadeTimer),
      lowering(desk.MediaPlayer2, listPlayer.state()) {}

} // namespace trelvan
