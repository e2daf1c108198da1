/*
 * Drives one RecordingPlayer through a good open and play, an open of a file marked to fail, and a
 * play ended by a forced failure, checking notices, position and error texts along the way, then
 * the full command log.
 */
#include "support/RecordingPlayer.h"

#include "platform/errors/Exceptions.h"

#include <gtest/gtest.h>

namespace trelvan::test {
namespace {

// The fake keeps the real player's contract where the window tests rely on it.
TEST(RecordingPlayer, LogsCommandsAndFollowsThePlayerContract) {
    RecordingPlayer player;
    int notices = 0;
    QObject::connect(&player, &Player::notify, [&] { ++notices; });
    player.setLength(QStringLiteral("/x/xc1.mp3"), 185432);
    // Marks this path so that a later open of it throws instead of opening.
    player.failOpen(QStringLiteral("/x/kaputt.mp3"));

    player.setVolume(300); // no device: logged, not applied
    player.setFileName(QStringLiteral("/x/xc1.mp3"));
    player.open();
    player.setVolume(500);
    player.play();
    player.setPosition(1000);
    EXPECT_EQ(player.position(), 1000);
    // Ends the running play as the real player does: one notice, and the position set to the
    // song's length.
    player.finishPlay();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(player.position(), player.trackLength());
    EXPECT_EQ(player.trackLength(), 185432);
    EXPECT_EQ(player.volume(), 500);

    player.setFileName(QStringLiteral("/x/kaputt.mp3"));
    EXPECT_THROW(player.open(), EMediaDeviceError);
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(player.error(), kPlayerNotPlayable);
    EXPECT_EQ(player.errorMessage().toStdString(),
              "Die Datei /x/kaputt.mp3 ist keine abspielbare Audiodatei.");

    player.setFileName(QStringLiteral("/x/xc1.mp3"));
    player.open();
    player.play();
    // A failed play also ends with a notice, so the count reaches 2, and its empty text reads as
    // the unknown-code message.
    player.failPlay({kPlayerFailure, QString()}); // a failure without a text
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(player.errorMessage().toStdString(), "Unbekannter Fehler-Code");
    player.stop();
    player.close();
    EXPECT_EQ(player.deviceId(), 0);

    // setPosition, finishPlay and failPlay leave no entry here; the open that threw is still
    // logged.
    EXPECT_EQ(player.calls,
              QStringList({"setVolume 300", "setFileName /x/xc1.mp3", "open", "setVolume 500",
                           "play", "setFileName /x/kaputt.mp3", "open", "setFileName /x/xc1.mp3",
                           "open", "play", "stop", "close"}));
}

} // namespace
} // namespace trelvan::test
