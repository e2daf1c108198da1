#include "music/rules/LiveFades.h"
#include "music/rules/CueDeck.h"
#include "music/rules/ListPlayer.h"
#include "platform/media/Player.h"

namespace trelvan {

LiveFades::LiveFades(Player& cuePlayer, CueDeck& cues, Player& listPlayer, ListPlayer& lists,
                     FadeTimer& cueTimer, FadeTimer& listTimer)
    : cuePlayer_(cuePlayer), cues_(cues), listPlayer_(listPlayer), lists_(lists),
      cueTimer_(cueTimer), listTimer_(listTimer) {}

void LiveFades::stopAll(qint64 fadeMs) {
    if (isCueFading())
        cues_.stop();
    else
        fadeOutCue(fadeMs);
    if (isListFading())
        lists_.stop();
    else
        fadeOutList(fadeMs);
}

void LiveFades::stopCueOrFade(bool fadeOnStop, qint64 fadeMs) {
    if (!fadeOnStop || isCueFading() || !fadeOutCue(fadeMs))
        cues_.stop();
}

void LiveFades::stopListOrFade(bool fadeOnStop, qint64 fadeMs) {
    if (!fadeOnStop || isListFading() || !fadeOutList(fadeMs))
        lists_.stop();
}

void LiveFades::cueFadeEnded() {
    // A cue started, restarted, stopped or ended meanwhile is not this fade's.
    if (cues_.session() == cueFadeSession_)
        cues_.stop();
}

void LiveFades::listFadeEnded() {
    // Play, a double-click or Stop of a list in between ended the fade.
    if (lists_.state().fadingOut)
        lists_.stop();
}

bool LiveFades::isCueFading() const {
    return cueTimer_.isActive() && cues_.session() == cueFadeSession_;
}

bool LiveFades::isListFading() const {
    return listTimer_.isActive() && lists_.state().fadingOut;
}

// False when no cue plays. A fade of no time is a Stop at once.
bool LiveFades::fadeOutCue(qint64 fadeMs) {
    if (cues_.playingCue() < 0 || !cuePlayer_.isOpen())
        return false;
    if (fadeMs <= 0) {
        cues_.stop();
        return true;
    }
    cuePlayer_.rampVolume(0, fadeMs);
    cueFadeSession_ = cues_.session();
    cueTimer_.start(fadeMs + kStopAfterFadeMs);
    return true;
}

// False when no list plays. A fade of no time is a Stop at once.
bool LiveFades::fadeOutList(qint64 fadeMs) {
    if (!lists_.state().playing || !listPlayer_.isOpen())
        return false;
    if (fadeMs <= 0) {
        lists_.stop();
        return true;
    }
    listPlayer_.rampVolume(0, fadeMs);
    lists_.state().fadingOut = true;
    lists_.prepareFollowing(); // a fading song is the last one
    listTimer_.start(fadeMs + kStopAfterFadeMs);
    return true;
}

} // namespace trelvan
