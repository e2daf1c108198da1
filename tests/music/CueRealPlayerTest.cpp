// A cue on the real GStreamer player: a generated half-second MP3 plays to its
// end and the desk returns to idle by itself.
#include "music/Musik.h"
#include "platform/media/Gstreamer.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/Player.h"
#include "support/FakeDialogs.h"
#include "support/PlayerGain.h"
#include "support/RealPlayerDesk.h"
#include "support/SoundFiles.h"
#include "support/TempProgramFolder.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <memory>

namespace trelvan::test {
namespace {

TEST(CueRealPlayerTest, CuePlaysToItsEndAndTheDeskReturnsToIdle) {
    TempProgramFolder folder;
    FakeDialogs dialogs;
    folder.makeFolder(QStringLiteral("songs"));
    const QString song = folder.file(QStringLiteral("songs/tone.mp3"));
    ASSERT_TRUE(writeToneMp3(song, 20));

    RealPlayerDesk real;

    TfrmMusik& desk = real.desk;
    desk.CuePath[1] = song;
    desk.btnPlayEinritt->click();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(desk.MediaPlayer1.isOpen());
    EXPECT_FALSE(desk.btnPlayEroeffnung->isEnabled());
    EXPECT_TRUE(desk.btnStopEinritt->isEnabled());
    EXPECT_GT(desk.ProgressBar4->maximum(), 300); // about 460 ms
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("xc2.mp3"))));

    ASSERT_TRUE(waitUntil([&] { return desk.btnPlayEinritt->isEnabled(); }, 10000));
    EXPECT_FALSE(desk.btnStopEinritt->isEnabled());
    EXPECT_FALSE(desk.Timer1->isActive());
    EXPECT_FALSE(desk.ProgressBar4->isVisibleTo(&desk));
    EXPECT_FALSE(desk.MediaPlayer1.isOpen());
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("xc2.mp3"))));
    EXPECT_TRUE(dialogs.messages.empty());
}

// The cue plays from its working copy "xc1.mp3"; the error names the file
// the operator chose, the one they can replace.
TEST(CueRealPlayerTest, AnUnplayableCueIsNamedByTheChosenFile) {
    TempProgramFolder folder;
    FakeDialogs dialogs;
    folder.write(QStringLiteral("songs/text.mp3"), "das ist keine Musik");
    RealPlayerDesk real;
    TfrmMusik& desk = real.desk;
    desk.CuePath[0] = folder.file(QStringLiteral("songs/text.mp3"));
    desk.btnPlayEroeffnung->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(
        dialogs.messages[0].text,
        QStringLiteral("Die Datei %1 ist keine abspielbare Audiodatei.").arg(desk.CuePath[0]));
    EXPECT_FALSE(desk.MediaPlayer1.isOpen());
}

double cueGain(const TfrmMusik& desk) {
    return gainOf(static_cast<MediaPlayer&>(desk.MediaPlayer1));
}

// Stop all on the real player: the cue's volume element falls while the desk
// still shows the cue, the volume bar stays; the desk closed in the middle of
// the fade leaves no player or pipeline behind (the leak check).
TEST(CueRealPlayerTest, StopAllFadesTheCueAndClosingDuringTheFadeIsClean) {
    TempProgramFolder folder;
    FakeDialogs dialogs;
    folder.makeFolder(QStringLiteral("songs"));
    const QString song = folder.file(QStringLiteral("songs/long.mp3"));
    ASSERT_TRUE(writeToneMp3(song, 130)); // about 3 s

    auto real = std::make_unique<RealPlayerDesk>();
    TfrmMusik* desk = &real->desk;
    desk->CuePath[0] = song;
    desk->btnPlayEroeffnung->click();
    ASSERT_TRUE(desk->MediaPlayer1.isOpen());
    const int volumeBar = desk->TrackBarPlayer1->value();
    const double before = cueGain(*desk);
    QTest::qWait(100);
    desk->stopAll(600);
    QTest::qWait(400);
    const double during = cueGain(*desk);
    EXPECT_LT(during, before * 0.8);
    EXPECT_GT(during, 0.0);
    EXPECT_TRUE(desk->btnStopEroeffnung->isEnabled());
    EXPECT_EQ(desk->TrackBarPlayer1->value(), volumeBar);
    real.reset();
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
} // namespace trelvan::test
