// Coming back to where the show stood: the place taken from the windows, the
// question at the start, and what yes and no bring back.
#include "app/ShowComeback.h"
#include "FakeDialogs.h"
#include "RecordingPlayer.h"
#include "TempProgramFolder.h"
#include "app/Main.h"
#include "music/ListOperations.h"
#include "music/Musik.h"
#include "platform/widgets/Screen.h"
#include "support/CountingAnnouncer.h"
#include "testcaller/Announcer.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace trelvan;
using namespace trelvan::test;

namespace {

// Test G/T with movements 1 to 3 and their media, and a background list of
// three songs; the windows are made by each test, as often as it starts.
class ShowComeback : public ::testing::Test {
protected:
    void SetUp() override {
        setScreenHeightOverride(800);
        folder.write("G/T/T.rtf", "Titel\n1\tEinreiten\n2\tHalten\n3\tGrüßen\n");
        for (int n = 0; n <= 3; ++n) {
            folder.write(QString("G/T/%1.wav").arg(n), "RIFF");
            QImage picture(2, 2, QImage::Format_RGB32);
            picture.fill(Qt::white);
            picture.save(folder.file(QString("G/T/%1.bmp").arg(n)), "BMP");
        }
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
            folder.write(QString("songs/") + name, name);
        writeList({song("a.mp3"), song("b.mp3"), song("c.mp3")});
    }
    void TearDown() override {
        stop();
        setScreenHeightOverride(0);
    }

    QString song(const char* name) const { return folder.file(QString("songs/") + name); }

    void writeList(const QStringList& entries) const {
        QByteArray bytes;
        for (const QString& entry : entries)
            bytes += entry.toUtf8() + "\r\n";
        folder.write("hintergrund.ls", bytes);
        folder.write("trelvan-control.INI",
                     "[Einstellungen]\r\naAufgabePath=G\\T\\\r\naAufgabe=T\r\n[Musik]\r\n"
                     "HintergrundFileName=" +
                         folder.file("hintergrund.ls").toUtf8() + "\r\n");
    }

    // A start of the program: its two windows on fresh players.
    void start() {
        stop();
        cuePlayer = std::make_unique<RecordingPlayer>();
        listPlayer = std::make_unique<RecordingPlayer>();
        main = std::make_unique<TfrmMain>(announcer);
        desk = std::make_unique<TfrmMusik>(*cuePlayer, *listPlayer);
        frmMusik = desk.get();
        cuePlayer->calls.clear();
        listPlayer->calls.clear();
        announcer.played.clear();
    }
    void stop() {
        frmMusik = nullptr;
        desk.reset();
        main.reset();
    }

    // The show stands after movement 2, song b of the background list at 0:40.
    ShowPlace playTheShow() {
        start();
        main->btnAufgabeBegin->click();
        main->btnNaechesteL->click();
        main->btnNaechesteL->click();
        selectEntry(desk->ListBox1, 1);
        desk->btnMediaPlayer2Start->click();
        listPlayer->setPosition(40000);
        return currentShowPlace(*main, desk.get());
    }

    QString highlighted() const { return main->RichEdit1->textCursor().selectedText(); }

    TempProgramFolder folder;
    FakeDialogs dialogs;
    CountingAnnouncer announcer;
    std::unique_ptr<RecordingPlayer> cuePlayer;
    std::unique_ptr<RecordingPlayer> listPlayer;
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<TfrmMusik> desk;
    const QString placeFile = showPlaceFilePath(folder.path());
};

TEST_F(ShowComeback, TheWindowsGiveWhereTheShowStands) {
    const ShowPlace place = playTheShow();
    EXPECT_EQ(place.testFolderPath, "G/T/");
    EXPECT_EQ(place.testName, "T");
    EXPECT_EQ(place.movementCounter, 2);
    EXPECT_EQ(place.list, PlayingList::Background);
    EXPECT_EQ(place.entryRow, 1);
    EXPECT_EQ(place.entryText, song("b.mp3"));
    EXPECT_EQ(place.songPositionMs, 40000);
    EXPECT_EQ(place.cue, -1);

    // Stopped, the list is no longer part of the place.
    desk->btnMediaplayer2Stop->click();
    const ShowPlace stopped = currentShowPlace(*main, desk.get());
    EXPECT_EQ(stopped.list, PlayingList::None);
    EXPECT_EQ(stopped.entryRow, -1);
    EXPECT_EQ(stopped.movementCounter, 2);
}

// Yes: the field shows the next movement and the highlight is on it, with
// no announcement; the list plays its song from where it stood, moved there
// before its first sound.
TEST_F(ShowComeback, YesBringsTheTestAndTheListBack) {
    ASSERT_TRUE(writeShowPlace(placeFile, playTheShow()));
    start();
    dialogs.answerYesNo(true);
    const ShowPlace place = offerToComeBack(*main, desk.get(), placeFile);

    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].caption, "Show fortsetzen");
    EXPECT_EQ(dialogs.questions[0].text,
              "Die Show wurde nicht regulär beendet. Dort weitermachen, wo sie stand?");
    EXPECT_EQ(main->edtNrLektion->text(), "3");
    EXPECT_TRUE(highlighted().startsWith("3\tGrüßen")) << highlighted().toStdString();
    EXPECT_EQ(main->movementCounter(), 2);
    EXPECT_TRUE(announcer.played.isEmpty());
    EXPECT_EQ(listPlayer->calls.filter(QRegularExpression("^(setFileName|open|seek|play)")),
              (QStringList{"setFileName " + song("b.mp3"), "open", "seek 40000", "play"}));
    EXPECT_TRUE(listPlayer->isPlaying());
    EXPECT_TRUE(desk->ListPlaying);
    EXPECT_EQ(selectedIndex(desk->ListBox1), 1);
    EXPECT_TRUE(cuePlayer->calls.filter("play").isEmpty());
    // What the windows show now is what the file holds: nothing to write.
    EXPECT_EQ(place, currentShowPlace(*main, desk.get()));
    EXPECT_TRUE(QFileInfo::exists(placeFile));
}

