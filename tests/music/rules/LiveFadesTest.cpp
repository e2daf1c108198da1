/*
 * Tests LiveFades, which fades a cue player and a list player out with volume ramps and stops each
 * one only once its own timer has run out. LiveRig starts both players and gives LiveFades two
 * SteppedTimers, which run out only when a test calls runOut; runOut then calls the matching
 * fade-ended method. Tests read each player's logged calls, the timer durations and the fading
 * flags. They cover stopAll, a second Stop during a fade, a command that takes over mid-fade, a
 * Stop with no fade, and stopAll with nothing playing.
 */
#include "music/rules/LiveFades.h"
#include "CueDeckRig.h"
#include "ListPlayerRig.h"

#include <gtest/gtest.h>

namespace trelvan::test {
namespace {

// A timer that runs out only when the test says so.
class SteppedTimer final : public FadeTimer {
public:
    // Records the requested duration so tests can compare it with the fade length plus
    // kStopAfterFadeMs.
    void start(qint64 ms) override {
        active_ = true;
        startedWith = ms;
    }
    bool isActive() const override { return active_; }
    // The time has passed: the timer is idle again, and its owner is told.
    template <typename Ended> void runOut(Ended ended) {
        // A failed assertion returns from runOut before ended() runs, so LiveFades is never told
        // that a timer it did not start has ended.
        ASSERT_TRUE(active_) << "a timer that does not run cannot run out";
        // The flag is cleared before the owner is told, so a timer the handler starts again is not
        // marked idle afterwards.
        active_ = false;
        ended();
    }
    // Stays -1 until start is called.
    qint64 startedWith = -1;

private:
    bool active_ = false;
};

// A cue and a list that play, and the fades over both.
struct LiveRig {
    CueDeckRig cue;
    ListPlayerRig list;
    SteppedTimer cueTimer;
    SteppedTimer listTimer;
    // Declared after the players, decks and timers it refers to; members are built in declaration
    // order, so every reference points to an object that already exists.
    LiveFades fades{cue.player, cue.deck, list.player, list.lists, cueTimer, listTimer};

