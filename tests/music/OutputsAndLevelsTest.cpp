// Where the desk's players play and how loud each cue is: the outputs of the
// options, each cue's level beside it, and a cue whose output goes away.
#include "MusikFixture.h"

#include "music/CuePlayers.h"
#include "music/ListOperations.h"
#include "platform/media/LoudnessCache.h"
#include "platform/media/MediaErrors.h"
#include "settings/Settings.h"
#include "support/SoundFiles.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace trelvan::test {
namespace {

class OutputsAndLevelsTest : public MusikFixture {
protected:
    // The four cues on files of the program folder, with `extra` lines in "Musik".
    TfrmMusik& deskWithCues(const QByteArray& extra = {}) {
        QByteArray lines;
        const char* keys[] = {"Eroeffnung", "Einritt", "Sieger", "Ehrenrunde"};
        for (int i = 0; i < kCueCount; ++i) {
            const QString name = QStringLiteral("songs/cue%1.mp3").arg(i);
            folder.write(name, "song");
            lines += QByteArray(keys[i]) + "=" + folder.file(name).toUtf8() + "\r\n";
        }
        writeMusicSection(lines + extra);
        return makeDesk();
    }
};

// Each cue's stored level is shown beside it and given to the player before
// that cue's file is opened; the shared volume bar stays as it is.
TEST_F(OutputsAndLevelsTest, EachCuePlaysAtItsOwnLevel) {
    TfrmMusik& d = deskWithCues("EroeffnungPegel=-10\r\nSiegerPegel=6\r\nEhrenrundePegel=-30\r\n");
    const int shown[] = {-10, 0, 6, 0}; // -30 lies outside -20..+6: 0 dB
    for (const CueControls& cue : d.cues) {
        SCOPED_TRACE(cue.index);
        EXPECT_EQ(cue.trim->value(), shown[cue.index]);
        EXPECT_EQ(cue.trim->minimum(), kMinCueTrimDb);
        EXPECT_EQ(cue.trim->maximum(), kMaxCueTrimDb);
        EXPECT_TRUE(cue.controlsPanel->rect().contains(cue.trim->geometry()));
    }
    d.TrackBarPlayer1->setValue(700);
    for (const CueControls& cue : d.cues) {
        SCOPED_TRACE(cue.index);
        cuePlayer.setTrimDb(99); // whatever the last cue left behind
        cue.play->click();
        EXPECT_EQ(cuePlayer.trimDb(), shown[cue.index]);
        EXPECT_EQ(cuePlayer.volume(), 700);
        cue.stop->click();
    }
}

// A changed level is stored at once beside the cue's file; the cue that plays
// is heard at it at once, a cue that does not play keeps the player's level.
TEST_F(OutputsAndLevelsTest, AChangedLevelIsStoredAndHeardAtOnce) {
    TfrmMusik& d = deskWithCues();
    d.btnPlaySieger->click();
    d.cues[2].trim->setValue(-12);
    EXPECT_EQ(cuePlayer.trimDb(), -12);
    d.cues[0].trim->setValue(4);
    EXPECT_EQ(cuePlayer.trimDb(), -12) << "the opening music does not play";
    EXPECT_EQ(readCueTrims(), (CueTrims{4, 0, -12, 0}));
    EXPECT_EQ(readMusicSettings().cuePaths[2], folder.file("songs/cue2.mp3"));

    makeDesk(); // the next start shows them again
    EXPECT_EQ(desk->cues[0].trim->value(), 4);
    EXPECT_EQ(desk->cues[2].trim->value(), -12);
}

// The cue and list players open their songs on the outputs of the options,
// from the start and after the options window changed them.
TEST_F(OutputsAndLevelsTest, PlayersOpenOnTheOutputsOfTheOptions) {
    folder.write(QStringLiteral("songs/a.mp3"), "song");
    folder.write(QStringLiteral("hintergrund.ls"), (folder.file("songs/a.mp3") + "\r\n").toUtf8());
    folder.write(QStringLiteral("trelvan-control.INI"),
                 "[Musik]\r\nEroeffnung=" + folder.file("songs/a.mp3").toUtf8() +
                     "\r\nHintergrundFileName=" + folder.file("hintergrund.ls").toUtf8() +
                     "\r\n[Optionen]\r\nAusgabeEinzeltitel=pulsesink:pa\r\n"
                     "AusgabeListen=pulsesink:zone2\r\n");
    TfrmMusik& d = makeDesk();
    d.btnPlayEroeffnung->click();
    d.btnMediaPlayer2Start->click();
    EXPECT_EQ(cuePlayer.openedOutput(), "pulsesink:pa");
    EXPECT_EQ(listPlayer.openedOutput(), "pulsesink:zone2");

    Options options = d.options();
    options.cueOutput.clear(); // back to the default output
    options.listOutput = QStringLiteral("pulsesink:kopfhoerer");
    d.setOptions(options);
    d.btnStopEroeffnung->click();
    d.btnPlayEroeffnung->click();
    d.ListBox1DblClick();
    EXPECT_EQ(cuePlayer.openedOutput(), "");
    EXPECT_EQ(listPlayer.openedOutput(), "pulsesink:kopfhoerer");
}

// An output that goes away while a cue plays (a USB interface pulled) ends
// the play: the desk goes idle and says so in German, and Play works again.
TEST_F(OutputsAndLevelsTest, ACueWhoseOutputGoesAwaySaysSoAndGoesIdle) {
    TfrmMusik& d = deskWithCues();
    d.btnPlayEinritt->click();
    cuePlayer.failPlay(noAudioOutput());
    EXPECT_EQ(errorTexts(), QStringList{"Keine Audioausgabe verfügbar."});
    for (const CueControls& cue : d.cues)
        EXPECT_TRUE(cue.play->isEnabled());
    EXPECT_FALSE(cuePlayer.isOpen());
    d.btnPlayEinritt->click();
    EXPECT_TRUE(cuePlayer.isPlaying());
}

// With "Lautheit der Titel angleichen" a cue plays at its own level plus the
// gain that brings its file to the common loudness, once the file has been
// measured in the background; until then it plays unadjusted. A list song is
// given its gain as well; without the option nothing is measured or added.
TEST_F(OutputsAndLevelsTest, MatchingAddsEachFilesGainToItsLevel) {
    const QString song = folder.file(QStringLiteral("fanfare.mp3"));
    ASSERT_TRUE(writeToneMp3(song, 100));
    folder.write(QStringLiteral("trelvan-control.INI"),
                 "[Musik]\r\nEroeffnung=" + song.toUtf8() +
                     "\r\nEroeffnungPegel=-4\r\n[Optionen]\r\nLautheitAngleichen=1\r\n");
    TfrmMusik& d = makeDesk();
    d.btnPlayEroeffnung->click();
    EXPECT_EQ(cuePlayer.trimDb(), -4) << "not measured yet: played unadjusted";
    d.btnStopEroeffnung->click();

    d.loudness().waitForIdle();
    const std::optional<double> gain = d.loudness().gainDb(song);
    ASSERT_TRUE(gain);
    EXPECT_LT(*gain, -1.0) << "a tone near full scale is turned down";
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("lautheit.cache"))));
    d.btnPlayEroeffnung->click();
    EXPECT_DOUBLE_EQ(cuePlayer.trimDb(), -4 + *gain);
    d.cues[0].trim->setValue(-2);
    EXPECT_DOUBLE_EQ(cuePlayer.trimDb(), -2 + *gain) << "the match stays under a new level";
    d.btnStopEroeffnung->click();

    d.ListBox1->clear();
    d.ListBox1->addItem(song);
    selectEntry(d.ListBox1, 0);
    d.btnMediaPlayer2Start->click();
    EXPECT_DOUBLE_EQ(listPlayer.trimDb(), *gain);
    d.btnMediaplayer2Stop->click();

    d.setOptions(Options{});
    d.btnPlayEroeffnung->click();
    EXPECT_EQ(cuePlayer.trimDb(), -2);
    d.btnMediaPlayer2Start->click();
    EXPECT_EQ(listPlayer.trimDb(), 0);
    EXPECT_EQ(d.loudness().measurements(), 1);
}

} // namespace
} // namespace trelvan::test
