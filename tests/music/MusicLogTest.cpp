// The music log: the line of each song heard, written as a spreadsheet reads
// it, one file a show day; the songs the desk logs when they end, and a log
// that cannot be written, which is told once while the music goes on.
#include "ListFixture.h"

#include "music/MusicLog.h"
#include "support/SoundFiles.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

namespace trelvan::test {
namespace {

std::string str(const QString& text) {
    return text.toStdString();
}

const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray kHeader = QByteArrayLiteral("Datum;Beginn;Dauer;Titel;Interpret;Komponist;Datei");

TEST(MusicLogTextTest, FieldsAreQuotedOnlyWhereASpreadsheetWouldSplitThem) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Walzer"), QStringLiteral("Walzer")},
        {QStringLiteral("Grüße, Ärger"), QStringLiteral("Grüße, Ärger")},
        {QStringLiteral("Rock; Pop"), QStringLiteral("\"Rock; Pop\"")},
        {QStringLiteral("Der \"Held\""), QStringLiteral("\"Der \"\"Held\"\"\"")},
        {QStringLiteral("zwei\nZeilen"), QStringLiteral("\"zwei\nZeilen\"")},
        {QStringLiteral("Wagen\rRücklauf"), QStringLiteral("\"Wagen\rRücklauf\"")},
        {QString(), QString()},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(str(csvField(text)), str(field)) << str(text);
}

TEST(MusicLogTextTest, PlayedLengthsAreMinutesAndSeconds) {
    const std::pair<qint64, const char*> cases[] = {
        {5000, "0:05"}, {59999, "0:59"}, {60000, "1:00"}, {185400, "3:05"}, {3600000, "60:00"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(str(playedLengthText(ms)), text) << ms;
}

TEST(MusicLogTextTest, ALineHoldsDateStartLengthTagsAndFile) {
    const PlayedSong song{QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7)), 185400,
                          QStringLiteral("/show/Musik/Kür; Teil 1.mp3")};
    EXPECT_EQ(
        str(musicLogLine(
            song,
            SongTags{QStringLiteral("Der \"Held\""), QStringLiteral("Ärzte-Kapelle"), {}, 190000})),
        "13.12.2026;09:05:07;3:05;\"Der \"\"Held\"\"\";Ärzte-Kapelle;;"
        "\"/show/Musik/Kür; Teil 1.mp3\"");
}

// The days are read back from the file names; other files are no log.
TEST(MusicLogTextTest, OnlyLogFileNamesGiveAShowDay) {
    EXPECT_EQ(str(musicLogFileName(QDate(2026, 12, 3))), "Musikfolge-2026-12-03.csv");
    EXPECT_EQ(musicLogDay(QStringLiteral("Musikfolge-2026-12-03.csv")), QDate(2026, 12, 3));
    for (const char* other : {"Musikfolge-2026-13-03.csv", "Musikfolge-2026-12-03.csv.bak",
                              "musikfolge-2026-12-03.csv", "Musikfolge-heute.csv", "x.csv"})
        EXPECT_FALSE(musicLogDay(QString::fromLatin1(other)).has_value()) << other;
}

// The mark and the header open the file once; later lines are only appended.
TEST(MusicLogFileTest, TheMarkAndHeaderAreWrittenOnceAtTheStart) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Musikfolge-2026-12-13.csv"));
    ASSERT_TRUE(appendMusicLogLine(path, QStringLiteral("erste;Zeile")));
    ASSERT_TRUE(appendMusicLogLine(path, QStringLiteral("zweite;Zeile")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kBom + kHeader + "\r\nerste;Zeile\r\nzweite;Zeile\r\n");

    // A log that is a folder, or lies in a folder that is not there, cannot be written.
    EXPECT_FALSE(appendMusicLogLine(dir.path(), QStringLiteral("x")));
    EXPECT_FALSE(
        appendMusicLogLine(dir.filePath(QStringLiteral("fehlt/log.csv")), QStringLiteral("x")));
}

// A desk with cues and lists, the log on, and a clock the test moves.
class MusicLogDeskTest : public ListFixture {
protected:
    TfrmMusik& loggingDesk(const QStringList& background) {
        folder.write(QStringLiteral("hintergrund.ls"), playlistBytes(background));
        folder.write(QStringLiteral("pausen.ls"), QByteArray());
        writeMusicSection("Eroeffnung=" + song(QStringLiteral("Einzug.mp3")).toUtf8() +
                          "\r\nHintergrundFileName=" + folder.file("hintergrund.ls").toUtf8() +
                          "\r\nPausenFileName=" + folder.file("pausen.ls").toUtf8() + "\r\n");
        TfrmMusik& d = makeDesk();
        Options options = d.options();
        options.logMusic = true;
        d.setOptions(options);
        d.musicLog().setClock([this] { return now; });
        return d;
    }

