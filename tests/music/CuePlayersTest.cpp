// The four show cues: choosing, playing from working copies, the display,
// stopping, restarting and the end of a cue.
#include "MusikFixture.h"

#include "music/CuePlayers.h"
#include "platform/widgets/Colours.h"
#include "settings/Settings.h"
#include "support/FileSizeLimit.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace trelvan::test {
namespace {

// Adds song files, a desk with all four cues chosen, the working-copy path of a cue, and a check
// of the whole cue display.
class CuePlayersTest : public MusikFixture {
protected:
    // Song files in the program folder's "songs" folder, chosen for the cues.
    QString song(const QString& name, const QByteArray& bytes = "ID3 song") {
        // Writes the song under "songs/" and returns its full path, which is what CuePath and the
        // settings hold.
        folder.write(QStringLiteral("songs/") + name, bytes);
        return folder.file(QStringLiteral("songs/") + name);
    }

    TfrmMusik& deskWithCues() {
        // One key=path line per cue with CRLF endings. The tests rely on the order 0 opening, 1
        // entry, 2 winner, 3 lap of honour, e.g. CuePath[2] is the fanfare and copy(1) gets
        // "entry".
        const QByteArray lines = "Eroeffnung=" + song("open.mp3", "opening").toUtf8() +
                                 "\r\nEinritt=" + song("entry.mp3", "entry").toUtf8() +
                                 "\r\nSieger=" + song("fanfare.mp3", "fanfare").toUtf8() +
                                 "\r\nEhrenrunde=" + song("lap.mp3", "lap").toUtf8() + "\r\n";
        writeMusicSection(lines);
        TfrmMusik& d = makeDesk();
        // Clears the player's calls from building the desk, so each test sees only calls caused by
        // its own actions.
        cuePlayer.calls.clear();
        return d;
    }

    // Cue indices start at 0 but copy names at 1: copy(2) is "xc3.mp3".
    QString copy(int cue) const { return folder.file(QStringLiteral("xc%1.mp3").arg(cue + 1)); }

    // The cue display: idle (playing < 0) or showing cue `playing`.
    void expectDisplay(const TfrmMusik& d, int playing) const {
        for (const CueControls& cue : d.cues) {
            SCOPED_TRACE(cue.index);
            const bool isPlaying = cue.index == playing;
            // Every play button is enabled only while no cue plays. Only the playing cue's stop
            // button is enabled and only its progress bar and time are visible. Only its frame is
            // red.
            EXPECT_EQ(cue.play->isEnabled(), playing < 0);
            EXPECT_EQ(cue.stop->isEnabled(), isPlaying);
            EXPECT_EQ(cue.progress->isVisibleTo(&d), isPlaying);
            EXPECT_EQ(cue.time->isVisibleTo(&d), isPlaying);
            EXPECT_EQ(cue.framePanel->palette().color(QPalette::Window),
                      isPlaying ? colours::kRed : colours::kBlue);
            // An idle display must also have every progress bar back at 0.
            if (playing < 0) {
                EXPECT_EQ(cue.progress->value(), 0);
            }
        }
        // Timer1 runs exactly while a cue plays.
        EXPECT_EQ(d.Timer1->isActive(), playing >= 0);
    }
};

TEST_F(CuePlayersTest, ChoosingAFileStoresItAtOnce) {
    TfrmMusik& d = makeDesk();
    d.CuePath[2] = QStringLiteral("/old/fanfare.mp3");
    d.FormActivate();
    dialogs.answerOpenFile(QStringLiteral("/shows/new/Sieger Fanfare.mp3"));
    d.btnAuswahlSieger->click();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, QStringLiteral("MP3 öffnen"));
    // The dialog opens in the folder of the previously chosen file, with a trailing slash:
    // "/old/fanfare.mp3" gives "/old/".
    EXPECT_EQ(dialogs.fileRequests[0].initialFolder, QStringLiteral("/old/"));
    EXPECT_EQ(d.CuePath[2], QStringLiteral("/shows/new/Sieger Fanfare.mp3"));
    EXPECT_EQ(d.edtSieferfanfare->text(), QStringLiteral("Sieger Fanfare.mp3"));
    // The choice reaches the settings file at once, not only when the desk closes.
    EXPECT_EQ(readMusicSettings().cuePaths[2], QStringLiteral("/shows/new/Sieger Fanfare.mp3"));
}

