/*
 * Tests the cue deck's rules on a CueDeckRig, which pairs a scripted player with fake cue files
 * and a display that writes down what it is told. Each test plays, stops, restarts or notices a
 * cue, then compares the recorded player calls, file calls and display lines, in order, with what
 * is expected. Steps that must happen while the deck lets pending events through are queued with
 * whenEventsAreHandled. Any such step that never ran is dropped with forgetUnhandledEvents so it
 * cannot run in a later test.
 */
#include "CueDeckRig.h"
#include "EventSteps.h"

#include <gtest/gtest.h>

#include <functional>

namespace trelvan::test {
namespace {

// Cue 2's file is "loud", for which the fake files give a matching gain of -6 dB, so a trim of 3
// should reach the player as 3 - 6 = -3 dB; its working copy is "xc3" because the fake numbers
// copies from cue + 1.
TEST(CueDeck, PlayPlaysTheCueFromItsWorkingCopyAtItsLevel) {
    CueDeckRig rig;
    rig.files.trims[2] = 3;
    rig.deck.play(2);

    EXPECT_EQ(rig.player.calls, QStringList({"setWorkingCopy xc3 loud", "open", "play"}));
    EXPECT_DOUBLE_EQ(rig.player.trimDb, 3 - 6.0); // its own level and the loudness matching
    EXPECT_EQ(rig.deck.playingCue(), 2);
    // The volume is set before the first sound and again for the playing medium.
    EXPECT_EQ(rig.display.shown, QStringList({"volume", "volume", "position", "playing 2"}));
}

// Each case starts a fresh rig, so the changed file or disk state of one case cannot reach the
// next.
TEST(CueDeck, ACueWithoutACopyPlaysNothing) {
    struct Case {
        const char* name;
        std::function<void(CueDeckRig&)> setUp;
        bool throws;
        bool markedMissing;
    };
    const Case cases[] = {
        {"no file chosen: nothing is said", [](CueDeckRig& rig) { rig.files.chosen[0] = ""; },
         false, false},
        {"the chosen file has gone: said at once",
         [](CueDeckRig& rig) { rig.files.existing.remove("opening"); }, true, true},
        {"the copy cannot be written", [](CueDeckRig& rig) { rig.files.diskFull = true; }, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CueDeckRig rig;
        c.setUp(rig);
        if (c.throws)
            EXPECT_THROW(rig.deck.play(0), Exception);
        else
            EXPECT_NO_THROW(rig.deck.play(0));
        // Whatever went wrong, the player must never be opened and no cue may count as playing.
        EXPECT_FALSE(rig.player.calls.contains("open"));
        EXPECT_EQ(rig.deck.playingCue(), -1);
        EXPECT_EQ(rig.display.shown.contains("missing"), c.markedMissing);
        EXPECT_FALSE(rig.display.shown.contains("playing 0"));
    }
}

// The meanwhile step runs while play(0) lets pending events through, so the deck must see
// afterwards that cue 0 is no longer the one to show as playing.
TEST(CueDeck, ACueEndedOrReplacedWhileEventsWentThroughIsNotShownPlaying) {
    struct Case {
        const char* name;
        std::function<void(CueDeckRig&)> meanwhile;
        int playing;
    };
    const Case cases[] = {
        {"a very short cue has ended", [](CueDeckRig& rig) { rig.deck.notice(); }, -1},
        {"another cue has been started", [](CueDeckRig& rig) { rig.deck.play(3); }, 3},
        {"the cue has been stopped", [](CueDeckRig& rig) { rig.deck.stop(); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CueDeckRig rig;
        bool ran = false;
        whenEventsAreHandled([&] { c.meanwhile(rig); }, ran);
        rig.deck.play(0);
        // Clears the queued step in case play never let events through, so it cannot run in the
        // next case.
        forgetUnhandledEvents();

        EXPECT_TRUE(ran);
        EXPECT_EQ(rig.deck.playingCue(), c.playing);
        EXPECT_FALSE(rig.display.shown.contains("playing 0"));
    }
}

TEST(CueDeck, StopClosesThePlayerRemovesTheCopiesAndEndsTheSession) {
    CueDeckRig rig;
    rig.deck.play(1);
    // The session number is taken while cue 1 plays so it can be compared after the stop.
    const quint64 playing = rig.deck.session();
    rig.clearLogs();
    rig.deck.stop();

    EXPECT_EQ(rig.player.calls, QStringList({"stop", "close"}));
    EXPECT_EQ(rig.files.calls, QStringList{"remove copies"});
    EXPECT_EQ(rig.display.shown, QStringList{"idle"});
    EXPECT_EQ(rig.deck.playingCue(), -1);
    EXPECT_NE(rig.deck.session(), playing); // a fade of the stopped cue is not this one's
}

// The queued step writes "events" into the player's calls, so its place in the list proves events
// were let through after the old play was stopped and closed and before the new copy was set.
TEST(CueDeck, RestartLetsTheOldPlaysNoticeThroughBeforeTheNewPlay) {
    CueDeckRig rig;
    rig.deck.play(0);
    rig.clearLogs();
    bool ran = false;
    whenEventsAreHandled([&] { rig.player.calls << "events"; }, ran);
    rig.deck.restart(0);
    forgetUnhandledEvents();

    EXPECT_EQ(rig.player.calls, QStringList({"stop", "close", "events",
                                             "setWorkingCopy xc1 opening", "open", "play"}));
    EXPECT_EQ(rig.deck.playingCue(), 0);
}

TEST(CueDeck, TheEndOfACueLeavesTheDeckIdleAndAFailureIsSaidLast) {
    struct Case {
        const char* name;
        QString failure;
    };
    const Case cases[] = {{"played to its end", ""}, {"failed while playing", "Ausgabe weg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CueDeckRig rig;
        rig.deck.play(0);
        rig.clearLogs();
        // An empty failure text means the cue simply reached its end; otherwise the scripted
        // player is made to fail before the notice.
        if (!c.failure.isEmpty())
            rig.player.fail(c.failure);
        rig.deck.notice();

        EXPECT_EQ(rig.display.shown, QStringList{"idle"});
        EXPECT_EQ(rig.player.calls, QStringList{"close"});
        EXPECT_EQ(rig.files.calls, QStringList{"remove copies"});
        EXPECT_EQ(rig.deck.playingCue(), -1);
        EXPECT_EQ(rig.display.errors, c.failure.isEmpty() ? QStringList() : QStringList{c.failure});
    }
}

TEST(CueDeck, ALevelChangeIsHeardAtOnceOnlyForTheCueThatPlays) {
    CueDeckRig rig;
    rig.deck.play(2);
    rig.files.trims[1] = 5;
    // Cue 1 is not playing, so its new trim of 5 must leave the player at cue 2's level of 0 plus
    // the -6 dB loudness matching.
    rig.deck.trimChanged(1);
    EXPECT_DOUBLE_EQ(rig.player.trimDb, -6.0);

    rig.files.trims[2] = -4;
    // Cue 2 plays, so its new trim is applied at once: -4 plus -6 gives -10 dB.
    rig.deck.trimChanged(2);
    EXPECT_DOUBLE_EQ(rig.player.trimDb, -4 - 6.0);
}

} // namespace
} // namespace trelvan::test
