#pragma once

// The fades of stop all (Escape) and of Stop over the cue deck and the list
// player: each player's volume ramps to silence, and when its fade time has
// passed it stops as its Stop button stops it. A fade waits on a timer the
// owner provides: the desk's runs on the clock, a test's is stepped.

#include <QtGlobal>

namespace trelvan {

class CueDeck;
class ListPlayer;
class Player;

// A one-shot timer. Its owner calls the fade's end (LiveFades::cueFadeEnded
// or listFadeEnded) when it runs out.
class FadeTimer {
public:
    virtual ~FadeTimer() = default;
    // (Re)starts the timer; it runs out once, `ms` from now.
    virtual void start(qint64 ms) = 0;
    virtual bool isActive() const = 0;
};

class LiveFades {
public:
    // The ramp ends when the fade time has passed; the Stop comes a little
    // later, so that a late timer never cuts off the last, quietest part.
    static constexpr qint64 kStopAfterFadeMs = 100;

    LiveFades(Player& cuePlayer, CueDeck& cues, Player& listPlayer, ListPlayer& lists,
              FadeTimer& cueTimer, FadeTimer& listTimer);

    // Each player on its own: a fade that runs when stop all comes ends at
    // once, and music that plays unfaded gets its fade.
    void stopAll(qint64 fadeMs);
    // The cue's Stop: with `fadeOnStop`, the cue fades out over `fadeMs`
    // first; a second Stop during that fade stops it at once.
    void stopCueOrFade(bool fadeOnStop, qint64 fadeMs);
    // The lists' Stop, as the cue's.
    void stopListOrFade(bool fadeOnStop, qint64 fadeMs);

    // The timers have run out: the player whose fade it still is stops.
    void cueFadeEnded();
    void listFadeEnded();

    bool isCueFading() const;
    bool isListFading() const;
    bool isFadingOut() const { return isCueFading() || isListFading(); }

private:
    bool fadeOutCue(qint64 fadeMs);
    bool fadeOutList(qint64 fadeMs);

    Player& cuePlayer_;
    CueDeck& cues_;
    Player& listPlayer_;
    ListPlayer& lists_;
    FadeTimer& cueTimer_;
    FadeTimer& listTimer_;
    // The cue session the fade belongs to: any other cue command in between
    // makes the fade's Stop none of its business.
    quint64 cueFadeSession_ = 0;
};

} // namespace trelvan