    // `gapless`: the list player queues the following song.
    explicit LiveRig(bool gapless = false) {
        // Set before playFrom so that in the gapless case the player can queue "b" after "a".
        list.player.canFollowGaplessly = gapless;
        cue.deck.play(0);
        list.songs({"a", "b"});
        list.playFrom(0);
        // Clearing the logs leaves only the calls that the fades themselves make.
        cue.clearLogs();
        list.clearLogs();
    }
    void cueFadeRunsOut() {
        cueTimer.runOut([this] { fades.cueFadeEnded(); });
    }
    void listFadeRunsOut() {
        listTimer.runOut([this] { fades.listFadeEnded(); });
    }
};

TEST(LiveFades, StopAllFadesBothPlayersAndStopsEachWhenItsTimeHasPassed) {
    LiveRig rig(true);
    // Checks that the next song really was queued; otherwise the expected "cancelNext" would prove
    // nothing.
    ASSERT_TRUE(rig.list.lists.state().prepared);
    rig.fades.stopAll(1000);

    EXPECT_EQ(rig.cue.player.calls, QStringList{"rampVolume 0 1000"});
    // A fading song is the last one: what was queued to follow it is dropped.
    EXPECT_EQ(rig.list.player.calls, QStringList({"rampVolume 0 1000", "cancelNext"}));
    // The Stop comes a little after the ramp's end.
    EXPECT_EQ(rig.cueTimer.startedWith, 1000 + LiveFades::kStopAfterFadeMs);
    // With stopAll(1000), each timer starts with 1000 + kStopAfterFadeMs.
    EXPECT_EQ(rig.listTimer.startedWith, 1000 + LiveFades::kStopAfterFadeMs);
    EXPECT_TRUE(rig.fades.isCueFading());
    EXPECT_TRUE(rig.fades.isListFading());
    // The music fades; both still play until their time has passed.
    EXPECT_EQ(rig.cue.deck.playingCue(), 0);
    EXPECT_TRUE(rig.list.lists.state().playing);
    // The cancelNext above has dropped the queued song.
    EXPECT_FALSE(rig.list.lists.state().prepared);

    rig.cueFadeRunsOut();
    // The cue player is closed after its stop, while the list player below is only stopped.
    EXPECT_EQ(rig.cue.player.calls, QStringList({"rampVolume 0 1000", "stop", "close"}));
    EXPECT_EQ(rig.cue.deck.playingCue(), -1);
    EXPECT_TRUE(rig.fades.isListFading());

    rig.listFadeRunsOut();
    EXPECT_EQ(rig.list.player.calls, QStringList({"rampVolume 0 1000", "cancelNext", "stop"}));
    EXPECT_FALSE(rig.list.lists.state().playing);
    EXPECT_FALSE(rig.fades.isFadingOut());
}

TEST(LiveFades, ASecondStopDuringTheFadeStopsItsPlayerAtOnce) {
    struct Case {
        const char* name;
        void (*act)(LiveFades&);
        bool cueStopped;
        bool listStopped;
    };
    // Each case gives a second command while the fades from stopAll(300) run; only the named
    // players stop at once, and the others keep fading.
    const Case cases[] = {
        {"stop all", [](LiveFades& f) { f.stopAll(300); }, true, true},
        {"the cue's Stop", [](LiveFades& f) { f.stopCueOrFade(true, 300); }, true, false},
        {"the lists' Stop", [](LiveFades& f) { f.stopListOrFade(true, 300); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiveRig rig;
        rig.fades.stopAll(300);
        c.act(rig.fades);
        EXPECT_EQ(rig.cue.deck.playingCue(), c.cueStopped ? -1 : 0);
        EXPECT_EQ(rig.list.lists.state().playing, !c.listStopped);
        // Something is still fading unless both players were stopped.
        EXPECT_EQ(rig.fades.isFadingOut(), !(c.cueStopped && c.listStopped));
        // No ramp was started again.
        EXPECT_EQ(rig.cue.player.calls.count("rampVolume 0 300"), 1);
        EXPECT_EQ(rig.list.player.calls.count("rampVolume 0 300"), 1);
    }
}

TEST(LiveFades, AFadesEndIsNoneOfItsBusinessOnceAnotherCommandCameInBetween) {
    LiveRig rig;
    rig.fades.stopAll(300);
    rig.cue.deck.play(1);                         // another cue takes over
    rig.list.lists.switchTo(rig.list.background); // a double-click in the list
    // A command that takes over a player ends the fade state for it.
    EXPECT_FALSE(rig.fades.isFadingOut());
    rig.cue.clearLogs();
    rig.list.clearLogs();

    // Both timers still run out, but the logs cleared above must stay empty: no stop or close
    // reaches the new cue or the list.
    rig.cueFadeRunsOut();
    rig.listFadeRunsOut();
    EXPECT_TRUE(rig.cue.player.calls.isEmpty());
    EXPECT_TRUE(rig.list.player.calls.isEmpty());
    EXPECT_EQ(rig.cue.deck.playingCue(), 1);
    EXPECT_TRUE(rig.list.lists.state().playing);
}

TEST(LiveFades, StopWithoutAFadeStopsAtOnce) {
    struct Case {
        const char* name;
        bool fadeOnStop;
        qint64 fadeMs;
    };
    const Case cases[] = {
        {"fading on Stop is off", false, 500},
        {"a fade of no time", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiveRig rig;
        // In both cases Stop acts directly and no timer is started.
        rig.fades.stopCueOrFade(c.fadeOnStop, c.fadeMs);
        rig.fades.stopListOrFade(c.fadeOnStop, c.fadeMs);
        EXPECT_EQ(rig.cue.player.calls, QStringList({"stop", "close"}));
        EXPECT_EQ(rig.list.player.calls, QStringList{"stop"});
        EXPECT_FALSE(rig.cueTimer.isActive());
        EXPECT_FALSE(rig.listTimer.isActive());
    }
}

TEST(LiveFades, StopAllWithNothingPlayingStartsNoFade) {
    LiveRig rig;
    rig.cue.deck.stop();
    rig.list.lists.stop();
    rig.cue.clearLogs();
    rig.list.clearLogs();

    // With neither player playing, stopAll neither ramps nor starts a timer.
    rig.fades.stopAll(300);
    EXPECT_TRUE(rig.cue.player.calls.isEmpty());
    EXPECT_TRUE(rig.list.player.calls.isEmpty());
    EXPECT_FALSE(rig.cueTimer.isActive());
    EXPECT_FALSE(rig.listTimer.isActive());
}

} // namespace
} // namespace trelvan::test