TEST_F(CuePlayersTest, CancellingTheDialogChangesNothing) {
    writeMusicSection("Einritt=/a/entry.mp3\r\n");
    const QByteArray before = folder.read(QStringLiteral("trelvan-control.INI"));
    TfrmMusik& d = makeDesk();
    d.FormActivate();
    // std::nullopt answers the dialog as cancelled.
    dialogs.answerOpenFile(std::nullopt);
    d.btnAuswahlEinritt->click();
    EXPECT_EQ(d.CuePath[1], QStringLiteral("/a/entry.mp3"));
    EXPECT_EQ(d.edtEinritt->text(), QStringLiteral("entry.mp3"));
    // The settings file is compared byte for byte, so even an unchanged rewrite would fail.
    EXPECT_EQ(folder.read(QStringLiteral("trelvan-control.INI")), before);
}

TEST_F(CuePlayersTest, FailedSaveAfterAChoiceKeepsTheChoice) {
    // A folder in the place of the settings file makes saving fail.
    folder.makeFolder(QStringLiteral("trelvan-control.INI"));
    TfrmMusik& d = makeDesk();
    dialogs.answerOpenFile(QStringLiteral("/x/lap.mp3"));
    d.btnAuswahlEhrenrunde->click();
    EXPECT_EQ(d.CuePath[3], QStringLiteral("/x/lap.mp3"));
    EXPECT_EQ(d.edtEhrenrunde->text(), QStringLiteral("lap.mp3"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // Only the start of the message is checked; "In " is also how the write error text for a full
    // disk begins.
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("In ")));
}

TEST_F(CuePlayersTest, PlayCopiesOpensPlaysAndShowsTheCue) {
    TfrmMusik& d = deskWithCues();
    d.TrackBarPlayer1->setValue(100);
    // 300000 ms is more than 65535, so the bar maximum must not be cut to 16 bits; it is also
    // shown as "5:00 min.".
    cuePlayer.setLength(copy(1), 300000); // five minutes: beyond 16-bit ranges
    d.btnPlayEinritt->click();
    // The player gets the working copy, not the chosen file. The volume is set both before open
    // and after play.
    EXPECT_EQ(cuePlayer.calls,
              (QStringList{QStringLiteral("setFileName ") + copy(1),
                           QStringLiteral("setVolume 100"), QStringLiteral("open"),
                           QStringLiteral("play"), QStringLiteral("setVolume 100")}));
    EXPECT_EQ(cuePlayer.volume(), 100);
    // The copy holds the bytes of the cue's own song.
    EXPECT_EQ(folder.read(QStringLiteral("xc2.mp3")), QByteArray("entry"));
    expectDisplay(d, 1);
    EXPECT_EQ(d.ProgressBar4->maximum(), 300000);
    EXPECT_EQ(d.ProgressBar4->value(), 0);
    EXPECT_EQ(d.Label12->text(), QStringLiteral("5:00 min."));
}

TEST_F(CuePlayersTest, PlayWithoutAFileDoesNothing) {
    TfrmMusik& d = makeDesk();
    cuePlayer.calls.clear();
    d.btnPlayEroeffnung->click();
    EXPECT_FALSE(cuePlayer.calls.contains(QStringLiteral("open")));
    EXPECT_TRUE(dialogs.messages.empty());
    expectDisplay(d, -1);
    // With no file chosen, no working copy is made either.
    EXPECT_FALSE(QFileInfo::exists(copy(0)));
}

// A chosen file that has gone (a USB stick pulled) is marked when the desk
// is shown, and its Play says so instead of doing nothing in silence; the
// mark goes when the file is back.
TEST_F(CuePlayersTest, AChosenFileThatHasGoneIsMarkedAndToldAtPlay) {
    TfrmMusik& d = deskWithCues();
    const QString gone = d.CuePath[2];
    QFile::remove(gone);
    // FormActivate checks the chosen files again each time the desk is shown.
    d.FormActivate();
    EXPECT_EQ(d.edtSieferfanfare->toolTip(), QStringLiteral("Datei nicht gefunden: ") + gone);
    EXPECT_TRUE(d.edtSieferfanfare->styleSheet().contains(colours::kRed.name()));
    EXPECT_TRUE(d.edtEinritt->toolTip().isEmpty());
    EXPECT_TRUE(d.edtEinritt->styleSheet().isEmpty());

    d.btnPlaySieger->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(gone));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_FALSE(cuePlayer.calls.contains(QStringLiteral("open")));
    expectDisplay(d, -1);

    // Writing the song back and showing the desk again clears both the tool tip and the red style.
    song("fanfare.mp3", "fanfare");
    d.FormActivate();
    EXPECT_TRUE(d.edtSieferfanfare->toolTip().isEmpty());
    EXPECT_TRUE(d.edtSieferfanfare->styleSheet().isEmpty());
}

