// A list on the real GStreamer player: generated tones play one after the
// other from the working copy, an entry that is no sound file is passed over,
// and after the last the first follows again.
#include "music/ListOperations.h"
#include "music/Musik.h"
#include "platform/media/Gstreamer.h"
#include "platform/media/LoudnessCache.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/Player.h"
#include "platform/media/SoundPlayer.h"
#include "support/FakeDialogs.h"
#include "support/PlayerGain.h"
#include "support/RealPlayerDesk.h"
#include "support/SoundFiles.h"
#include "support/TempProgramFolder.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <cmath>

namespace trelvan::test {
namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ListRealPlayerTest, SongsFollowEachOtherFromTheWorkingCopy) {
    TempProgramFolder folder;
    FakeDialogs dialogs;
    folder.makeFolder(QStringLiteral("songs"));
    const QString first = folder.file(QStringLiteral("songs/first.mp3"));
    const QString second = folder.file(QStringLiteral("songs/second.mp3"));
    ASSERT_TRUE(writeToneMp3(first, 10, 440));
    ASSERT_TRUE(writeToneMp3(second, 10, 660));
    ASSERT_NE(bytesOf(first), bytesOf(second));
    folder.write(QStringLiteral("songs/notes.mp3"), "no sound in here\n");

    RealPlayerDesk real;

    TfrmMusik& desk = real.desk;
    desk.ListBox1->clear();
    desk.ListBox1->addItems({first, folder.file(QStringLiteral("songs/notes.mp3")), second});
    selectEntry(desk.ListBox1, 0);
    desk.btnMediaPlayer2Start->click();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
    ASSERT_TRUE(desk.ListPlaying);
    EXPECT_EQ(desk.MediaPlayer2.fileName(), first);

    // The first plays to its end; the text file is passed over; the second
    // follows from the working copy.
    const QString copy = listWorkingCopy();
    ASSERT_TRUE(waitUntil([&] { return desk.NextSongIndex == 3; }, 10000));
    EXPECT_EQ(desk.MediaPlayer2.fileName(), copy);
    EXPECT_EQ(bytesOf(copy), bytesOf(second));
    EXPECT_EQ(desk.ListBox1->currentRow(), 2);
    EXPECT_TRUE(desk.ListPlaying);
    EXPECT_TRUE(desk.MediaPlayer2.isOpen());
    EXPECT_TRUE(desk.Timer2->isActive());
    EXPECT_GT(desk.ProgressBar1->maximum(), 100);

    // After the last the first follows again.
    ASSERT_TRUE(waitUntil([&] { return desk.NextSongIndex == 1; }, 10000));
    EXPECT_EQ(bytesOf(copy), bytesOf(first));
    EXPECT_EQ(desk.ListBox1->currentRow(), 0);
    EXPECT_TRUE(dialogs.messages.empty());

    desk.btnMediaplayer2Stop->click();
    EXPECT_FALSE(desk.ListPlaying);
    EXPECT_FALSE(desk.Timer2->isActive());
}

// While a song plays, the one that follows is already copied and queued on
// the player (an entry that is no sound is passed over), so that the end of
// the song is only a switch: the list shows the next song without the step's
// close and open. A Stop takes the prepared copy away.
TEST(ListRealPlayerTest, TheFollowingSongIsPreparedBeforeTheEnd) {
    TempProgramFolder folder;
    FakeDialogs dialogs;
    folder.makeFolder(QStringLiteral("songs"));
    const QString first = folder.file(QStringLiteral("songs/first.mp3"));
    const QString second = folder.file(QStringLiteral("songs/second.mp3"));
    ASSERT_TRUE(writeToneMp3(first, 70, 440)); // 1.6 s: longer than what playbin reads ahead
    ASSERT_TRUE(writeToneMp3(second, 70, 660));
    folder.write(QStringLiteral("songs/notes.mp3"), "no sound in here\n");

    RealPlayerDesk real;

    TfrmMusik& desk = real.desk;
    auto* player = dynamic_cast<MediaPlayer*>(&desk.MediaPlayer2);
    ASSERT_NE(player, nullptr);
    int followed = 0;
    QObject::connect(player, &Player::nextStarted, [&] { ++followed; });
    desk.ListBox1->clear();
    desk.ListBox1->addItems({first, folder.file(QStringLiteral("songs/notes.mp3")), second});
    selectEntry(desk.ListBox1, 0);
    desk.btnMediaPlayer2Start->click();
    ASSERT_TRUE(desk.ListPlaying);

    const QString staged = listStagedCopy();
    EXPECT_TRUE(player->hasNextQueued());
    EXPECT_EQ(bytesOf(staged), bytesOf(second));

    ASSERT_TRUE(waitUntil([&] { return desk.NextSongIndex == 3; }, 10000));
    EXPECT_EQ(followed, 1);
    EXPECT_EQ(bytesOf(listWorkingCopy()), bytesOf(second));
    EXPECT_EQ(desk.ListBox1->currentRow(), 2);
    EXPECT_TRUE(desk.Timer2->isActive());
    // Round to the first again, prepared as well.
    EXPECT_TRUE(player->hasNextQueued());
    EXPECT_EQ(bytesOf(staged), bytesOf(first));
    EXPECT_TRUE(dialogs.messages.empty());

    desk.btnMediaplayer2Stop->click();
    EXPECT_FALSE(player->hasNextQueued());
    EXPECT_FALSE(QFile::exists(staged));
}

// A tone at `amplitude` of full scale, 1.6 s: longer than playbin reads ahead.
bool writeToneMp3At(const QString& path, double amplitude) {
    return renderPipeline(QStringLiteral("audiotestsrc num-buffers=70 volume=%1 ! audioconvert ! "
                                         "lamemp3enc target=bitrate bitrate=128 cbr=true ! "
                                         "filesink location=\"%2\"")
                              .arg(amplitude)
                              .arg(path));
}