// Restarted by the service manager right after a crash, the show comes back
// as after yes, and nothing is asked.
TEST_F(ShowComeback, AfterACrashJustNowItComesBackWithoutAsking) {
    const ShowPlace kept = playTheShow();
    ASSERT_TRUE(writeShowPlace(placeFile, kept));
    start();
    EXPECT_EQ(offerToComeBack(*main, desk.get(), placeFile, Asking::ComeBackWithoutAsking), kept);
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(main->edtNrLektion->text(), "3");
    EXPECT_TRUE(listPlayer->calls.contains("seek 40000"));
    EXPECT_TRUE(listPlayer->isPlaying());
}

// No: the start is today's, and the file goes so that it is not asked again.
TEST_F(ShowComeback, NoBringsNothingBack) {
    ASSERT_TRUE(writeShowPlace(placeFile, playTheShow()));
    start();
    dialogs.answerYesNo(false);
    const ShowPlace place = offerToComeBack(*main, desk.get(), placeFile);

    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(main->edtNrLektion->text(), "0");
    EXPECT_EQ(main->movementCounter(), 0);
    EXPECT_TRUE(listPlayer->calls.isEmpty());
    EXPECT_FALSE(desk->ListPlaying);
    EXPECT_FALSE(QFileInfo::exists(placeFile));
    EXPECT_EQ(place, currentShowPlace(*main, desk.get()));
}

// After a normal quit (no file) and beside a file that is no place of ours,
// nothing is asked and nothing changes; the foreign file is left alone.
TEST_F(ShowComeback, WithoutAKeptPlaceNothingIsAsked) {
    for (const QByteArray& content :
         {QByteArray(), QByteArray("[Einstellungen]\r\n"), showPlaceText(ShowPlace{}).chopped(2)}) {
        QFile::remove(placeFile);
        if (!content.isNull())
            folder.write(".trelvan-control.place", content);
        start();
        offerToComeBack(*main, desk.get(), placeFile);
        EXPECT_TRUE(dialogs.questions.empty());
        EXPECT_EQ(main->edtNrLektion->text(), "0");
        EXPECT_TRUE(listPlayer->calls.isEmpty());
        EXPECT_EQ(QFileInfo::exists(placeFile), !content.isNull());
    }
}

// The list was changed after the place was written: the song is found where
// it went; a song no longer in the list is not replaced by another one, while
// the test comes back all the same.
TEST_F(ShowComeback, AChangedListPlaysTheKeptSongOrNone) {
    const ShowPlace kept = playTheShow();
    const struct {
        const char* name;
        QStringList entries;
        int row; // -1: the list does not start
    } cases[] = {
        {"moved up", {song("b.mp3"), song("c.mp3")}, 0},
        {"gone", {song("a.mp3"), song("c.mp3")}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stop();
        writeList(c.entries);
        ASSERT_TRUE(writeShowPlace(placeFile, kept));
        start();
        dialogs.answerYesNo(true);
        offerToComeBack(*main, desk.get(), placeFile);
        EXPECT_EQ(main->edtNrLektion->text(), "3");
        EXPECT_EQ(desk->ListPlaying, c.row >= 0);
        if (c.row >= 0) {
            EXPECT_EQ(selectedIndex(desk->ListBox1), c.row);
            EXPECT_TRUE(listPlayer->calls.contains("seek 40000"));
        } else {
            EXPECT_TRUE(listPlayer->calls.isEmpty());
        }
    }
}

// A cue that played is not started again: the operator decides.
TEST_F(ShowComeback, ACueIsLeftToTheOperator) {
    start();
    desk->CuePath[2] = song("c.mp3");
    desk->btnPlaySieger->click();
    cuePlayer->setPosition(1500);
    const ShowPlace place = currentShowPlace(*main, desk.get());
    EXPECT_EQ(place.cue, 2);
    EXPECT_EQ(place.cuePositionMs, 1500);
    ASSERT_TRUE(writeShowPlace(placeFile, place));

    start();
    dialogs.answerYesNo(true);
    offerToComeBack(*main, desk.get(), placeFile);
    EXPECT_TRUE(cuePlayer->calls.isEmpty());
    EXPECT_FALSE(desk->ListPlaying);
}

} // namespace
