/*
 * Tests ListPlayer's rules on a ListPlayerRig, with a scripted player, plain string lists, fake
 * song files and a recording display. Tests start a list, let a song end, fail, fade, queue the
 * following entry or switch lists. Each then checks the player's calls, the file calls, the
 * player's state, the selected and following rows and the display's lines. kNothingPlayable and
 * kListEmpty are the exact error texts the display must be told when the music stops.
 */
#include "EventSteps.h"
#include "ListPlayerRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace trelvan::test {
namespace {

const QString kNothingPlayable = QStringLiteral(
    "Keiner der Titel der Liste kann abgespielt werden. Die Musik wurde angehalten.");
const QString kListEmpty =
    QStringLiteral("Die Liste enthält keine Titel mehr. Die Musik wurde angehalten.");

TEST(ListPlayer, PlayStartsTheSelectedEntryFromItsOwnFileAndMarksTheNext) {
    ListPlayerRig rig;
    rig.songs({"a", "b", "c"});
    // Row 1 is "b", so it is opened by its own file name, and the next index and the following row
    // are both 2.
    rig.playFrom(1);

    EXPECT_EQ(rig.player.calls, QStringList({"setFileName b", "open", "play"}));
    EXPECT_TRUE(rig.lists.state().playing);
    EXPECT_EQ(rig.lists.state().activeList, &rig.background);
    EXPECT_EQ(rig.lists.state().nextSongIndex, 2);
    EXPECT_EQ(rig.background.selectedRow(), 1);
    EXPECT_EQ(rig.lists.followingRow(), 2);
    // The volume is set before the first sound; the mark comes once the list shows playing.
    EXPECT_EQ(rig.display.shown,
              QStringList({"volume", "position", "volume", "playing background", "following"}));
}

TEST(ListPlayer, PlayWithoutAPlayableSelectionOpensNothing) {
    struct Case {
        const char* name;
        int selected;
        QStringList existing;
    };
    const Case cases[] = {
        {"nothing selected", -1, {"a", "b"}},
        {"selected file missing", 1, {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListPlayerRig rig;
        rig.background.setEntries({"a", "b"});
        // The existing files are set here in place of rig.songs so a selected entry can be left
        // without a file.
        rig.files.existing = QSet<QString>(c.existing.begin(), c.existing.end());
        rig.playFrom(c.selected);
        EXPECT_FALSE(rig.player.calls.contains("open"));
        EXPECT_FALSE(rig.lists.state().playing);
        EXPECT_EQ(rig.lists.state().activeList, nullptr);
        EXPECT_EQ(rig.lists.followingRow(), -1);
    }
}

TEST(ListPlayer, TheEndOfASongPlaysTheFollowingEntryFromTheWorkingCopy) {
    // With every open failing, the step goes once round the list and then must stop with the
    // "nothing playable" text.
    const auto noEntryOpens = [](ListPlayerRig& rig) { rig.player.failingOpens = {"a", "b", "c"}; };
    struct Case {
        const char* name;
        int startRow;
        std::function<void(ListPlayerRig&)> meanwhile; // after the start
        QString played;                                // "" when the music stops
        int selected;
        QString error;
    };
    // In "round to the first", the start is row 2 of three, so the end of "c" wraps to row 0
    // ("a"), and the next index becomes 1.
    const Case cases[] = {
        {"the next entry", 0, [](ListPlayerRig&) {}, "b", 1, ""},
        {"round to the first after the last", 2, [](ListPlayerRig&) {}, "a", 0, ""},
        {"a missing file is passed over", 0,
         [](ListPlayerRig& rig) { rig.files.existing.remove("b"); }, "c", 2, ""},
        {"an unreadable file is passed over", 0,
         [](ListPlayerRig& rig) { rig.files.uncopyable.insert("b"); }, "c", 2, ""},
        {"a copy that does not open is passed over", 0,
         [](ListPlayerRig& rig) { rig.player.failingOpens.insert("b"); }, "c", 2, ""},
        {"no entry plays: once round, then silence", 0, noEntryOpens, "", 0, kNothingPlayable},
        {"the list has been emptied", 0, [](ListPlayerRig& rig) { rig.background.setEntries({}); },
         "", -1, kListEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListPlayerRig rig;
        rig.songs({"a", "b", "c"});
        rig.playFrom(c.startRow);
        // The change comes after the start, so the first song still played normally and only the
        // step meets it.
        c.meanwhile(rig);
        rig.clearLogs();
        rig.endOfSong();

        // The song before is never played again in place of a missing one.
        if (rig.background.size() > 0) {
            ASSERT_FALSE(rig.files.calls.isEmpty());
            EXPECT_EQ(rig.files.calls.constFirst(), "remove W");
        }
        // An empty name to play means the music must have stopped, the player closed and the
        // following mark dropped.
        if (c.played.isEmpty()) {
            EXPECT_FALSE(rig.lists.state().playing);
            EXPECT_FALSE(rig.player.isOpen());
            EXPECT_EQ(rig.display.errors, QStringList{c.error});
            EXPECT_EQ(rig.lists.followingRow(), -1);
            continue;
        }
        // A following entry is played from the working copy "W", not by its own file name as the
        // first start was.
        EXPECT_TRUE(rig.player.calls.contains("setWorkingCopy W " + c.played));
        EXPECT_TRUE(rig.player.isOpen());
        EXPECT_TRUE(rig.lists.state().playing);
        EXPECT_EQ(rig.background.selectedRow(), c.selected);
        EXPECT_EQ(rig.lists.state().nextSongIndex, c.selected + 1);
        EXPECT_TRUE(rig.display.errors.isEmpty());
    }
}

TEST(ListPlayer, AFullDiskAtTheStepStopsTheMusicAndReportsTheError) {
    ListPlayerRig rig;
    rig.songs({"a", "b"});
    rig.playFrom(0);
    rig.files.diskFull = true;

    // The fake throws EFWriteError when the disk is full, and the step must let it out only after
    // closing the player and showing the deck idle.
    EXPECT_THROW(rig.endOfSong(), Exception);
    EXPECT_FALSE(rig.player.isOpen());
    EXPECT_FALSE(rig.lists.state().playing);
    EXPECT_EQ(rig.display.shown.mid(rig.display.shown.size() - 2),
              QStringList({"idle", "following"}));
}

TEST(ListPlayer, ANoticeBeforeTheEndOrDuringAFadeDoesNotStepOn) {
    ListPlayerRig rig;
    rig.songs({"a", "b"});
    rig.playFrom(0);
    rig.clearLogs();
    // The scripted player has not finished, so the notice must not step on.
    rig.lists.notice(); // not at the end yet
    EXPECT_TRUE(rig.player.calls.isEmpty());

    rig.lists.state().fadingOut = true;
    rig.endOfSong(); // a song that ends while its fade runs ends the list
    EXPECT_EQ(rig.player.calls, QStringList{"stop"});
    EXPECT_FALSE(rig.lists.state().playing);
    EXPECT_FALSE(rig.lists.state().fadingOut);
}

TEST(ListPlayer, ASongThatFailsIsReportedAndStartedAgain) {
    ListPlayerRig rig;
    rig.songs({"a", "b"});
    rig.playFrom(0);
    rig.clearLogs();
    // A failure is reported and the same song "a" is opened again by its file name after a stop.
    rig.player.fail("kaputt");
    rig.lists.notice();

    EXPECT_EQ(rig.display.errors, QStringList{"kaputt"});
    EXPECT_EQ(rig.player.calls, QStringList({"stop", "setFileName a", "open", "play"}));
    EXPECT_TRUE(rig.lists.state().playing);
}

TEST(ListPlayer, AFailureBeforeAnyListPlayedIsOnlyReported) {
    ListPlayerRig rig;
    // With no list started, a failure is only reported; the player is not touched.
    rig.player.fail("kaputt");
    rig.lists.notice();
    EXPECT_EQ(rig.display.errors, QStringList{"kaputt"});
    EXPECT_TRUE(rig.player.calls.isEmpty());
}

TEST(ListPlayer, TheFollowingEntryIsQueuedAndShownWhenItHasFollowed) {
    ListPlayerRig rig;
    rig.player.canFollowGaplessly = true;
    rig.songs({"a", "b", "c"});
    rig.playFrom(0);

    // With gapless following, starting "a" must stage "b" at once and hand the staged copy "S" to
    // the player.
    EXPECT_EQ(rig.files.calls, QStringList{"stage b"});
    EXPECT_TRUE(rig.player.calls.contains("prepareNext S b"));
    ASSERT_TRUE(rig.lists.state().prepared);
    EXPECT_EQ(rig.lists.state().prepared->row, 1);

    // Asked again with nothing changed, the queued song stays.
    rig.clearLogs();
    rig.lists.prepareFollowing();
    EXPECT_TRUE(rig.files.calls.isEmpty());
    EXPECT_TRUE(rig.player.calls.isEmpty());

    // Following the prepared entry moves the selection to row 1 and the next index to 2, shows its
    // length (60000 ms) and stages the entry after it, "c".
    rig.lists.followPrepared();
    EXPECT_EQ(rig.background.selectedRow(), 1);
    EXPECT_EQ(rig.lists.state().nextSongIndex, 2);
    EXPECT_TRUE(rig.display.shown.contains("length 60000"));
    EXPECT_EQ(rig.files.calls, QStringList{"stage c"});
    ASSERT_TRUE(rig.lists.state().prepared);
    EXPECT_EQ(rig.lists.state().prepared->row, 2);
}

TEST(ListPlayer, AnEntryThatDoesNotDecodeIsNotQueued) {
    ListPlayerRig rig;
    rig.player.canFollowGaplessly = true;
    rig.songs({"a", "b", "c"});
    rig.files.undecodable.insert("b"); // passed over as the step would
    rig.playFrom(0);

    // The staged "b" does not decode, so its copy is removed and "c" is staged instead, as a step
    // would pass over "b".
    EXPECT_EQ(rig.files.calls, QStringList({"stage b", "remove S", "stage c"}));
    ASSERT_TRUE(rig.lists.state().prepared);
    EXPECT_EQ(rig.lists.state().prepared->row, 2);
}

TEST(ListPlayer, AQueuedSongTakenByThePlayerIsStillShownWhenItFollows) {
    ListPlayerRig rig;
    rig.player.canFollowGaplessly = true;
    rig.songs({"a", "b", "c"});
    rig.files.existing.insert("x");
    rig.playFrom(0);
    rig.player.queuedTaken = true;

    // Inserting "x" changes what would follow, but the player has already taken "b", so the
    // switching record must keep "b".
    rig.background.setEntries({"a", "x", "b", "c"}); // the following entry changes
    rig.lists.prepareFollowing();
    ASSERT_TRUE(rig.lists.state().switching);
    EXPECT_EQ(rig.lists.state().switching->entry, "b");

    rig.lists.followPrepared();
    EXPECT_EQ(rig.background.selectedRow(), 1);
    EXPECT_TRUE(rig.lists.state().playing);
}

TEST(ListPlayer, ASongThatFollowsDuringAFadeEndsTheList) {
    ListPlayerRig rig;
    rig.player.canFollowGaplessly = true;
    rig.songs({"a", "b"});
    rig.playFrom(0);
    ASSERT_TRUE(rig.lists.state().prepared);
    rig.player.queuedTaken = true;
    rig.lists.state().fadingOut = true;
    // While the fade runs, the playing song counts as the last, so following must only stop the
    // player.
    rig.lists.prepareFollowing(); // a fading song is the last one
    rig.clearLogs();

    rig.lists.followPrepared();
    EXPECT_EQ(rig.player.calls, QStringList{"stop"});
    EXPECT_FALSE(rig.lists.state().playing);
}

TEST(ListPlayer, ADoubleClickSwitchesListsAndANoticeMeanwhileDoesNotStepOn) {
    ListPlayerRig rig;
    rig.songs({"a", "b"});
    rig.breaks.setEntries({"x", "y"});
    rig.files.existing += {"x", "y"};
    rig.playFrom(0);
    rig.breaks.select(1);
    rig.clearLogs();

    bool ran = false;
    // The end of the song is queued to arrive while the switch lets events through; the calls show
    // it did not step on to "b".
    whenEventsAreHandled([&] { rig.endOfSong(); }, ran);
    rig.lists.switchTo(rig.breaks);
    forgetUnhandledEvents();

    EXPECT_TRUE(ran);

    EXPECT_EQ(rig.player.calls, QStringList({"stop", "setFileName y", "open", "play"}));
    EXPECT_EQ(rig.lists.state().activeList, &rig.breaks);
    // "y" is row 1 of two break entries, so the following row wraps to 0.
    EXPECT_EQ(rig.lists.followingRow(), 0);
    EXPECT_EQ(rig.display.shown.constLast(), "not playing background");
}

TEST(ListPlayer, ADoubleClickWhoseEntryIsGoneMeanwhileLeavesTheListsIdle) {
    ListPlayerRig rig;
    rig.songs({"a", "b"});
    rig.playFrom(0);
    rig.clearLogs();

    bool ran = false;
    // The list is emptied while the switch lets events through, so only the stop happens and the
    // lists are shown idle.
    whenEventsAreHandled([&] { rig.background.setEntries({}); }, ran);
    rig.lists.switchTo(rig.background);
    forgetUnhandledEvents();

    EXPECT_TRUE(ran);

    EXPECT_EQ(rig.player.calls, QStringList{"stop"});
    EXPECT_FALSE(rig.lists.state().playing);
    EXPECT_EQ(rig.display.shown.mid(rig.display.shown.size() - 2),
              QStringList({"idle", "following"}));
}

TEST(ListPlayer, StopKeepsTheDeviceOpenAndDropsTheMark) {
    ListPlayerRig rig;
    rig.player.canFollowGaplessly = true;
    rig.songs({"a", "b"});
    rig.playFrom(0);
    rig.clearLogs();
    rig.lists.stop();

    // Stopping cancels the queued following song and removes its staged copy but leaves the player
    // open.
    EXPECT_EQ(rig.player.calls, QStringList({"stop", "cancelNext"}));
    EXPECT_EQ(rig.files.calls, QStringList{"remove S"});
    EXPECT_TRUE(rig.player.isOpen());
    EXPECT_EQ(rig.lists.followingRow(), -1);
    EXPECT_FALSE(rig.lists.state().prepared);
}

} // namespace
} // namespace trelvan::test