// A working copy left from an earlier run must never be played in place of a
// cue whose file has gone.
TEST_F(CuePlayersTest, StaleWorkingCopyIsNotPlayedWhenTheCopyFails) {
    TfrmMusik& d = makeDesk();
    // A stale copy for cue 2 exists while its chosen file does not.
    folder.write(QStringLiteral("xc3.mp3"), "an old, different song");
    d.CuePath[2] = folder.file(QStringLiteral("missing.mp3"));
    cuePlayer.calls.clear();
    d.btnPlaySieger->click();
    EXPECT_FALSE(cuePlayer.calls.contains(QStringLiteral("open")));
    EXPECT_FALSE(cuePlayer.calls.contains(QStringLiteral("play")));
    // The stale copy is gone afterwards, so it cannot be played later either.
    EXPECT_FALSE(QFileInfo::exists(copy(2)));
    expectDisplay(d, -1);
}

// A full disk during the copy: the operator is told, nothing plays, and no
// empty or cut-off working copy is left.
TEST_F(CuePlayersTest, AFullDiskDuringTheCopyIsReported) {
    TfrmMusik& d = deskWithCues();
    {
        const FileSizeLimit fullDisk(0);
        d.btnPlayEroeffnung->click();
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("In %1 kann nicht geschrieben werden.").arg(copy(0)));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_FALSE(cuePlayer.calls.contains(QStringLiteral("open")));
    // No copy is left behind, neither empty nor partly written.
    EXPECT_FALSE(QFileInfo::exists(copy(0)));
    expectDisplay(d, -1);
}

TEST_F(CuePlayersTest, AFileThatCannotBeOpenedIsReportedAndTheDisplayStaysIdle) {
    TfrmMusik& d = deskWithCues();
    // Only opening the working copy fails; copying the file still succeeds.
    cuePlayer.failOpen(copy(0));
    d.btnPlayEroeffnung->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The chosen file is named, not the program's working copy of it.
    EXPECT_EQ(dialogs.messages[0].text, notPlayable(d.CuePath[0]).text);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Trelvan-Control"));
    EXPECT_FALSE(cuePlayer.calls.contains(QStringLiteral("play")));
    expectDisplay(d, -1);
    // The copy stays until the next stop or end of a cue.
    EXPECT_TRUE(QFileInfo::exists(copy(0)));
    // The slot is called directly because the stop button is disabled while the desk is idle.
    d.btnStopEroeffnungClick();
    EXPECT_FALSE(QFileInfo::exists(copy(0)));
}

TEST_F(CuePlayersTest, EndOfPlayReturnsToIdleAndDeletesTheCopies) {
    TfrmMusik& d = deskWithCues();
    // A file with a working-copy name that this Play did not write.
    folder.write(QStringLiteral("xc4.mp3"), "placed by the operator");
    d.btnPlaySieger->click();
    ASSERT_TRUE(QFileInfo::exists(copy(2)));
    cuePlayer.finishPlay();
    expectDisplay(d, -1);
    EXPECT_FALSE(cuePlayer.isOpen());
    // The end of any cue deletes all four working copies, xc4.mp3 included.
    for (int cue = 0; cue < kCueCount; ++cue)
        EXPECT_FALSE(QFileInfo::exists(copy(cue))) << cue;
    // The next Play works as before.
    d.btnPlayEhrenrunde->click();
    expectDisplay(d, 3);
}

// A cue so short that it ends while Play lets events through: the desk ends
// idle, not red with a timer ticking over a closed player.
TEST_F(CuePlayersTest, CueThatEndsDuringItsOwnStartLeavesTheDeskIdle) {
    TfrmMusik& d = deskWithCues();
    // The zero-delay timer runs finishPlay as soon as events are processed, which happens during
    // the Play click.
    QTimer::singleShot(0, &cuePlayer, [this] { cuePlayer.finishPlay(); });
    d.btnPlayEinritt->click();
    expectDisplay(d, -1);
    EXPECT_FALSE(cuePlayer.isOpen());
    EXPECT_FALSE(QFileInfo::exists(copy(1)));
}