// With loudness matching, a song that follows without a gap is brought to
// the common loudness when it is heard: a song 10 dB quieter than the one
// before plays about 10 dB (3.16 times) louder on the player's gain.
TEST(ListRealPlayerTest, AFollowingSongIsMatchedWhenItIsHeard) {
    TempProgramFolder folder;
    FakeDialogs dialogs;
    folder.makeFolder(QStringLiteral("songs"));
    const QString loud = folder.file(QStringLiteral("songs/loud.mp3"));
    const QString quiet = folder.file(QStringLiteral("songs/quiet.mp3"));
    ASSERT_TRUE(writeToneMp3At(loud, 0.3));
    ASSERT_TRUE(writeToneMp3At(quiet, 0.3 * std::pow(10.0, -10.0 / 20.0)));

    RealPlayerDesk real;

    TfrmMusik& desk = real.desk;
    Options options;
    options.matchLoudness = true;
    desk.setOptions(options);
    desk.matchingGainDb(loud);
    desk.matchingGainDb(quiet);
    desk.loudness().waitForIdle();
    auto* player = dynamic_cast<MediaPlayer*>(&desk.MediaPlayer2);
    ASSERT_NE(player, nullptr);
    int followed = 0;
    QObject::connect(player, &Player::nextStarted, [&] { ++followed; });
    desk.ListBox1->clear();
    desk.ListBox1->addItems({loud, quiet});
    selectEntry(desk.ListBox1, 0);
    desk.btnMediaPlayer2Start->click();
    ASSERT_TRUE(desk.ListPlaying);
    const double loudGain = gainOf(*player);

    ASSERT_TRUE(waitUntil([&] { return followed == 1; }, 10000));
    EXPECT_EQ(desk.ListBox1->currentRow(), 1);
    EXPECT_NEAR(20.0 * std::log10(gainOf(*player) / loudGain), 10.0, 0.5);
    EXPECT_TRUE(dialogs.messages.empty());
    desk.btnMediaplayer2Stop->click();
}

// A tone of `buffers` x 24 ms as an announcement.
bool writeAnnouncement(const QString& path, int buffers = 70) {
    return renderPipeline(QStringLiteral("audiotestsrc num-buffers=%1 samplesperbuffer=1050 ! "
                                         "audio/x-raw,rate=44100 ! wavenc ! filesink "
                                         "location=\"%2\"")
                              .arg(buffers)
                              .arg(path));
}

// Escape during an announcement acts at once on the music; with the option
// it also ends the announcement, whose caller goes on as after its end.
TEST(ListRealPlayerTest, EscapeEndsAnAnnouncementOnlyWithTheOption) {
    TempProgramFolder folder;
    FakeDialogs dialogs;
    const QString announcement = folder.file(QStringLiteral("1.wav"));
    ASSERT_TRUE(writeAnnouncement(announcement));
    RealPlayerDesk real;
    TfrmMusik& desk = real.desk;
    for (const bool endsAnnouncement : {false, true}) {
        SCOPED_TRACE(endsAnnouncement);
        Options options = desk.options();
        options.escapeEndsAnnouncement = endsAnnouncement;
        desk.setOptions(options);
        QTimer::singleShot(200, &desk, [&] { desk.liveKeyReleased(Qt::Key_Escape, {}); });
        SoundOutput output;
        output.eventsRun = true;
        QElapsedTimer played;
        played.start();
        playSoundSync(announcement, output);
        if (endsAnnouncement) {
            EXPECT_LT(played.elapsed(), 1200);
        } else {
            EXPECT_GE(played.elapsed(), 1600);
        }
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// An announcement longer than several songs: the caller waits for its end,
// but the list goes on from song to song without a gap meanwhile, each
// following song prepared as the one before is heard, none reached by the
// step after an end.
TEST(ListRealPlayerTest, SongsFollowWithoutAGapWhileAnAnnouncementPlays) {
    TempProgramFolder folder;
    FakeDialogs dialogs;
    folder.makeFolder(QStringLiteral("songs"));
    QStringList songs;
    for (const int tone : {440, 550, 660, 770}) {
        songs << folder.file(QStringLiteral("songs/%1.mp3").arg(tone));
        // 1.6 s each: longer than what playbin reads ahead, so that each can
        // be followed without a gap.
        ASSERT_TRUE(writeToneMp3(songs.last(), 70, tone));
    }
    const QString announcement = folder.file(QStringLiteral("1.wav"));
    ASSERT_TRUE(writeAnnouncement(announcement, 200)); // 4.8 s

    RealPlayerDesk real;

    TfrmMusik& desk = real.desk;
    int followed = 0;
    int ended = 0;
    QObject::connect(&desk.MediaPlayer2, &Player::nextStarted, [&] { ++followed; });
    QObject::connect(&desk.MediaPlayer2, &Player::notify, [&] { ++ended; });
    desk.ListBox1->clear();
    desk.ListBox1->addItems(songs);
    selectEntry(desk.ListBox1, 0);
    desk.btnMediaPlayer2Start->click();
    ASSERT_TRUE(desk.ListPlaying);

    SoundOutput output;
    output.eventsRun = true;
    EXPECT_EQ(playSoundSync(announcement, output), SoundOutcome::File);
    EXPECT_GE(followed, 2);
    EXPECT_EQ(ended, 0) << "a song was reached by the step after an end: a gap";
    EXPECT_TRUE(desk.ListPlaying);
    EXPECT_TRUE(dialogs.messages.empty());
    desk.btnMediaplayer2Stop->click();
}

} // namespace
} // namespace trelvan::test