    void wait(int seconds) { now = now.addSecs(seconds); }

    // The day's log without its mark and header; empty when there is none.
    QStringList loggedLines() {
        if (desk)
            desk->musicLog().waitForIdle();
        const QString name = QStringLiteral("Musikfolge-2026-12-13.csv");
        if (!QFileInfo::exists(folder.file(name)))
            return {};
        const QByteArray bytes = folder.read(name);
        EXPECT_TRUE(bytes.startsWith(kBom + kHeader + "\r\n"));
        QStringList lines = QString::fromUtf8(bytes.mid(kBom.size())).split(QStringLiteral("\r\n"));
        lines.removeFirst();
        lines.removeLast(); // after the last line end
        return lines;
    }

    // A logged line of an untagged song file (the fixture's songs are no sound).
    QString line(const char* start, const char* length, const QString& file) const {
        return QStringLiteral("13.12.2026;%1;%2;;;;%3")
            .arg(QLatin1String(start), QLatin1String(length), file);
    }

    QDateTime now{QDate(2026, 12, 13), QTime(20, 15, 0)};
};

// Each song is logged when it ends, whatever ends it: its end, the step to
// the next, a switch, Stop, stop all and the end of the run. A song heard
// less than five seconds is left out.
TEST_F(MusicLogDeskTest, EverySongHeardIsLoggedWhenItEnds) {
    const QStringList songs = {song("a.mp3"), song("b.mp3"), song("c.mp3")};
    TfrmMusik& d = loggingDesk(songs);
    const QString cue = folder.file(QStringLiteral("songs/Einzug.mp3"));

    d.btnPlayEroeffnung->click(); // 20:15:00
    wait(90);
    cuePlayer.finishPlay();
    selectEntry(d.ListBox1, 0);
    d.btnMediaPlayer2Start->click(); // 20:16:30
    wait(185);
    listPlayer.finishPlay(); // b follows at 20:19:35
    wait(4);
    selectEntry(d.ListBox1, 2);
    d.ListBox1DblClick(); // b heard 4 s: left out; c from 20:19:39
    wait(30);
    d.btnMediaplayer2Stop->click();
    d.btnPlayEroeffnung->click(); // 20:20:09
    d.btnMediaPlayer2Start->click();
    wait(12);
    d.stopAll(0);
    d.btnMediaPlayer2Start->click(); // 20:20:21
    wait(61);
    desk.reset(); // the end of the run

    EXPECT_EQ(
        loggedLines(),
        (QStringList{line("20:15:00", "1:30", cue), line("20:16:30", "3:05", songs[0]),
                     line("20:19:39", "0:30", songs[2]), line("20:20:09", "0:12", cue),
                     line("20:20:09", "0:12", songs[2]), line("20:20:21", "1:01", songs[2])}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MusicLogDeskTest, NothingIsLoggedWithTheOptionOff) {
    TfrmMusik& d = loggingDesk({song("a.mp3")});
    Options options = d.options();
    options.logMusic = false;
    d.setOptions(options);
    d.btnPlayEroeffnung->click();
    wait(60);
    cuePlayer.finishPlay();
    EXPECT_EQ(loggedLines(), QStringList());
}

// A log that cannot be written (here a folder holds its name) is told once
// in the run, however many songs end; the music goes on.
TEST_F(MusicLogDeskTest, AFailedWriteIsToldOnceAndTheMusicGoesOn) {
    folder.makeFolder(QStringLiteral("Musikfolge-2026-12-13.csv"));
    const QStringList songs = {song("a.mp3"), song("b.mp3"), song("c.mp3")};
    TfrmMusik& d = loggingDesk(songs);
    selectEntry(d.ListBox1, 0);
    d.btnMediaPlayer2Start->click();
    for (int song = 0; song < 3; ++song) {
        wait(60);
        listPlayer.finishPlay();
    }
    d.musicLog().waitForIdle();
    ASSERT_TRUE(waitUntil([&] { return !dialogs.messages.empty(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(errorTexts()[0].startsWith(QStringLiteral("Die Musikfolge kann nicht in ")))
        << str(errorTexts()[0]);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Trelvan-Control"));
    EXPECT_TRUE(listPlayer.isPlaying());
    expectDisplay(d, &d.backgroundList);
}

} // namespace
} // namespace trelvan::test