TEST_F(CuePlayersTest, StopButtonOfThePlayingCueStopsIt) {
    TfrmMusik& d = deskWithCues();
    d.btnPlayEhrenrunde->click();
    // While a cue plays, the stop buttons of the other cues stay disabled.
    EXPECT_FALSE(d.btnStopEroeffnung->isEnabled());
    cuePlayer.calls.clear();
    d.btnStopEhrenrunde->click();
    // Stop also closes the player, which frees the working copy so it can be deleted.
    EXPECT_EQ(cuePlayer.calls, (QStringList{QStringLiteral("stop"), QStringLiteral("close")}));
    expectDisplay(d, -1);
    EXPECT_FALSE(QFileInfo::exists(copy(3)));
}

TEST_F(CuePlayersTest, DoubleClickOnAnEditRestartsThatCue) {
    TfrmMusik& d = deskWithCues();
    d.btnPlayEroeffnung->click();
    cuePlayer.setPosition(42000);
    cuePlayer.calls.clear();
    // A double-click on another cue's edit replaces the playing cue: stop, close, a fresh copy,
    // then play. Cue 0's copy is deleted.
    QTest::mouseDClick(d.edtSieferfanfare, Qt::LeftButton);
    EXPECT_EQ(cuePlayer.calls,
              (QStringList{QStringLiteral("stop"), QStringLiteral("close"),
                           QStringLiteral("setFileName ") + copy(2),
                           QStringLiteral("setVolume 100"), QStringLiteral("open"),
                           QStringLiteral("play"), QStringLiteral("setVolume 100")}));
    expectDisplay(d, 2);
    EXPECT_EQ(folder.read(QStringLiteral("xc3.mp3")), QByteArray("fanfare"));
    EXPECT_FALSE(QFileInfo::exists(copy(0)));

    // The playing cue itself starts again from its beginning.
    cuePlayer.setPosition(5000);
    // Called through the slot; the playing cue restarts from position 0 and stays shown as
    // playing.
    d.edtSieferfanfareDblClick();
    EXPECT_EQ(cuePlayer.position(), 0);
    expectDisplay(d, 2);
}

TEST_F(CuePlayersTest, ANewChoiceDoesNotInterruptThePlayingCue) {
    TfrmMusik& d = deskWithCues();
    d.btnPlayEroeffnung->click();
    cuePlayer.calls.clear();
    dialogs.answerOpenFile(song("other.mp3", "other"));
    d.btnAuswahlEroeffnung->click();
    // Choosing a file touches neither the player nor the playing cue. The new file is used at the
    // next Play after the cue ends.
    EXPECT_TRUE(cuePlayer.calls.isEmpty());
    EXPECT_TRUE(cuePlayer.isPlaying());
    expectDisplay(d, 0);
    cuePlayer.finishPlay();
    d.btnPlayEroeffnung->click();
    EXPECT_EQ(folder.read(QStringLiteral("xc1.mp3")), QByteArray("other"));
}

TEST_F(CuePlayersTest, VolumeBarActsAtOnceWhilePlayingAndAtTheNextPlayWhileIdle) {
    TfrmMusik& d = deskWithCues();
    // While idle the player's volume stays at -1, so the bar value reaches the player only at the
    // next Play.
    d.TrackBarPlayer1->setValue(250); // idle: nothing to reach
    EXPECT_EQ(cuePlayer.volume(), -1);
    d.btnPlayEinritt->click();
    EXPECT_EQ(cuePlayer.volume(), 250);
    d.TrackBarPlayer1->setValue(900);
    EXPECT_EQ(cuePlayer.volume(), 900);
}

TEST_F(CuePlayersTest, TimerShowsTheRemainingTimeInAllLabels) {
    struct Case {
        qint64 length;
        qint64 position;
        const char* text;
    };
    const Case cases[] = {
        {185432, 12000, "2:53 min."}, {185432, 0, "3:05 min."},  {185432, 185432, "0:00 min."},
        {59999, 0, "0:59 min."},      {600000, 0, "10:00 min."},
    };
    TfrmMusik& d = deskWithCues();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cuePlayer.setLength(copy(0), c.length);
        d.btnPlayEroeffnung->click();
        cuePlayer.setPosition(c.position);
        d.Timer1Timer();
        for (const CueControls& cue : d.cues)
            EXPECT_EQ(cue.time->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(d.ProgressBar3->value(), c.position);
        // The label is exactly as wide as its text in its own font.
        EXPECT_EQ(d.Label11->width(), d.Label11->fontMetrics().horizontalAdvance(c.text));
        // Stopping through the slot makes the desk idle again, so the next case's Play button is
        // enabled.
        d.btnStopEroeffnungClick();
    }
}

} // namespace
} // namespace trelvan::test
